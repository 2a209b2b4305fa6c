#pragma once
#include <QString>

namespace morvel::ledger {

// The amount in words of a cash voucher: the digit words of thousands, crowns and hallers joined
// without separators ("jedentisícdvěstapadesátkorun padesáthaléřů" for 1250.50). A million crowns
// or more has no words (empty text). A negative amount is worded by its magnitude after "minus ".
QString cislo_slovy(double amount);

// Word of a hundreds digit: "" for 0, "jednosto" .. "devětset".
QString cislice1(int digit);
// Word of a tens digit with the units digit after it: "" for 0, "deset".."devatenáct" for 1,
// "dvacet".."devadesát" for 2-9.
QString cislice2(int tens, int units);
// Word of a units digit after `tens`: nothing after 1 (the tens word holds it), "jeden"/"dva"
// (masculine) or "jedna"/"dvě".
QString cislice3(int units, int tens, bool masculine);

} // namespace morvel::ledger
