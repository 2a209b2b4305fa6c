#pragma once
#include "ledger/core/run_progress.h"

#include <QDate>
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

// A journal row on a cost or revenue account as the calculations read it.
struct CalculationRow {
    int month = 0;
    QDate date;
    qint64 item = 0;  // `Polozka`: the journal row's `Pocitadlo`
    int batch = 0, document = 0;
    int su = 0, au = 0, centre = 0, output = 0;
    int unit = 0;  // `Kalk_jed`
    double md = 0, dal = 0, nj1 = 0, nj2 = 0;
    QString text, origin;
};

// The months and the lists of "Kalkulace".
struct CalculationFilter {
    int first_month = 1, last_month = 12;
    QString outputs;  // "Výkony": numbers and ranges ("100-199,205")
    QString centres;  // "Střediska"

    // Month field texts: blank gives 1 and 12.
    static std::pair<int, int> months_of(const QString& first, const QString& last);
    bool lists_select(int centre, int output) const;  // zajima_mne_bezny_rok without the month
    bool selects(const CalculationRow& row) const;    // zajima_mne_bezny_rok
    // "Omezení: Výkon=... , středisko=..."
    QString restriction_text() const;
};

// The journal rows on a result account of the control record, in journal order
// (Nacti_Kalkulace).
QList<CalculationRow> load_calculation_base(store::Database& ledger_db, const LedgerControlRecord& control,
                                            const RunProgress& progress = {}, bool* interrupted = nullptr);

// The overheads of the period from `Rezie`: the rows of the last month less the rows of the month
// before the first; none without the table.
QList<CalculationRow> overhead_additions(store::Database& ledger_db, const CalculationFilter& filter);
// Last year's costs from `Min_rok`, at the first month, restricted by the lists only.
QList<CalculationRow> last_year_additions(store::Database& ledger_db, const CalculationFilter& filter);

inline QString missing_last_year_text() {
    return QStringLiteral("Data minulého roku nelze do zpracování zařadit,\nprotože nebyl nalezen soubor \"MIN_ROK.DB\"");
}

// The header lines a run sets: "za  období 3 - 6 / 2026" with the year choice's note when given.
QString calculation_period_text(const CalculationFilter& filter, int year, int with_last_year = -1);

} // namespace morvel::ledger
