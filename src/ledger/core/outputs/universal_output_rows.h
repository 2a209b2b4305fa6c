#pragma once
#include "ledger/core/outputs/universal_output_entries.h"
#include "platform/store/query.h"

#include <QDate>
#include <QVariant>

#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One journal row of the universal output. The summary reads only the amounts and group values.
struct UniversalRow {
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
// the journal's; every limit reaches the query as a bound value.
class UniversalRows {
public:
    UniversalRows(store::Database& db, int year, const UniversalEntries& entries, const UniversalLimits& limits,
                  bool whole_rows);

    bool next(UniversalRow& row);

private:
    std::optional<store::Query> query_;
    bool whole_rows_;
};

// The text a subtotal level compares and prints for a field's value.
QString group_value_text(int code, const QVariant& value);

} // namespace morvel::ledger
