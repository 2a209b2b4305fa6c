/*
 * Builds the rows of the gross-wage breakdown from those of the overview: it sorts them, rounds
 * the money to whole crowns and puts the column's name in words beside its number. The given rows
 * stay untouched.
 */
#include "payroll/core/outputs/gross_wage_overview.h"

#include "payroll/core/netpay/whole_crowns.h"
#include "platform/report/dataset.h"

#include <algorithm>

namespace morvel::payroll {

std::shared_ptr<report::MemoryDataset> gross_breakdown_dataset(const std::vector<GrossOverviewRow>& rows,
                                                               const QMap<int, QString>& column_names) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("Pocitadlo"), QStringLiteral("por_cis"), QStringLiteral("Cislo_pracovnika"), QStringLiteral("Prijmeni"),
        QStringLiteral("Jmeno"), QStringLiteral("Modul"), QStringLiteral("Sloupec"), QStringLiteral("Dny_od"),
        QStringLiteral("Dny_neod"), QStringLiteral("Hod_od"), QStringLiteral("Hod_neod"), QStringLiteral("Hod_vedl"),
        QStringLiteral("Datum"), QStringLiteral("Stredisko"), QStringLiteral("Vykon"), QStringLiteral("Stroj"),
        QStringLiteral("Kc1"), QStringLiteral("Kc2"), QStringLiteral("Kc3"), QStringLiteral("Kc4"), QStringLiteral("Kc_cel"),
        QStringLiteral("Text"), QStringLiteral("staly_plat_slovy"), QStringLiteral("Sloupec_slovy"), QStringLiteral("Mes"),
        QStringLiteral("Den")});
    // The breakdown always goes by employee number, whatever the hub's order.
    std::vector<const GrossOverviewRow*> ordered;
    // Sorting pointers avoids copying the rows; they point into the caller's vector and are used
    // just within this call.
    for (const GrossOverviewRow& r : rows) ordered.push_back(&r);
    std::stable_sort(ordered.begin(), ordered.end(), [](const GrossOverviewRow* a, const GrossOverviewRow* b) {
        // Within an employee the rows go by column, then by date. Undated rows have month and day
        // 0 and so come first; full ties keep the incoming order.
        return std::tuple(a->employee, a->column, a->date_month, a->date_day) <
               std::tuple(b->employee, b->column, b->date_month, b->date_day);
    });
    // Each amount is rounded on its own, so the parts need not add up to the total: 10.40 and
    // 10.40 show as 10 and 10, their sum 20.80 as 21.
    auto whole = [](double x) { return static_cast<int>(crowns_half_even(x)); };
    int counter = 0;
    for (const GrossOverviewRow* r : ordered) {
        const bool dated = r->date_month != 0 || r->date_day != 0;
        // Values are matched to the field names above by position, so both lists must change
        // together. Modules above 99 show the salary's own name instead of a column name, and an
        // undated row leaves Mes and Den null rather than 0.
        ds->add_row({++counter, r->block, r->employee, r->surname, r->first_name, r->module, r->column, r->days_worked,
                     r->days_not_worked, r->hours_worked, r->hours_not_worked, r->hours_secondary, r->date, r->centre, r->output,
                     r->machine, whole(r->parts[0]), whole(r->parts[1]), whole(r->parts[2]), whole(r->parts[3]), whole(r->amount),
                     r->text, QString(),
                     r->module > 99 ? r->salary_name : column_names.value(r->column, QStringLiteral("neznámý sloupec")),
                     dated ? QVariant(r->date_month) : QVariant(), dated ? QVariant(r->date_day) : QVariant()});
    }
    return ds;
}

} // namespace morvel::payroll
