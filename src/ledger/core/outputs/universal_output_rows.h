#pragma once
#include "ledger/core/outputs/universal_output_groups.h"
#include "platform/store/query.h"

#include <QDate>
#include <QVariant>

#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One journal row of the universal output. The summary reads only the amounts and group values,
// and may get them summed over the rows of one set of sort values.
struct UniversalRow {
    DebitCreditSum amounts;  // the row's debit and credit, or the sums of its group
    double md = 0, dal = 0;
    std::array<QVariant, 4> group_values;  // of subtotal levels 1-4; null where the box names no field
    int polozka = 0, month = 0, batch = 0, document = 0;
    QDate date;
    int su = 0, au = 0, st = 0, output = 0, unit = 0, partner = 0;
    QVariant kcs;  // the credit when not 0, else the debit when not 0, else blank
    double nj1 = 0, nj2 = 0, invoice = 0;
    QString text, origin;
};

// The journal rows of the open year that pass the limits, in the order of the sort boxes and then
// the journal's; for the summary summed by the sort values wherever that gives the same lines.
class UniversalRows {
public:
    UniversalRows(store::Database& db, int year, const UniversalEntries& entries, const UniversalLimits& limits,
                  bool whole_rows);

    bool next(UniversalRow& row);
    bool summed() const { return groups_.has_value(); }  // groups rather than rows

private:
    std::optional<store::Query> query_;
    std::optional<std::vector<UniversalGroup>> groups_;
    size_t next_group_ = 0;
    bool whole_rows_;
};

// The text a subtotal level compares and prints for a field's value.
QString group_value_text(int code, const QVariant& value);

} // namespace morvel::ledger
