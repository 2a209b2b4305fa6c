#pragma once
#include "ledger/core/vat/vat_row_rules.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One accounting document whose three VAT bases disagree.
struct VatDifference {
    enum Kind { Neither = 0, Purchase = 1, Sale = 2 };
    int kind = Neither;
    int month = 0;
    int document = 0;
    double booked = 0;    // on the purchase or sale accounts, less the VAT booked
    double computed = 0;  // back from the VAT booked on the VAT account
    double panel = 0;     // entered on the document's VAT panel
};

// A difference within the tolerance: below it, or within a tenth of a haller of it (so 10.00 is
// within a tolerance of 10); with no tolerance only differences below 0.001 pass.
bool vat_difference_allowed(double difference, double tolerance);

// Checks every document (posting month and Doklad) of months from-to of `year` in the order of
// the journal's By_Tr3 and lists those whose booked, computed and panel bases differ beyond the
// tolerance. A document with no VAT booked on the VAT account under a rate's analytic account is
// never listed.
QList<VatDifference> vat_control_run(store::Database& db, int year, int from_month, int to_month, double tolerance,
                                     const VatRowRules& rules);

// The tolerance as the field "větších než" holds it: blank is 0; otherwise a decimal number
// without sign, with at most two decimals ("5", "9,99"). Nothing for anything else.
std::optional<double> parse_vat_tolerance(const QString& text);

} // namespace morvel::ledger
