#pragma once
#include "ledger/core/costs/overhead_plan.h"
#include "ledger/core/run_progress.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

// A key of the distribution: overhead row, the last month of the period January..month, output
// and cost centre (-1 for an overhead summed over the centres, "xx").
struct OverheadKey {
    int row = 0, month = 0, output = 0, centre = -1;
    // "ř.02: měs.01-06: 961-xx: "; keys sort as these texts do.
    QString text() const;
    friend auto operator<=>(const OverheadKey&, const OverheadKey&) = default;
};

struct OverheadLine {
    OverheadKey key;
    double amount = 0;
    double share = 0;  // of a base line: the overhead it received
    bool received = false;
};

// One row of `Rezie`.
struct OverheadTableRow {
    int radek = 0, kind = 0, month = 0;
    int su = 0, au = 0, centre = 0, output = 0;
    double md = 0, dal = 0;
};

struct OverheadDistribution {
    QList<OverheadLine> overheads;      // "ZÚČTOVANÉ REŽIE"
    QList<OverheadLine> bases;          // "ROZVRHOVÁ ZÁKLADNA"
    QList<OverheadLine> undistributed;  // "NEROZPUŠTĚNÉ  POLOŽKY"
    QList<OverheadLine> by_centre;      // "ROZPIS  SUMARIZOVANÝCH  ZÁKLADŮ"
    QList<OverheadTableRow> table;      // what `Rezie` receives
    double control_md = 0, control_dal = 0;  // "KONTROLNÍ  ČÍSLA"
    bool interrupted = false;

    bool nothing_to_distribute() const { return overheads.isEmpty(); }
};

inline QString no_overhead_text() {
    return QStringLiteral("Nebyla zúčtovaná žádná režie - není co rozpouštět.");
}

// Reads the year's journal once and distributes every overhead of `plan` onto its bases, month by
// month cumulatively from January. Writes nothing.
OverheadDistribution distribute_overheads(store::Database& ledger_db, const LedgerControlRecord& control, int year,
                                          const OverheadPlan& plan, const RunProgress& progress = {});

// Replaces `Rezie` by the rows of a completed run; the old table stays until the new one is whole.
void write_overheads_table(store::Database& ledger_db, const QList<OverheadTableRow>& rows);

// A result line as the run window shows it: the key and its amounts (15 characters each).
QString overhead_line_text(const OverheadLine& line, bool with_share);

} // namespace morvel::ledger
