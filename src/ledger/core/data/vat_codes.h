#pragma once
#include <QString>

namespace morvel::ledger {

// The Czech description of a VAT code (a row code of the VAT return, as the journal's
// DPH22_kod, DPH5_kod and DPH10_kod hold it); "Neznámý kód DPH" for any other code.
QString vat_code_description(int code);

} // namespace morvel::ledger
