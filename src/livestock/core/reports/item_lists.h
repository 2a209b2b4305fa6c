#pragma once
#include "livestock/core/reports/herd_selection.h"
#include "platform/date_value.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// An animal held at the end of a month, with what the item, inventory and tax lists print of it.
struct ItemListAnimal {
    int category = 0, stable = 0;
    qint64 number = 0;  // a whole ear tag
    int accounting_group = 0, depreciation_group = 0;
    QString classification;  // SKP
    DateValue birth;
    int entry_month = 0;
    double kg = 0, percent = 0;
    double value = 0;  // other value and asset value together
    double month_depreciation = 0, year_depreciation = 0, accumulated = 0, residual = 0;
    int tax_group = 0;
    double tax_percent = 0;
    int which_year = 0;
    QString herd_entry;  // "03/2019" from the first entry into the herd
    double tax_price = 0, tax_accumulated = 0, tax_depreciation = 0;
};

enum class ItemListOrder { CategoryStable, StableCategory };

// The animals entered by the end of `month` and not removed by then, within the selection
// (categories 101-999 by default), ordered by category, stable and number or stable first; with
// `tax_only` only those with a tax input price.
QList<ItemListAnimal> item_list_animals(store::Database& db, const HerdSelection& selection, int month,
                                        ItemListOrder order, bool tax_only = false);

enum class ItemListKind { Items, Inventory, Tax };
// TForm26 "položkový seznam zvířat" (400 × 305), TForm140 the inventory sheet (400 × 305), TForm42
// "daňové údaje" (340 × 305); `heading` replaces the list's own when not blank.
report::Report item_list_report(ItemListKind kind, const LivestockPrintHead& head, int month,
                                const HerdSelection& selection, ItemListOrder order, const QString& heading);
report::DataSources item_list_sources(ItemListKind kind, const QList<ItemListAnimal>& animals,
                                      const LivestockCodeLists& lists, ItemListOrder order);

// One breeding-herd category of the recapitulation at the end of a month.
struct HerdRecapitulation {
    int category = 0;
    double month_depreciation = 0, asset_value = 0, accumulated = 0;
    double year_depreciation = 0;  // of every animal, also those gone since
    double residual() const { return asset_value - accumulated; }
};
QList<HerdRecapitulation> herd_recapitulation(store::Database& db, const LivestockCodeLists& lists, int month);
// TForm35 "rekapitulace DHM - zvířata" (245 × 297).
report::Report recapitulation_report(const LivestockPrintHead& head, int month);
report::DataSources recapitulation_sources(const QList<HerdRecapitulation>& lines, const LivestockCodeLists& lists);

// An animal entered, or removed, in a month of the range.
struct MovedAnimal {
    int month = 0, category = 0, stable = 0;
    qint64 number = 0;
    double value = 0;  // at the end of that month, without corrections
    DateValue date;
    qint64 document = 0;
    int movement = 0;
};
enum class MovedOrder { MonthNumber, MonthCategoryNumber, MonthDate, MonthCategoryDate };
// "Nestandardní zadání měsíce." when `to` is below `from`.
QString moved_months_fault(int from, int to);
QList<MovedAnimal> moved_animals(store::Database& db, bool removed, int from, int to, const HerdSelection& selection,
                                 MovedOrder order);
// TForm27 "seznam zařazených zvířat" / "seznam vyřazených zvířat" (250 × 297).
report::Report moved_animals_report(const LivestockPrintHead& head, bool removed, int from, int to,
                                    const HerdSelection& selection, MovedOrder order, const QString& heading);
report::DataSources moved_animals_sources(const QList<MovedAnimal>& animals, const LivestockCodeLists& lists, int year);

} // namespace morvel::livestock
