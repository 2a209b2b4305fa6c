/*
 * Prepares the entry of a month's movements: it judges the typed month against the last month with
 * data, builds the texts and category lists to show, and loads the stock that entry starts from.
 * entry_month_standing grades the month and entry_month_status puts the grade into words, while
 * entry_month_refusal turns away only months before the last one. load_entry_stock fills the
 * caller's stock and number list from the group and the animal records; nothing here writes to the
 * database.
 */
#include "livestock/core/records/movement_entry_start.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/core/values/animal_values.h"
#include "livestock/core/values/stock_list.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QSet>

namespace morvel::livestock {

EntryMonthStanding entry_month_standing(const QString& typed, int last_month) {
    bool ok = false;
    const int month = typed.trimmed().toInt(&ok);
    if (!ok || month < 1 || month > 12) return EntryMonthStanding::Invalid;
    // With last month 5, month 4 is Closed, 5 Current, 6 Next and 7 Skipped. Without data the last
    // month is 0, so 1 is Next and 2 is already Skipped; after 12 no month can be Next.
    if (month < last_month) return EntryMonthStanding::Closed;
    if (month == last_month) return EntryMonthStanding::Current;
    if (month == last_month + 1) return EntryMonthStanding::Next;
    return EntryMonthStanding::Skipped;
}

QString entry_month_status(EntryMonthStanding standing) {
    switch (standing) {
    case EntryMonthStanding::Closed: return QStringLiteral("Uzavřený měsíc");
    case EntryMonthStanding::Current: return QStringLiteral("V pořádku");
    case EntryMonthStanding::Next: return QStringLiteral("Nový měsíc");
    case EntryMonthStanding::Skipped: return QStringLiteral("Není dodržena posloupnost měsíců");
    case EntryMonthStanding::Invalid: break;
    }
    return {};
}

QString last_month_text(int last_month, int year) {
    if (last_month <= 0) return QStringLiteral("<<< nejsou zadané žádné údaje >>>");
    return month_name(last_month, year);
}

QString entry_month_refusal(int month, int last_month, int year) {
    // The last month itself may still be added to. A skipped month passes here as well and shows
    // only in entry_month_standing.
    if (month >= last_month) return {};
    return QStringLiteral("Můžete  zadávat  data  pouze  pro  období  ") + month_name(last_month, 0) + QStringLiteral(" až  ") +
           month_name(12, year) + QStringLiteral(".");
}

void load_entry_stock(store::Database& db, const LivestockCodeLists& lists, int month, StockList& stock,
                      QStringList& herd_numbers) {
    // Both outputs are emptied first, so loading again does not add to the result of an earlier
    // call.
    stock.clear();
    herd_numbers.clear();
    // `month` does not limit these sums, which take in every group row; it only bounds the values
    // of the animals below.
    store::Query groups = db.query(
        QStringLiteral("SELECT Kategorie, Staj, SUM(Ksp), SUM(Kgp), SUM(Kcsp) FROM Zvi_hrom "
                       "GROUP BY Kategorie, Staj ORDER BY Kategorie, Staj"));
    while (groups.next())
        stock.merge(groups.value(0).toInt(), groups.value(1).toInt(), groups.value(2).toInt(),
                    groups.value(3).toDouble(), groups.value(4).toDouble(), 0);
    store::Query animals = db.query(QStringLiteral(
        "SELECT * FROM Zvi_pol WHERE mesic_zuctovani_vyr IS NULL OR mesic_zuctovani_vyr = 0 ORDER BY Pocitadlo"));
    while (animals.next()) {
        const store::Record row = animals.record();
        const int category = row.integer(QStringLiteral("Kategorie"));
        const AnimalValues v = animal_values(row, month);
        // An animal under ItemRecords has its value in crowns, any other in its asset value, the
        // same split save_item_opening makes between koruny_0 and kcs_0.
        const double value = lists.record_kind(category) == ItemRecords ? v.crowns : v.asset_value;
        stock.merge(category, row.integer(QStringLiteral("Staj")), 1, v.kg, value, v.accumulated);
        herd_numbers << herd_number_line(row.number(QStringLiteral("Inv_cislo")));
    }
}

QStringList animal_group_lines(const LivestockCodeLists& lists) {
    QStringList lines;
    for (const Category& c : lists.categories())
        if (c.is_group_header()) lines << zero_pad(c.number, 3) + QStringLiteral(" - ") + c.name;
    return lines;
}

QStringList register_category_lines(const LivestockCodeLists& lists, bool tracked) {
    QStringList lines;
    for (const Category& c : lists.categories())
        if (!c.is_group_header() && c.in_register == tracked)
            lines << zero_pad(c.number, 3) + QStringLiteral(" - ") + pad_text(c.name, 30, QLatin1Char(' '), false);
    return lines;
}

bool register_tracking_mixed(const LivestockCodeLists& lists) {
    // The hundreds of the number give the animal group: 101 and 103 both fall into 1, so if one is
    // tracked and the other is not, the sets meet and the result is true.
    QSet<int> tracked, untracked;
    for (const Category& c : lists.categories()) {
        if (c.is_group_header()) continue;
        (c.in_register ? tracked : untracked).insert(c.number / 100);
    }
    return tracked.intersects(untracked);
}

QString movement_entry_heading(int month, int year) {
    return QStringLiteral("ZADÁVÁME  POHYBY  -  ") + month_name(month, year);
}

} // namespace morvel::livestock
