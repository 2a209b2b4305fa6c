/*
 * Produces three kinds of print about single animals: the item list in its plain, inventory and
 * tax forms, a recapitulation of asset values by category, and the list of animals entered or
 * removed in a span of months. Each goes the same way: a query fills plain structures, a sources
 * function turns them into a named dataset, and a report function builds the layout that refers to
 * the dataset's fields by name. The sort order chosen for the query must also be given to the
 * functions after it, because group breaks, totals and captions depend on it. Amounts that are
 * totalled travel as numbers, since the report expressions sum them.
 */
#include "livestock/core/reports/item_lists.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/posting/posting_prints.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_values.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "platform/store/record.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <QMap>
#include <bit>
#include <cmath>

namespace morvel::livestock {

namespace {

bool list_negligible(double x) { return std::fabs(x) <= 0.001; }
// Amounts within 0.001 of zero print as dots, so a remainder left by floating-point sums does not
// show up as 0.00.
QString dotted(double x) { return list_negligible(x) ? QStringLiteral("...  ") : format_grouped(x); }
// The text arrives ready made, so the caller's formatting runs even when the dots are what gets
// printed.
QString dots_or(double x, const QString& text) { return list_negligible(x) ? QStringLiteral("..") : text; }

QString last_day_text(int month, int year) {
    return QStringLiteral("%1.%2.%3").arg(days_in_month(month, year)).arg(month).arg(year);
}

QString list_conditions(const HerdSelection& s, QVariantList& params) {
    // Values are appended in the order of the question marks, after the month values the callers
    // have already put in; the condition must therefore follow the month tests in the SQL.
    params << s.from << s.to;
    QString sql = QStringLiteral(" AND Kategorie >= ? AND Kategorie <= ?");
    if (!s.all_stables()) {
        sql += QStringLiteral(" AND Staj = ?");
        params << s.stable;
    }
    return sql;
}

struct ListColumn {
    const char* field;
    const char* heading;
    double x, width;
    bool right;
};

const QString list_amount_format = QStringLiteral("# ##0.00");

} // namespace

QList<ItemListAnimal> item_list_animals(store::Database& db, const HerdSelection& selection, int month,
                                        ItemListOrder order, bool tax_only) {
    // The same month is bound twice, for the entry test and for the removal test, and the
    // selection's values follow.
    QVariantList params{month, month};
    const QString where = list_conditions(selection, params);
    // Only the columns the list reads, by position: a whole row of the item records is ten times
    // as many, and a record of each row would name every one.
    enum Column {
        // These positions must match the SELECT below column by column; a column added to one has
        // to be added to the other at the same place. Values comes last because it marks where the
        // columns from animal_value_columns begin, and animal_values reads from there.
        Category, Stable, Number, AccountingGroup, DepreciationGroup, Classification, Birth, EntryMonth, Percent,
        TaxGroup, TaxPercent, WhichYear, Line1, TaxPrice, TaxAccumulated, TaxDepreciation, OpeningAccumulated,
        MonthDepreciation, Values
    };
    // Only months 1 to 12 have a depreciation column. For another month the query selects NULL in
    // its place, so that the positions after it do not shift.
    const bool in_year = month >= 1 && month <= 12;
    store::Query q = db.query(
        QStringLiteral("SELECT Kategorie, Staj, Inv_cislo, Ucetni_skupina, Odpisova_skupina, Skp, Datum_narozeni, "
                       "mesic_zuctovani_zar, Ucetni_procento, Danova_skupina, Danove_procento, Ktery_rok, Radek1, "
                       "Vstupni_cena_danova_11, Opravky_danove_11, Rocni_danovy_odpis, opravky_0, %5, %6 FROM %1 "
                       "WHERE (mesic_zuctovani_zar IS NULL OR mesic_zuctovani_zar <= ?) "
                       "AND (mesic_zuctovani_vyr IS NULL OR mesic_zuctovani_vyr = 0 OR mesic_zuctovani_vyr > ?)%2%3 "
                       "ORDER BY %4")
            .arg(item_records_table, tax_only ? QStringLiteral(" AND Vstupni_cena_danova_11 > 0") : QString(), where,
                 order == ItemListOrder::CategoryStable ? QStringLiteral("Kategorie, Staj, Inv_cislo")
                                                        : QStringLiteral("Staj, Kategorie, Inv_cislo"),
                 in_year ? QStringLiteral("odpis_%1").arg(month) : QStringLiteral("NULL"), animal_value_columns(month)),
        params);
    const QString herd_line = QStringLiteral("Datum původního zařazení do stáda");
    QList<ItemListAnimal> out;
    while (q.next()) {
        const auto number = [&q](int c) { return q.value(c).toDouble(); };
        const auto whole = [&q](int c) { return q.value(c).toInt(); };
        const AnimalValues at = animal_values(q, Values, month);
        ItemListAnimal a;
        a.category = whole(Category);
        a.stable = whole(Stable);
        // The inventory number is read as a double, so it is rounded to the nearest whole number
        // rather than cut: 1233.9999 becomes 1234.
        a.number = std::llround(number(Number));
        a.accounting_group = whole(AccountingGroup);
        a.depreciation_group = whole(DepreciationGroup);
        a.classification = q.value(Classification).toString();
        a.birth = store::Record::date_of(q.value(Birth));
        a.entry_month = whole(EntryMonth);
        a.kg = at.kg;
        a.percent = number(Percent);
        a.value = at.crowns + at.asset_value;
        a.accumulated = at.accumulated;
        // The year's depreciation is not read from a column but is the growth since the opening
        // balance: 5000 accumulated now against 3200 at the opening gives 1800.
        a.year_depreciation = at.accumulated - number(OpeningAccumulated);
        if (in_year) a.month_depreciation = number(MonthDepreciation);
        // Residual is the crowns and asset value together less the accumulated depreciation, so it
        // must come after both are set.
        a.residual = a.value - a.accumulated;
        a.tax_group = whole(TaxGroup);
        a.tax_percent = number(TaxPercent);
        a.which_year = whole(WhichYear);
        const QString line = q.value(Line1).toString();
        // The caption is 33 characters long; reading from position 35 skips two more characters
        // and takes up to seven of what follows. A shorter line gives an empty text, which the
        // list prints as dots. Lines that start otherwise are not taken as a herd entry.
        if (line.startsWith(herd_line)) a.herd_entry = line.mid(35, 7);
        a.tax_price = number(TaxPrice);
        a.tax_accumulated = number(TaxAccumulated);
        a.tax_depreciation = number(TaxDepreciation);
        out << a;
    }
    return out;
}

report::DataSources item_list_sources(ItemListKind kind, const QList<ItemListAnimal>& animals,
                                      const LivestockCodeLists& lists, ItemListOrder order) {
    // The values of each row further down are matched to these names by position, so both lists
    // must change together. The names with a leading N hold the plain numbers that the report
    // sums; their counterparts without it hold the text shown in the columns.
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        "Vnejsi", "Vnitrni", "Kategorie", "Staj", "InvCislo", "Skupina", "OdpSkupina", "Narozeni", "Mesic", "Kg",
        "Procento", "Hodnota", "OdpisMesic", "OdpisRok", "Opravky", "Zustatek", "Nazev", "Skp", "Ucty", "DanSkupina",
        "DanProcento", "KteryRok", "Zarazeni", "DanCena", "DanOpravky", "DanOdpis", "NKg", "NHodnota", "NOdpisMesic",
        "NOdpisRok", "NOpravky", "NZustatek", "NDanCena", "NDanOpravky", "NDanOdpis"});
    // A herd repeats its amounts, categories and groups: each text is made once.
    struct Category_texts {
        QString name, accounts;
    };
    QHash<int, Category_texts> categories;
    // Returns a reference into the hash, valid only until a later call inserts another category;
    // the loop below uses it up within one row.
    const auto category_texts = [&](int number) -> const Category_texts& {
        auto found = categories.find(number);
        if (found != categories.end()) return *found;
        // A number not found in the code lists gives a null pointer here, and the accounts text
        // then stays empty.
        const Category* c = lists.category(number);
        return *categories.insert(
            number, {lists.category_name(number).trimmed(),
                     c ? QStringLiteral("%1 / %2").arg(zero_pad(c->synthetic_account, 3), zero_pad(c->analytic_account, 3))
                       : QString()});
    };
    using Format = QString (*)(double);
    // Wraps a formatter with a cache of its own, so the same number can have a different text
    // under each formatter. The formatter must depend on its argument alone, because a stored text
    // is handed out again without calling it.
    const auto memo = [](Format format) {
        return [format, texts = QHash<quint64, QString>()](double x) mutable {
            // The bit pattern serves as an exact key: two amounts share a text only if they are
            // the same double, not merely close. 0.0 and -0.0 therefore get separate entries,
            // which costs one more formatting and nothing else.
            const quint64 key = std::bit_cast<quint64>(x);
            auto found = texts.find(key);
            return found != texts.end() ? *found : *texts.insert(key, format(x));
        };
    };
    auto dotted_text = memo(dotted);
    auto grouped_text = memo(format_grouped);
    auto general_text = memo(general_number_text);
    auto kg_text = memo([](double kg) { return format_amount(10, 0, kg).trimmed(); });
    auto whole_text = memo([](double x) { return QString::number(qint64(x)); });
    const bool by_category = order == ItemListOrder::CategoryStable;
    const bool tax = kind == ItemListKind::Tax;
    for (const ItemListAnimal& a : animals) {
        const Category_texts& c = category_texts(a.category);
        // The first two values are the outer and inner group keys, swapped with the sort order.
        // For category 101 in stable 2 they are 101, 2 when sorted by category and 2, 101 when
        // sorted by stable. They must follow the query's order, or a group would break up into
        // several pieces.
        rows->add_row({by_category ? a.category : a.stable, by_category ? a.stable : a.category, a.category,
                       a.stable == 0 ? QStringLiteral("...") : whole_text(a.stable), QString::number(a.number),
                       whole_text(a.accounting_group), whole_text(a.depreciation_group),
                       date_to_text_or(a.birth, QStringLiteral("...")),
                       a.entry_month == 0 ? QStringLiteral("..") : whole_text(a.entry_month),
                       kg_text(a.kg), general_text(a.percent), dotted_text(a.value),
                       dotted_text(a.month_depreciation), dotted_text(a.year_depreciation), dotted_text(a.accumulated),
                       dotted_text(a.residual), c.name, a.classification, c.accounts,
                       a.tax_group == 0 ? QStringLiteral("..") : whole_text(a.tax_group),
                       dots_or(a.tax_percent, general_text(a.tax_percent)),
                       a.which_year == 0 ? QStringLiteral("..") : whole_text(a.which_year),
                       a.herd_entry.isEmpty() ? QStringLiteral("..") : a.herd_entry,
                       dots_or(a.tax_price, grouped_text(a.tax_price)), dots_or(a.tax_accumulated, grouped_text(a.tax_accumulated)),
                       dots_or(a.tax_depreciation, grouped_text(a.tax_depreciation)), a.kg, a.value, a.month_depreciation,
                       a.year_depreciation, a.accumulated, a.residual, tax ? a.tax_price : 0.0, a.tax_accumulated,
                       a.tax_depreciation});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("zvirata"), std::move(rows));
    return sources;
}

report::Report item_list_report(ItemListKind kind, const LivestockPrintHead& head, int month,
                                const HerdSelection& selection, ItemListOrder order, const QString& heading) {
    const bool tax = kind == ItemListKind::Tax, inventory = kind == ItemListKind::Inventory;
    report::ReportBuilder b(tax ? QStringLiteral("TForm42") : inventory ? QStringLiteral("TForm140") : QStringLiteral("TForm26"),
                            tax ? QStringLiteral("daňové údaje") : QStringLiteral("položkový seznam zvířat"));
    // The width inside the margins is the page less 10 mm on either side: 320 for the tax list,
    // 380 for the others. The column positions below are laid out for these widths.
    const double page = tax ? 340 : 400, w = page - 20;
    b.paper(herd_page(page, 305)).margins(10, 10, 10, 10).master(QStringLiteral("zvirata"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    const QString day = last_day_text(month, head.year);
    QString title = tax         ? QStringLiteral("POLOŽKOVÝ  SEZNAM  ZVÍŘAT  k  ") + day + QStringLiteral("  -  daňové údaje")
                    : inventory ? QStringLiteral("INVENTURNÍ SOUPIS DOSPĚLÝCH ZVÍŘAT k  ") + day
                                : QStringLiteral("POLOŽKOVÝ  SEZNAM  ZVÍŘAT  k  ") + day;
    // A heading given by the caller replaces the whole title, the date included; one made of
    // blanks counts as none.
    if (!heading.trimmed().isEmpty()) title = heading.trimmed();
    const bool by_category = order == ItemListOrder::CategoryStable;
    b.page_header(52);
    // Here 101 is the lowest category taken as unrestricted, so a selection of 101 - 999 is not
    // worded as a restriction. It has to agree with the `first` given to herd_selection.
    herd_report_head(b, head, w, title, selection_text(selection, 101));
    // The shared head ends at 32 mm, so this line takes 32 to 37 and the column headings 40 to 50
    // of the 52 mm band.
    b.text(by_category ? QStringLiteral("tříděno: kategorie, stáj") : QStringLiteral("tříděno: stáj, kategorie"), 0, 32, w, 5)
        .center();
    std::vector<ListColumn> columns;
    if (tax) {
        columns = {{"Kategorie", "kate-\ngorie", 0, 14, true},   {"Staj", "stáj", 15, 10, true},
                   {"InvCislo", "inventární\nčíslo", 26, 32, true}, {"Mesic", "měsíc\nzař.", 59, 12, true},
                   {"DanSkupina", "daňová\nskupina", 72, 16, true}, {"DanProcento", "daňové\nprocento", 89, 18, true},
                   {"KteryRok", "který\nrok", 108, 12, true},      {"Zarazeni", "zařazení\ndo stáda", 121, 22, true},
                   {"DanCena", "vstupní cena\ndaňová", 144, 32, true}, {"DanOpravky", "daňové oprávky\nk  1. 1. %Y", 177, 34, true},
                   {"DanOdpis", "roční daňový\nodpis", 212, 30, true}, {"Nazev", "kategorie", 245, w - 245, false}};
    } else {
        // The inventory form swaps two columns: accounts for the accounting group and Skp for the
        // birth date. The wider accounts column ends at 59 + 20 = 79, just short of the next one
        // at 80. The category name is cut to 36 mm there, ending at 354 to leave room for the
        // extra column at 356.
        columns = {{"Kategorie", "kate-\ngorie", 0, 14, true},   {"Staj", "stáj", 15, 10, true},
                   {"InvCislo", "inventární\nčíslo", 26, 32, true},
                   {inventory ? "Ucty" : "Skupina", inventory ? "účet" : "účetní\nskupina", 59, inventory ? 20.0 : 14.0, true},
                   {"OdpSkupina", "odpis.\nskupina", 80, 15, true},
                   {inventory ? "Skp" : "Narozeni", inventory ? "SKP" : "datum\nnarození", 96, 19, true},
                   {"Mesic", "měsíc\nzař.", 116, 11, true},        {"Kg", "kg", 128, 20, true},
                   {"Procento", "procento", 149, 16, true},        {"Hodnota", "hodnota", 166, 30, true},
                   {"OdpisMesic", "odpis\n%M / %Y", 197, 26, true}, {"OdpisRok", "odpisy\nod 1. 1.", 224, 28, true},
                   {"Opravky", "oprávky\nk  %D", 253, 30, true},    {"Zustatek", "zůstatek\nk  %D", 284, 30, true},
                   {"Nazev", "kategorie", 318, inventory ? 36 : w - 318, false}};
        // An empty field name marks a column without data; the detail loop draws a line of dashes
        // in it, to be filled in by hand.
        if (inventory) columns.push_back({"", "skut. stav", 356, w - 356, false});
    }
    for (const ListColumn& c : columns) {
        QString text = QString::fromUtf8(c.heading);
        // The headings carry placeholders for the year, the month and the last day of the month.
        // For month 3 of 2026 "odpis\n%M / %Y" becomes "odpis\n3 / 2026".
        text.replace(QStringLiteral("%Y"), QString::number(head.year)).replace(QStringLiteral("%M"), QString::number(month))
            .replace(QStringLiteral("%D"), day);
        b.text(text, c.x, 40, c.width, 10).bold().wrap().frame(report::FrameBottom);
        if (c.right) b.right();
    }
    // Both headers have no height and print nothing; they are there to define the groups whose
    // footers carry the subtotals.
    b.group_header(0, QStringLiteral("Vnejsi"), 0);
    b.group_header(1, QStringLiteral("Vnitrni"), 0);
    b.detail(4.5);
    for (const ListColumn& c : columns) {
        // This test must come first, since an empty name cannot be bound as a field.
        if (*c.field == 0) {
            b.text(QStringLiteral("_ _ _ _ _ _"), c.x, 0, c.width, 4.5);
            continue;
        }
        b.field(QString::fromLatin1(c.field), c.x, 0, c.width - (c.right ? 1 : 0), 4.5);
        if (c.right) b.right();
    }
    // Writes one line of totals into the band opened last, so each call has to follow directly on
    // its group_footer or summary. The scope of COUNT and SUM comes from that band: the same
    // expressions give the inner group, the outer group or the whole list.
    const auto sums = [&](const QString& caption) {
        b.text(caption, 0, 1, 58, 4.5).bold();
        b.field(QStringLiteral("'Počet položek: ' + COUNT()"), 59, 1, 56, 4.5).bold();
        struct Sum {
            const char* field;
            double x, width;
        };
        // The positions and widths repeat those of the columns above, so that each total stands
        // under its amounts; a column that is moved has to be moved here as well.
        const std::vector<Sum> list =
            tax ? std::vector<Sum>{{"NDanCena", 144, 32}, {"NDanOpravky", 177, 34}, {"NDanOdpis", 212, 30}}
                : std::vector<Sum>{{"NKg", 128, 20},        {"NHodnota", 166, 30}, {"NOdpisMesic", 197, 26},
                                   {"NOdpisRok", 224, 28}, {"NOpravky", 253, 30}, {"NZustatek", 284, 30}};
        for (const Sum& s : list)
            b.field(QStringLiteral("SUM(%1)").arg(QLatin1String(s.field)), s.x, 1, s.width - 1, 4.5)
                .format(QLatin1String(s.field) == QLatin1String("NKg") ? QStringLiteral("# ##0") : list_amount_format)
                .right()
                .bold();
    };
    // Group 1 is the inner one. Sorted by category, it closes after each stable within a category,
    // and group 0 closes after the category; the captions are chosen to match.
    b.group_footer(1, 7);
    sums(by_category ? QStringLiteral("Součet za stáj:") : QStringLiteral("Součet za kategorii:"));
    b.group_footer(0, 8);
    b.line(0, 0.5, w, 0.5);
    sums(by_category ? QStringLiteral("Součet za kategorii:") : QStringLiteral("Součet za stáj:"));
    b.summary(15);
    b.line(0, 0.5, w, 0.5);
    sums(QStringLiteral("C E L K O V Ý   S O U Č E T :"));
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 9, w, 5).center();
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), w - 60, 1, 60, 5).right();
    return b.build();
}

QList<HerdRecapitulation> herd_recapitulation(store::Database& db, const LivestockCodeLists& lists, int month) {
    QMap<int, HerdRecapitulation> lines;
    // Animals removed during the year are selected too, unlike in the item list, because their
    // depreciation still belongs in the year's total. The loop below leaves them out of the other
    // sums.
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE mesic_zuctovani_zar IS NULL OR mesic_zuctovani_zar <= ? "
                                             "ORDER BY Kategorie")
                                  .arg(item_records_table),
                              {month});
    while (q.next()) {
        const store::Record r = q.record();
        const int category = r.integer(QStringLiteral("Kategorie"));
        // Tested before the map is touched, so categories kept in another way do not appear as
        // lines of zeros.
        if (lists.record_kind(category) != ItemRecordsWithAssets) continue;
        const AnimalValues at = animal_values(r, month);
        HerdRecapitulation& l = lines[category];
        l.category = category;
        // Added before the removal test on purpose: this sum covers all animals entered, the ones
        // below only those still in the herd. For month 3, an animal removed in month 2 adds its
        // depreciation here and nothing more, while one removed in month 4 counts in full. A
        // category whose animals are all gone thus keeps a line with this sum alone.
        l.year_depreciation += at.accumulated - r.number(QStringLiteral("opravky_0"));
        const int removed = r.integer(QStringLiteral("mesic_zuctovani_vyr"));
        // A removal month of 0 means the animal has not been removed, hence the lower bound of 1.
        if (removed >= 1 && removed <= month) continue;
        // Outside months 1 to 12 there is no column to read, and the month's sum is left as it is.
        if (month >= 1 && month <= 12) l.month_depreciation += r.number(QStringLiteral("odpis_%1").arg(month));
        l.asset_value += at.asset_value;
        l.accumulated += at.accumulated;
    }
    // The map is keyed by category, so the lines come out in ascending order with one line for
    // each.
    return lines.values();
}

report::DataSources recapitulation_sources(const QList<HerdRecapitulation>& lines, const LivestockCodeLists& lists) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Kategorie", "OdpisMesic", "Vstupni", "Opravky", "Zustatek", "OdpisyCelkem"});
    // Amounts go in as numbers without formatting; the report formats them in the detail band and
    // also sums them.
    for (const HerdRecapitulation& l : lines)
        rows->add_row({QStringLiteral("%1 - %2").arg(l.category).arg(lists.category_name(l.category).trimmed()),
                       l.month_depreciation, l.asset_value, l.accumulated, l.residual(), l.year_depreciation});
    report::DataSources sources;
    sources.add(QStringLiteral("rekapitulace"), std::move(rows));
    return sources;
}

report::Report recapitulation_report(const LivestockPrintHead& head, int month) {
    report::ReportBuilder b(QStringLiteral("TForm35"), QStringLiteral("rekapitulace DHM - zvířata"));
    const double w = 225;
    b.paper(herd_page(245, 297)).margins(10, 10, 10, 10).master(QStringLiteral("rekapitulace"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.page_header(52);
    herd_report_head(b, head, w, QStringLiteral("STAVY  ZVÍŘAT  k  ") + last_day_text(month, head.year), QString());
    // The two captions span the columns they describe: 60 to 192 mm covers the four amounts of
    // animals still in the herd, and 193 to 225 the depreciation of all animals, removed ones
    // included.
    b.text(QStringLiteral("jen zvířata, která jsou ve stavu"), 60, 34, 132, 5).center().frame(report::FrameBottom);
    b.text(QStringLiteral("všechna zvířata"), 193, 34, 32, 5).center().frame(report::FrameBottom);
    const ListColumn columns[] = {{"Kategorie", "kategorie", 0, 58, false},
                              {"OdpisMesic", "suma odpisů\n%N", 60, 32, true},
                              {"Vstupni", "vstupní cena", 93, 33, true},
                              {"Opravky", "oprávky", 127, 32, true},
                              {"Zustatek", "zůstatková\nhodnota", 160, 32, true},
                              {"OdpisyCelkem", "odpisy celkem\n1 až %M / %Y", 193, 32, true}};
    for (const ListColumn& c : columns) {
        QString text = QString::fromUtf8(c.heading);
        // The first amount column is headed by the month's name, the last by the span from month 1
        // to the month of the print.
        text.replace(QStringLiteral("%N"), month_name(month, head.year))
            .replace(QStringLiteral("%M"), QString::number(month))
            .replace(QStringLiteral("%Y"), QString::number(head.year));
        b.text(text, c.x, 40, c.width, 10).bold().wrap().frame(report::FrameBottom);
        if (c.right) b.right();
    }
    b.detail(5);
    for (const ListColumn& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.width - (c.right ? 1 : 0), 5);
        // In this table `right` also tells amounts from text: such columns get the amount format
        // here and a total in the summary. A right-aligned column that is not a number would end
        // up in a SUM.
        if (c.right) b.format(list_amount_format).right();
    }
    b.summary(15);
    b.line(0, 0.5, w, 0.5);
    b.text(QStringLiteral("Celkový součet:"), 0, 1.5, 58, 5).bold();
    for (const ListColumn& c : columns)
        if (c.right)
            b.field(QStringLiteral("SUM(%1)").arg(QLatin1String(c.field)), c.x, 1.5, c.width - 1, 5).format(list_amount_format).right().bold();
    herd_report_end(b, w, 15);
    return b.build();
}

QString moved_months_fault(int from, int to) {
    // An empty text means the span is accepted. Equal months pass, and only the order is checked,
    // not whether the months lie within 1 to 12.
    return to < from ? QStringLiteral("Nestandardní zadání měsíce.") : QString();
}

QList<MovedAnimal> moved_animals(store::Database& db, bool removed, int from, int to, const HerdSelection& selection,
                                 MovedOrder order) {
    // One query serves both lists: the side selects the matching month, date, document and
    // movement columns, which must all come from the same side. Animals are picked by accounting
    // month and not by the date of the move.
    const QString side = removed ? QStringLiteral("vyr") : QStringLiteral("zar");
    const QString date = removed ? QStringLiteral("Datum_vyrazeni") : QStringLiteral("Datum_zarazeni");
    const QString month = QStringLiteral("mesic_zuctovani_") + side;
    // Each order begins with the month, which the report needs because it groups by month; an
    // order without it would split a month into several groups.
    QString sort;
    switch (order) {
    case MovedOrder::MonthNumber: sort = month + QStringLiteral(", Inv_cislo"); break;
    case MovedOrder::MonthCategoryNumber: sort = month + QStringLiteral(", Kategorie, Inv_cislo"); break;
    case MovedOrder::MonthDate: sort = month + QStringLiteral(", ") + date; break;
    case MovedOrder::MonthCategoryDate: sort = month + QStringLiteral(", Kategorie, ") + date; break;
    }
    QVariantList params{from, to};
    const QString where = list_conditions(selection, params);
    // An animal without a month on this side fails both comparisons and is left out; one that has
    // 0 there is left out as long as `from` is at least 1. Pocitadlo as the last key gives rows
    // that are otherwise equal a fixed order.
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 >= ? AND %2 <= ?%3 ORDER BY %4, Pocitadlo")
                                  .arg(item_records_table, month, where, sort),
                              params);
    QList<MovedAnimal> out;
    while (q.next()) {
        const store::Record r = q.record();
        MovedAnimal a;
        a.month = r.integer(month);
        a.category = r.integer(QStringLiteral("Kategorie"));
        a.stable = r.integer(QStringLiteral("Staj"));
        a.number = std::llround(r.number(QStringLiteral("Inv_cislo")));
        // The value at the end of that month, corrections left out.
        a.value = r.number(QStringLiteral("koruny_0")) + r.number(QStringLiteral("kcs_0"));
        // The month of the move itself is included: for month 3 the opening amounts and the
        // changes of months 1, 2 and 3 are added. The limit of 12 keeps the loop within the
        // monthly columns.
        for (int i = 1; i <= std::min(a.month, 12); ++i)
            a.value += r.number(QStringLiteral("Koruny_%1").arg(i)) + r.number(QStringLiteral("kcs_%1").arg(i));
        a.date = r.date(date);
        // A document that is empty or not a number becomes 0 and is printed as 0.
        a.document = r.value(removed ? QStringLiteral("Doklad_vyr") : QStringLiteral("Doklad_zar")).toLongLong();
        a.movement = r.integer(removed ? QStringLiteral("Pohyb_vyr") : QStringLiteral("Pohyb_zar"));
        out << a;
    }
    return out;
}

report::DataSources moved_animals_sources(const QList<MovedAnimal>& animals, const LivestockCodeLists& lists, int year) {
    // MesicNazev is repeated on every row because the group header and footer print it from the
    // data, while Mesic is the key that the groups break on. Hodnota stays a number for the sums.
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"Mesic", "MesicNazev", "Kategorie", "Staj", "InvCislo",
                                                                    "Hodnota", "Datum", "Doklad", "Pohyb", "Nazev"});
    for (const MovedAnimal& a : animals)
        rows->add_row({a.month, month_name(a.month, year), a.category, a.stable, QString::number(a.number), a.value,
                       date_to_text_or(a.date, QStringLiteral("...")), QString::number(a.document), a.movement,
                       trim_side(2, lists.category_name(a.category)) + QStringLiteral(" - ") +
                           trim_side(2, lists.movement_name(a.movement))});
    report::DataSources sources;
    sources.add(QStringLiteral("zvirata"), std::move(rows));
    return sources;
}

report::Report moved_animals_report(const LivestockPrintHead& head, bool removed, int from, int to,
                                    const HerdSelection& selection, MovedOrder order, const QString& heading) {
    report::ReportBuilder b(QStringLiteral("TForm27"),
                            removed ? QStringLiteral("seznam vyřazených zvířat") : QStringLiteral("seznam zařazených zvířat"));
    const double w = 230;
    b.paper(herd_page(250, 297)).margins(10, 10, 10, 10).master(QStringLiteral("zvirata"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    // A full year, 1 to 12, is no restriction and gives an empty prefix. Otherwise the text must
    // end in a comma and two spaces, which selection_text cuts off again if nothing follows.
    const QString months =
        from != 1 || to != 12 ? QStringLiteral("měsíc: %1 - %2,  ").arg(from).arg(to) : QString();
    // Indexed by the value of `order`, so the captions have to stay in the order in which
    // MovedOrder declares its values; a new value needs a caption here and a case in
    // moved_animals.
    static const char* const sorts[] = {"tříděno:  měsíc - inv.číslo", "tříděno:  měsíc - kategorie - inv.číslo",
                                        "tříděno:  měsíc - datum", "tříděno:  měsíc - kategorie - datum"};
    b.page_header(50);
    herd_report_head(b, head, w,
                     heading.trimmed().isEmpty()
                         ? (removed ? QStringLiteral("SEZNAM  VYŘAZENÝCH  ZVÍŘAT") : QStringLiteral("SEZNAM  ZAŘAZENÝCH  ZVÍŘAT"))
                         : heading.trimmed(),
                     selection_text(selection, 101, months));
    b.text(QString::fromUtf8(sorts[int(order)]), 0, 32, w, 5).center();
    // This caption spans 92 to 162 mm, above the date, document and movement columns.
    b.text(removed ? QStringLiteral("i n d i k a c e   v y ř a z e n í") : QStringLiteral("i n d i k a c e   z a ř a z e n í"),
           92, 38, 70, 5).center().frame(report::FrameBottom);
    const ListColumn columns[] = {{"Mesic", "měsíc", 0, 12, true},      {"Kategorie", "kate-\ngorie", 13, 14, true},
                              {"Staj", "stáj", 28, 10, true},       {"InvCislo", "inventární\nčíslo", 39, 28, true},
                              {"Hodnota", "hodnota", 68, 24, true}, {"Datum", "datum", 93, 22, true},
                              {"Doklad", "doklad", 116, 22, true},  {"Pohyb", "pohyb", 139, 14, true},
                              {"Nazev", "kategorie - pohyb", 156, w - 156, false}};
    for (const ListColumn& c : columns) {
        b.text(QString::fromUtf8(c.heading), c.x, 43, c.width, 7).bold().wrap().frame(report::FrameBottom);
        if (c.right) b.right();
    }
    // The group relies on the rows arriving sorted by month, as the query delivers them.
    b.group_header(0, QStringLiteral("Mesic"), 6);
    b.field(QStringLiteral("MesicNazev"), 0, 1, 100, 5).bold();
    b.detail(4.5);
    for (const ListColumn& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.width - (c.right ? 1 : 0), 4.5);
        if (c.right) b.right();
        // Only the value needs the amount format; the other right-aligned columns are whole
        // numbers or finished text.
        if (QLatin1String(c.field) == QLatin1String("Hodnota")) b.format(list_amount_format);
    }
    b.group_footer(0, 7);
    b.field(QStringLiteral("'Součet  za  ' + MesicNazev + ' :'"), 0, 1, 66, 5).bold();
    // The sum ends at 40 + 51 = 91 mm, the right edge of the value column at 68 + 24 - 1. The
    // field starts further left than the column, which leaves room for totals longer than a single
    // value.
    b.field(QStringLiteral("SUM(Hodnota)"), 40, 1, 51, 5).format(list_amount_format).right().bold();
    b.field(QStringLiteral("'Počet zvířat: ' + COUNT()"), 93, 1, 60, 5).bold();
    b.summary(15);
    b.line(0, 0.5, w, 0.5);
    b.text(QStringLiteral("C E L K O V Ý   S O U Č E T :"), 0, 1.5, 66, 5).bold();
    // The same expressions as in the month's footer, but in the summary band they run over the
    // whole list.
    b.field(QStringLiteral("SUM(Hodnota)"), 40, 1.5, 51, 5).format(list_amount_format).right().bold();
    b.field(QStringLiteral("'Počet zvířat: ' + COUNT()"), 93, 1.5, 60, 5).bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 9, w, 5).center();
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), w - 60, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::livestock
