#pragma once
#include "ledger/core/run_progress.h"
#include "ledger/core/saldo/due_bands.h"
#include "ledger/core/saldo/saldo_row.h"
#include "ledger/core/work_table.h"

#include <array>
#include <memory>
#include <optional>

namespace morvel::ledger {

// The ageing of the unsettled invoices at the end of a month by due-date bands (TForm116).

// One unsettled invoice (partner and invoice number) of the ageing.
struct AgeingItem {
    bool received = false;  // PV 2
    int band = 1;
    double cfa = 0;
    DateValue due;
    double remaining = 0;
    int days = 0;  // to the last day of the processing month; 0 when not due or without a due date
    int partner = 0;
    std::array<QString, 4> address;
};

// The invoices of the open-item accounts at the end of `month` of `year`, leaving out the rows of
// the `excluded` accounts; nothing when "Přerušit" stopped the run.
std::optional<QList<AgeingItem>> ageing_items(store::Database& db, const LedgerControlRecord& control, int month,
                                              int year, const QList<int>& excluded, const RunProgress& progress = {});

// The run's work table "SS<n>" with the unsettled invoices.
store::TableDef ageing_table_def();
std::unique_ptr<WorkTable> write_ageing_table(store::Database& db, const QList<AgeingItem>& items);

struct AgeingTotals {
    std::array<std::array<int, due_bands>, 2> count{};  // [issued, received][band - 1]
    std::array<std::array<double, due_bands>, 2> sum{};
};
// The counts and sums of the work table's invoices by direction and band; nothing when stopped.
std::optional<AgeingTotals> ageing_totals(store::Database& db, const QString& table, const RunProgress& progress = {});

// Bands chosen for the print: `marked[pv][band - 1]`, issued first.
using AgeingMarks = std::array<std::array<bool, due_bands>, 2>;
// The work table's invoices of the marked bands by direction, band and invoice number.
QList<AgeingItem> marked_ageing_items(store::Database& db, const QString& table, const AgeingMarks& marked);

// A line of the window's lists: caption, count, sum and " ANO" when the sum is not zero ("  NE").
QString ageing_list_line(int band, int count, double sum);
bool ageing_line_marked(const QString& line);
// The line with its mark turned over.
QString toggle_ageing_mark(const QString& line);

} // namespace morvel::ledger
