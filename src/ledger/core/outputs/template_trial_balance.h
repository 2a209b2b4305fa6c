#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// Which accounts the trial balance leaves out ("Skrýt účty s nulovými").
enum class HideZero { Turnovers, StatesAndTurnovers, Opening, Closing, Never };

struct TemplateTrialBalanceOptions {
    int year = 0;
    int month_from = 1, month_to = 12;
    int su_from = 0, su_to = 999;
    bool analytic = true;  // "Analytické", else one row per synthetic account
    HideZero hide = HideZero::StatesAndTurnovers;
    bool thousands = false;  // "Zaokrouhlit výsledky": whole thousands
};

// One account of the chart: its opening balance before the first month, its turnovers in the
// months and its closing balance.
struct TemplateTrialBalanceRow {
    int su = 0, au = 0;
    double pocatek = 0, obrat_md = 0, obrat_dal = 0, zustatek = 0;
    QString nazev;
};

struct TemplateTrialBalance {
    QList<TemplateTrialBalanceRow> rows;  // in account order
    QStringList errors;                   // journal accounts missing from the chart, with their heading
};

TemplateTrialBalance compute_template_trial_balance(store::Database& db, const TemplateTrialBalanceOptions& options);

// A value in whole thousands, an exact half away from zero (1500 gives 2, -1400 gives -1).
double in_thousands(double value);

} // namespace morvel::ledger
