#pragma once
#include "ledger/core/control/overhead_settings.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace morvel::ledger {

struct LedgerControlRecord;

// One named row of the overhead settings, its texts read as numbers.
struct OverheadRowPlan {
    int row = 0;  // 1-15
    QString name;
    int output = 0;  // the overhead output
    int from_output = 0, to_output = 0;
    QString by_centre;  // "ANO" or "NE" as typed
    int analytic = 0;   // "AU režie"
    QString base_kind;  // "N" from costs, "P" from ratio numbers

    bool per_centre() const { return by_centre == QLatin1String("ANO"); }
    bool summed_over_centres() const { return by_centre == QLatin1String("NE"); }
    bool matches_by_centre() const { return by_centre.startsWith(QLatin1Char('A')); }
};

// One ratio-number line "02-140-10-1280".
struct OverheadBaseLine {
    int row = 0, output = 0, centre = 0;
    double base = 0;
};

// The settings of a distribution as the run uses them.
struct OverheadPlan {
    QList<OverheadRowPlan> rows;
    int internal_costs_su = 0;
    int internal_revenues_su = 0;
    struct Consumption {
        int su = 0, au_from = 0, au_to = 0;
    };
    std::array<Consumption, 2> consumption{};
    QList<int> base_only, base_excluded;
    QSet<int> no_overhead_outputs;
    QList<OverheadBaseLine> base_lines;

    static OverheadPlan from(const OverheadSettings& settings, const QStringList& base_lines);

    bool is_overhead_output(int output) const;
    bool is_cost_account(const LedgerControlRecord& c, int su, int au) const;
    bool is_revenue_account(const LedgerControlRecord& c, int su) const;
    bool is_own_consumption(int su, int au) const;
    bool admits_in_base(int su) const;  // the include and exclude lists
};

// A ratio-number line "řádek-výkon-středisko-základna" (11 to 16 characters).
bool is_base_line(const QString& line);

// Whether "Zpracovat" may be pressed: both internal accounts given, every named row filled in all
// its columns, every ratio-number line well formed.
bool overhead_settings_complete(const OverheadSettings& settings, const QStringList& base_lines);

// The refusals of "Zpracovat", all that apply to the first failing check; none lets the run start.
QStringList overhead_settings_faults(const OverheadSettings& settings, const QStringList& base_lines);

// The row without a name keeps none of its other cells.
void clear_unnamed_rows(OverheadSettings& settings);

} // namespace morvel::ledger
