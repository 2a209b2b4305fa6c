#pragma once
#include "ledger/core/vat/vat_row_table.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The amounts of a VAT return by field name ("1a", "25", "40c", "52a"): texts as the form shows
// them, whole crowns except the coefficients "52a" and "53a".
using VatReturnFields = QMap<QString, QString>;

// Every field of the return in the form's order.
const QStringList& vat_return_field_names();
// Every field "0".
VatReturnFields empty_vat_return();

// The return's period fields for months from-to of the accounting year: one month, a quarter,
// or any other range as its first and last day ("d.m.yyyy").
struct VatReturnPeriod {
    QString month, quarter, year, from, to;
};
VatReturnPeriod vat_return_period(int from_month, int to_month, int year);

// The return computed from the journal of months from-to of `year`: the VAT-coded sums by code
// (old codes asked too), each code's base and tax rounded to whole crowns half to even before it
// is added to its row, then the account turnovers `accounts` assign to rows 20-24, 26, 47, 50 and
// 51, then the totals.
VatReturnFields compute_vat_return(store::Database& db, int year, int from_month, int to_month,
                                   const QList<VatRowAccount>& accounts);

// The totals (46, 52b, 62-66) from the fields they depend on. Stops at the first field that is not
// a whole number (the coefficient: a decimal number), leaving the later totals as they were.
// A supplementary return moves the difference into row 66.
void recalculate_vat_totals(VatReturnFields& fields, bool supplementary);

} // namespace morvel::ledger
