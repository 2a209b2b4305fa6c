#pragma once
#include "payroll/core/annual_tax/annual_tax_lines.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The clerk's corrections of the annual computation, one row per employee card in the payroll
// folder's table Rocni<YYYY>: pocitadlo_fk (the card's Pocitadlo), korekce_1 .. korekce_33, the
// spouse the credit is claimed for and the months and kind of the housing interest.
QString annual_corrections_table(int year);

// Creates the table when it is missing and adds what an older one lacks (the 33rd line, the
// spouse), keeping every stored correction.
void prepare_annual_corrections(store::Database& payroll, int year);

struct AnnualCorrections {
    AnnualTaxColumn values{};
    SpouseClaim spouse;
    HousingInterestClaim interest;
};

// The card's corrections; a card without a row gets an empty one at once.
AnnualCorrections load_annual_corrections(store::Database& payroll, int year, qint64 card);
void store_annual_correction(store::Database& payroll, int year, qint64 card, int slot, int value);
void store_spouse_claim(store::Database& payroll, int year, qint64 card, const SpouseClaim& spouse);
void store_interest_claim(store::Database& payroll, int year, qint64 card, const HousingInterestClaim& interest);

} // namespace morvel::payroll
