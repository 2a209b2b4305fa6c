#pragma once
#include "livestock/core/posting/posting_prints.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QString>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// What limits the annual tax depreciation list ("Roční daňové odpisy"); the defaults limit nothing.
struct TaxListLimits {
    int category_from = 1, category_to = 999;
    int movement_from = 1, movement_to = 99;  // of the removal
    int month_from = 0, month_to = 12;        // of the removal
};
// The Czech message for limits that cannot be, and the number of the edit to put right (1, 3, 5, 6);
// an empty message when they are good.
struct LimitsFault {
    QString message;
    int edit = 0;
};
LimitsFault tax_list_limits_fault(const TaxListLimits& limits);
// "OMEZENÍ: kategorie  101  -  103" or "BEZ  OMEZENÍ".
QString tax_list_limits_text(const TaxListLimits& limits);

// One animal of the breeding herd over its rows of the year (a move between stables closes one row
// and opens the next; both are the same animal).
struct HerdAnimal {
    double inventory_number = 0;
    int category = 0;
    int entry_month = 0, removal_month = 0;  // of the real entry and removal, not of a move
    int accounting_group = 0, tax_group = 0, year_counter = 0;
    double accounting_percent = 0, tax_percent = 0;
    QString classification;  // SKP
    double accounting_price = 0;                // at the year's end (or at removal)
    std::array<double, 12> months{};            // the year's accounting depreciation over all its rows
    double accounting_accumulated = 0;          // at 1 January, or at entry
    double tax_price = 0, tax_accumulated = 0;  // the latter before the year
    double tax_annual = 0;                      // as its card holds it
    QString first_entry;                        // "MM/YYYY" of the first entry into the herd
    double year_depreciation() const;
};
// The herd's animals, in the order of their inventory numbers and categories; `limits` as bound
// values. Rows of categories that are not the breeding herd are left out.
std::vector<HerdAnimal> read_herd_animals(store::Database& db, const LivestockCodeLists& lists,
                                          const TaxListLimits& limits = {});

// 1 "BYL  A  JE", 2 "NEBYL  A  JE", 3 "BYL  A  NENÍ", 4 "NEBYL  A  NENÍ": entered, removed in the year.
int herd_animal_kind(const HerdAnimal& animal);
// The year's tax depreciation the prints list: half for an animal removed in the year, none for one
// also entered in it; an animal outside the tax groups keeps its whole amount.
double listed_tax_depreciation(const HerdAnimal& animal);
// The tax percent as the list shows it: "1/2" for accelerated depreciation, "nesled.", the rate,
// "D=U" or "???".
QString herd_tax_percent_text(double percent, int group, int year_counter);

// "Plán odpisů" (TForm56, 460 x 305 mm): per accounting or tax group the twelve months, their
// total, the tax depreciation and the difference, and the same in total.
report::Report herd_depreciation_plan_report(const LivestockPrintHead& head, bool by_tax_group);
report::DataSources herd_depreciation_plan_sources(const std::vector<HerdAnimal>& animals, bool by_tax_group);

// "Roční daňové odpisy" (TForm52, 330 x 305 mm): every animal with its accounting and tax values
// and per group and in total the sums of the four kinds.
report::Report herd_tax_list_report(const LivestockPrintHead& head, bool by_tax_group, const QString& limits_text);
report::DataSources herd_tax_list_sources(store::Database& db, const std::vector<HerdAnimal>& animals,
                                          const LivestockCodeLists& lists, bool by_tax_group);

} // namespace morvel::livestock
