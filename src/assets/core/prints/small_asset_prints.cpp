/*
 * Builds the layout and the data of two prints of small assets, an item list and a summary. The
 * layout side opens group bands and columns from the filter's sum and sort codes, while the data
 * side reads the items, filters and sorts them in memory and fills one dataset. The two sides meet
 * through column and variable names and through the shared order of the sum levels, so both must
 * be given the same kind and filter. The same filter is also turned into the sort, sum and
 * restriction texts in the column header.
 */
#include "assets/core/prints/small_asset_prints.h"

#include "assets/core/prints/asset_print_parts.h"
#include "assets/core/small_assets/small_asset_list.h"
#include "ledger/core/firm/firm_print_header.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/decimal_rounding.h"

#include <algorithm>

namespace morvel::assets {

namespace {

// The texts of one field code. Sort and sum names differ just for code 8, "celkem" against "Kč
// celkem".
struct FieldCode {
    const char* sortName;     // in the sort description
    const char* sumName;      // in the sum description
    const char* sumCaption;   // the item list's footer
    const char* column;       // the summary's column
};

// Rows stand in code order because code_of() reads row code - 1: code 7 takes row 6, "cena".
// Moving or inserting a row also means changing names_field(), field_value() and the places that
// test for 7 and 8.
const FieldCode field_codes[] = {
    {"středisko", "středisko", "Součet za středisko:", "středisko"},
    {"místnost", "místnost", "Součet za místnost:", "místnost"},
    {"odp.osoba", "odp.osoba", "Součet za odp.osobu:", "odp.osoba"},
    {"skupina", "skupina", "Součet za skupinu:", "skupina"},
    {"inv.číslo", "inv.číslo", "Součet za inv.číslo:", "inv.číslo"},
    {"název", "název", "Součet za název:", "název"},
    {"cena", "cena", "Součet za cenu:", "cena"},
    {"celkem", "Kč celkem", "Součet za Kč celkem:", "Kč celkem"},
};

// Guards code_of(), which indexes the table unchecked. The filter's default 0 and other codes
// outside 1-8 name no field.
bool names_field(int code) { return code >= 1 && code <= 8; }
const FieldCode& code_of(int code) { return field_codes[code - 1]; }

// Joins the names in slot order and skips slots that name no field: sort codes {7, 0, 1} give
// "TŘÍDĚNO:  cena  -  středisko". The empty text is used when no slot is left.
QString described(const char* empty, const char* lead, const std::array<int, 3>& codes, bool sum) {
    QStringList names;
    for (int code : codes)
        if (names_field(code)) names << QString::fromUtf8(sum ? code_of(code).sumName : code_of(code).sortName);
    return names.isEmpty() ? QString::fromUtf8(empty) : QString::fromUtf8(lead) + names.join(QStringLiteral("  -  "));
}

// The item's value of a field as the sort and the sum levels compare it.
QVariant field_value(const SmallAsset& a, int code) {
    // Codes 5 and 6 yield text and the others numbers, which is what compare_values() goes by when
    // it chooses its comparison.
    switch (code) {
    case 1: return a.centre;
    case 2: return a.room;
    case 3: return a.person;
    case 4: return a.group;
    case 5: return a.number;
    case 6: return a.name;
    case 7: return a.price;
    case 8: return a.total;
    // An invalid QVariant; the sort and the level columns avoid it by testing names_field() first.
    default: return {};
    }
}

// Fills the uroven columns of the dataset. The two amounts are doubles and get their own
// conversion; the other fields use QVariant's plain text.
QString field_text(const SmallAsset& a, int code) {
    const QVariant v = field_value(a, code);
    if (code == 7 || code == 8) return shortest_decimal_text(v.toDouble());
    return v.toString();
}

// The type of x decides for both values, so they must come from the same field code. Text ignores
// case, and numbers are compared as doubles without tolerance.
int compare_values(const QVariant& x, const QVariant& y) {
    if (x.typeId() == QMetaType::QString) return QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive);
    const double a = x.toDouble(), b = y.toDouble();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// A missing lower end counts as 0 and a missing upper end as widest. The 0.001 at both ends
// absorbs binary rounding: with from = 100, a value of 99.9995 passes and 99.99 does not.
bool between_limits(double value, const std::optional<double>& from, const std::optional<double>& to, double widest) {
    return value >= from.value_or(0) - 0.001 && value <= to.value_or(widest) + 0.001;
}

// Both ends are inclusive and need no slack. An empty pair still checks 0 to widest, which is 0 to
// 99 for a centre.
bool between_ints(int value, const std::optional<int>& from, const std::optional<int>& to, int widest) {
    return value >= from.value_or(0) && value <= to.value_or(widest);
}

// A blank search text matches every field. Case does not count, and only the outer spaces of the
// search text are dropped, so inner ones must match.
bool contains_text(const QString& field, const QString& wanted) {
    return wanted.trimmed().isEmpty() || field.toUpper().contains(wanted.trimmed().toUpper());
}

// An item has to pass every test. The widest ends given here are the ones
// restriction_description() prints for open ranges, so change them in both places.
bool wanted_item(const SmallAssetPrintFilter& f, const SmallAsset& a, int firm_year) {
    if (!placed_within(f, a.month, a.year, firm_year)) return false;
    // Only a count of exactly 0 is dropped; a negative one stays.
    if (f.nonZeroOnly && a.pieces == 0) return false;
    return between_ints(a.centre, f.centreFrom, f.centreTo, 99) && between_ints(a.room, f.roomFrom, f.roomTo, 999999) &&
           between_ints(a.person, f.personFrom, f.personTo, 999999) &&
           between_ints(a.group, f.groupFrom, f.groupTo, 999999) && between_ints(a.accountSu, f.suFrom, f.suTo, 999) &&
           between_ints(a.accountAu, f.auFrom, f.auTo, 999) && contains_text(a.number, f.number) &&
           contains_text(a.name, f.name) && contains_text(a.keys, f.keys) &&
           between_limits(a.price, f.priceFrom, f.priceTo, 999999999999.99) &&
           between_limits(a.total, f.totalFrom, f.totalTo, 999999999999.99);
}

// An open end prints as the value the filter really uses: a centre range with only 5 as its start
// gives "středisko 5 až 99".
QString range_text(const char* name, const std::optional<int>& from, const std::optional<int>& to, int widest) {
    return QString::fromUtf8(name) + QStringLiteral("%1 až %2").arg(from.value_or(0)).arg(to.value_or(widest));
}

// Fills open ends the same way; the 0.001 slack of between_limits() does not show in the text.
QString amount_range_text(const char* name, const std::optional<double>& from, const std::optional<double>& to) {
    return QString::fromUtf8(name) + print_amount(from.value_or(0)) + QStringLiteral(" až ") +
           print_amount(to.value_or(999999999999.99));
}

// The engine's group levels, outermost first: sum levels 3, 2, 1 that name a field.
QList<int> named_levels(const SmallAssetPrintFilter& f) {
    // Levels count from 1 and sumBy from 0, hence level - 1. With sumBy {3, 0, 1} the result is
    // {3, 1}: level 3 by centre outside, level 1 by person inside. The layout and the sources both
    // take their order from here, which keeps the column captions over the right values.
    QList<int> levels;
    for (int level = 3; level >= 1; --level)
        if (names_field(f.sumBy[level - 1])) levels << level;
    return levels;
}

// Code 7 in any of the three slots turns the price level group on; sorting by the total, code 8,
// does not.
bool sorts_by_price(const SmallAssetPrintFilter& f) { return std::find(f.sortBy.begin(), f.sortBy.end(), 7) != f.sortBy.end(); }

void add_price_level_footer(report::ReportBuilder& b, int level) {
    b.group_header(level, QStringLiteral("Hladina"), 0);
    b.group_footer(level, 6);
    // The caption is a dataset column because it changes from group to group; all rows with the
    // same Hladina carry the same text.
    b.field(QStringLiteral("hladina_popis"), 20, 1, 110, 4.5).bold();
    b.field(QStringLiteral("SUM(Celkem)"), 130, 1, 30, 4.5).format(QStringLiteral("# ##0.00")).right().bold();
    b.text(QStringLiteral("Kč"), 161, 1, 8, 4.5);
}

void add_head(report::ReportBuilder& b, SmallAssetPrintKind kind) {
    b.margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    // small_asset_print_sources() adds its datasets under these two names.
    b.master(QStringLiteral("ddm")).uses(QStringLiteral("firma"));
    // The title, the three descriptions and the sloupec captions get their values in
    // small_asset_print_sources(); a name changed here must change there too.
    for (const char* v : {"datum", "cas", "rok", "nadpis", "trideni", "omezeni", "soucty", "sloupec1", "sloupec2", "sloupec3"})
        b.variable(QLatin1String(v));
    b.title(32);
    ledger::add_firm_print_header(b, QStringLiteral("rok"));
    b.field(QStringLiteral("nadpis"), 0, 24, 190, 7).size(12).bold().center();
    // Has to be the last band opened here, because the caller goes on to add the column captions
    // to it. They close with a line at 14.5 for the items and at 20.5 for the summary, which sets
    // the two heights.
    b.column_header(kind == SmallAssetPrintKind::Items ? 15 : 21);
    b.field(QStringLiteral("trideni"), 0, 0, 62, 4.5).wrap();
    // Three texts share the width of 190 as 62, 64 and 62 with gaps of 1. This one is twice as
    // high and ends at 9, just above what the caller places at 10.
    b.field(QStringLiteral("omezeni"), 63, 0, 64, 9).wrap().center();
    b.field(QStringLiteral("soucty"), 128, 0, 62, 4.5).wrap().right();
}

// The grand total under the columns the level footers use.
void add_closing(report::ReportBuilder& b, SmallAssetPrintKind kind) {
    b.summary(54);
    if (kind == SmallAssetPrintKind::Items) {
        b.text(QStringLiteral("C E L K O V Ý   S O U Č E T :"), 46, 2, 90, 5).bold();
        // Ends at 145 + 28 = 173, the same right edge as the level sums at 150 + 23, so the
        // amounts line up.
        b.field(QStringLiteral("SUM(Celkem)"), 145, 2, 28, 5).format(QStringLiteral("# ##0.00")).right().bold();
    } else {
        b.field(QStringLiteral("COUNT()"), 0, 2, 18, 5).right().bold();
        b.field(QStringLiteral("SUM(Celkem)"), 20, 2, 30, 5).format(QStringLiteral("# ##0.00")).right().bold();
        b.text(QStringLiteral("C E L K O V Ý     S O U Č E T"), 55, 2, 90, 5).bold();
    }
    add_print_end(b, 9, 190);
    add_page_number_footer(b, 190);
}

} // namespace

// Checks slots 1-2, 1-3 and 2-3 and reports the first match: {2, 5, 2} names fields 1 and 3. Zeros
// may repeat, as they mean an unused slot. The sort works without this check, since a repeated
// field merely ties the second time.
QString repeated_sort_field(const SmallAssetPrintFilter& f) {
    const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& [a, b] : pairs)
        if (f.sortBy[a] != 0 && f.sortBy[a] == f.sortBy[b])
            return QStringLiteral("V políčku %1 a %2 je zadaná stejná položka\npro třídění - nepřípustné.").arg(a + 1).arg(b + 1);
    return {};
}

QString sort_description(const SmallAssetPrintFilter& f) { return described("NETŘÍDĚNO", "TŘÍDĚNO:  ", f.sortBy, false); }

// Names level 1 first, so the text runs from the innermost level outwards, against the nesting of
// the groups.
QString sum_description(const SmallAssetPrintFilter& f) { return described("BEZ  SOUČTŮ", "SOUČTY  ZA:  ", f.sumBy, true); }

// A range is listed as soon as one of its ends is set. The test is for presence and not for value,
// so a limit of 0 is listed too.
QString restriction_description(const SmallAssetPrintFilter& f) {
    QStringList parts;
    if (f.nonZeroOnly) parts << QStringLiteral("jen nenulové položky");
    if (f.centreFrom || f.centreTo) parts << range_text("středisko ", f.centreFrom, f.centreTo, 99);
    if (f.roomFrom || f.roomTo) parts << range_text("místnost ", f.roomFrom, f.roomTo, 999999);
    if (f.personFrom || f.personTo) parts << range_text("odp.osoba ", f.personFrom, f.personTo, 999999);
    if (f.groupFrom || f.groupTo) parts << range_text("skupina ", f.groupFrom, f.groupTo, 999999);
    if (!f.number.trimmed().isEmpty()) parts << QStringLiteral("inv. číslo obsahuje ") + f.number.trimmed();
    if (!f.name.isEmpty()) parts << QStringLiteral("název ") + f.name;
    if (!f.keys.isEmpty()) parts << QStringLiteral("klíče ") + f.keys;
    if (f.priceFrom || f.priceTo) parts << amount_range_text("cena ", f.priceFrom, f.priceTo);
    if (f.totalFrom || f.totalTo) parts << amount_range_text("celkem Kč ", f.totalFrom, f.totalTo);
    if (f.suFrom || f.suTo) parts << range_text("maj. účet SU ", f.suFrom, f.suTo, 999);
    if (f.auFrom || f.auTo) parts << range_text("maj. účet AU ", f.auFrom, f.auTo, 999);
    return parts.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ:  ") + parts.join(QStringLiteral(",  "));
}

bool placed_within(const SmallAssetPrintFilter& f, int month, int year, int firm_year) {
    // Either half of a limit is enough to set it. The missing year becomes firm_year, and the
    // missing month January at the start or December at the end.
    const bool has_start = f.fromMonth || f.fromYear, has_end = f.toMonth || f.toYear;
    if (!has_start && !has_end) return true;
    if (year <= 0 || month < 0 || month > 12) return false;
    // The 15th lies strictly inside its month, so comparing it with the first and last days of the
    // limit months decides by whole months.
    const QDate placed(year, month == 0 ? 1 : month, 15);
    // qBound pulls a month outside 1-12 to the nearest valid one, so QDate gets a real month.
    if (has_start && placed < QDate(f.fromYear.value_or(firm_year), qBound(1, f.fromMonth.value_or(1), 12), 1)) return false;
    if (has_end) {
        const QDate first(f.toYear.value_or(firm_year), qBound(1, f.toMonth.value_or(12), 12), 1);
        // The month's last day is its first plus the length less one: for February 2024, the 1st
        // plus 28 days is the 29th.
        if (placed > first.addDays(first.daysInMonth() - 1)) return false;
    }
    return true;
}

// The 0.0005 keeps a price of 1000 with a binary rounding error in "A", while 1000.01 is already
// "B". The group captions in small_asset_print_sources() spell out these bounds and have to follow
// any change.
QString price_level(double price) {
    if (price <= 1000.0005) return QStringLiteral("A");
    if (price <= 3000.0005) return QStringLiteral("B");
    return QStringLiteral("C");
}

// Fields go to the band opened last, so the order of the calls is the structure of the page. No
// items are read here; the filter only decides which groups exist.
report::Report small_asset_print_report(SmallAssetPrintKind kind, const SmallAssetPrintFilter& filter) {
    const bool items = kind == SmallAssetPrintKind::Items;
    report::ReportBuilder b(items ? QStringLiteral("TForm17") : QStringLiteral("TForm18"),
                            items ? QStringLiteral("Položkový soupis DDM") : QStringLiteral("Soupis DDM sumární"));
    add_head(b, kind);
    if (items) {
        const char* const captions[] = {"stř.", "místn.", "osoba", "skup.", "inv. číslo", "název", "kusy", "cena za kus",
                                        "celkem", "zařazen"};
        // Positions and widths are repeated for the detail fields below; change both so that the
        // captions stay above their columns.
        const double xs[] = {0, 8, 21, 34, 46, 70, 118, 128, 150, 174};
        const double ws[] = {7, 12, 12, 11, 23, 47, 9, 21, 23, 16};
        for (int i = 0; i < 10; ++i) {
            b.text(QString::fromUtf8(captions[i]), xs[i], 10, ws[i], 4.5);
            // Columns 4 and 5, the inventory number and the name, stay left-aligned, as in the
            // detail.
            if (i != 4 && i != 5) b.right();
        }
        b.line(0, 14.5, 190, 14.5);
    } else {
        b.text(QStringLiteral("počet"), 0, 15, 18, 4.5).right();
        b.text(QStringLiteral("celkem Kč"), 20, 15, 30, 4.5).right();
        b.field(QStringLiteral("sloupec1"), 55, 15, 45, 4.5);
        b.field(QStringLiteral("sloupec2"), 100, 15, 45, 4.5);
        b.field(QStringLiteral("sloupec3"), 145, 15, 45, 4.5);
        b.text(QStringLiteral("h o d n o t y   j s o u   s  u m a r i z o v a n é"), 0, 10, 190, 4.5).center();
        b.line(0, 20.5, 190, 20.5);
    }
    const QList<int> levels = named_levels(filter);
    // Group numbers count from 0 at the outside and differ from level numbers: with levels {3, 1},
    // group 0 uses the field of level 3 and group 1 that of level 1.
    for (int i = 0; i < levels.size(); ++i) b.group_header(i, sum_level_fields()[levels[i] - 1], 0);
    const int price_group = int(levels.size());
    // Lies inside all sum levels; after two of them it is group 2.
    if (sorts_by_price(filter)) b.group_header(price_group, QStringLiteral("Hladina"), 0);
    if (items) {
        b.detail(4.5);
        // The amounts print from ready-made text columns, while the footers sum the numeric
        // Celkem.
        const QStringList fields{"stred_text", "Mistnost", "Osoba", "skupina_text", "cislo_text", "Nazev", "Kusy",
                                 "cena_text", "celkem_text", "zarazen"};
        const double xs[] = {0, 8, 21, 34, 46, 70, 118, 128, 150, 174};
        const double ws[] = {7, 12, 12, 11, 23, 47, 9, 21, 23, 16};
        for (int i = 0; i < fields.size(); ++i) {
            b.field(fields[i], xs[i], 0, ws[i], 4.5);
            if (i != 4 && i != 5) b.right();
        }
    } else {
        // The rows still feed the counts and sums of the footers but print nothing themselves.
        b.detail(0).hidden();
    }
    if (sorts_by_price(filter)) add_price_level_footer(b, price_group);
    // Footers from the innermost level out; each shows its level's sum (and in the summary the
    // count and the values of the levels around it).
    for (int i = int(levels.size()) - 1; i >= 0; --i) {
        const int level = levels[i];
        b.group_footer(i, 6);
        if (items) {
            // code_of() needs no check here, since named_levels() kept only levels that name a
            // field.
            b.text(QString::fromUtf8(code_of(filter.sumBy[level - 1]).sumCaption), 46, 1, 70, 4.5).bold();
            b.field(QStringLiteral("SUM(Celkem)"), 150, 1, 23, 4.5).format(QStringLiteral("# ##0.00")).right().bold();
        } else {
            b.field(QStringLiteral("COUNT()"), 0, 1, 18, 4.5).right();
            b.field(QStringLiteral("SUM(Celkem)"), 20, 1, 30, 4.5).format(QStringLiteral("# ##0.00")).right();
            // Prints the outer levels' values before its own, under the sloupec captions: group 1
            // fills the columns at 55 and 100.
            for (int j = 0; j <= i; ++j)
                b.field(sum_level_fields()[levels[j] - 1], 55 + 45 * j, 1, 45, 4.5);
        }
    }
    add_closing(b, kind);
    return b.build();
}

report::DataSources small_asset_print_sources(store::Database& db, SmallAssetPrintKind kind, const SmallAssetPrintFilter& f,
                                              const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    QList<SmallAsset> chosen;
    for (const SmallAsset& a : list_small_assets(db, {}, SmallAssetOrder::Number))
        if (wanted_item(f, a, year)) chosen << a;
    // The first slot that differs decides, and slots without a field are skipped. Ties fall back
    // to row, so with no sort field at all the items come in row order and not in the number order
    // they were read in. The sum levels play no part in the order.
    std::stable_sort(chosen.begin(), chosen.end(), [&f](const SmallAsset& x, const SmallAsset& y) {
        for (int code : f.sortBy) {
            if (!names_field(code)) continue;
            const int c = compare_values(field_value(x, code), field_value(y, code));
            if (c != 0) return c < 0;
        }
        return x.row < y.row;
    });
    // The names must stay in step with the values passed to add_row() below, which are matched by
    // position.
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        "stred_text", "Mistnost", "Osoba", "skupina_text", "cislo_text", "Nazev", "Kusy", "cena_text", "Celkem",
        "celkem_text", "zarazen", "uroven1", "uroven2", "uroven3", "Hladina", "hladina_popis"});
    for (const SmallAsset& a : chosen) {
        const QString level = price_level(a.price);
        const QString level_caption = level == QLatin1String("A")   ? QStringLiteral("Celkem za cenovou hladinu 0 Kč až 1000 Kč")
                                      : level == QLatin1String("B") ? QStringLiteral("Celkem za cenovou hladinu 1001 Kč až 3000 Kč")
                                                                    : QStringLiteral("Celkem za cenovou hladinu 3001 Kč a více");
        // Missing codes print as dots: month 0 with year 2020 gives ".. / 2020". Celkem goes in as
        // a number for SUM and again as text for printing.
        rows->add_row({a.centre == 0 ? QStringLiteral("..") : QString::number(a.centre), a.room, a.person,
                       dots_for_zero(a.group), a.number.trimmed().isEmpty() ? QStringLiteral("...") : a.number, a.name,
                       a.pieces, print_amount(a.price), a.total, print_amount(a.total),
                       (a.month == 0 ? QStringLiteral("..") : QString::number(a.month)) + QStringLiteral(" / ") +
                           (a.year == 0 ? QStringLiteral("....") : QString::number(a.year)),
                       names_field(f.sumBy[0]) ? field_text(a, f.sumBy[0]) : QString(),
                       names_field(f.sumBy[1]) ? field_text(a, f.sumBy[1]) : QString(),
                       names_field(f.sumBy[2]) ? field_text(a, f.sumBy[2]) : QString(), level, level_caption});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("ddm"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    const bool items = kind == SmallAssetPrintKind::Items;
    QString title = f.title.trimmed();
    if (title.isEmpty()) title = items ? QStringLiteral("POLOŽKOVÝ  SOUPIS  DDM") : QStringLiteral("SOUPIS  DDM  SUMÁRNÍ");
    sources.set(QStringLiteral("nadpis"), title)
        .set(QStringLiteral("trideni"), sort_description(f))
        .set(QStringLiteral("soucty"), sum_description(f))
        .set(QStringLiteral("omezeni"), restriction_description(f));
    const QList<int> levels = named_levels(f);
    // All three variables are set, since the summary's header prints all three. With sumBy {3, 0,
    // 1} they become "středisko", "odp.osoba" and an empty text.
    for (int i = 0; i < 3; ++i)
        sources.set(QStringLiteral("sloupec%1").arg(i + 1),
                    i < levels.size() ? QString::fromUtf8(code_of(f.sumBy[levels[i] - 1]).column) : QString());
    return sources;
}

} // namespace morvel::assets
