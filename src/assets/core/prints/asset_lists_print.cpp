/*
 * Prints lists of assets as of a chosen month in three layouts: a wide line per asset, a narrow
 * block per asset, or subtotals without the assets. asset_list_sources prepares the rows and
 * header texts, while asset_list_report picks the builder of the layout; the two have to agree on
 * dataset, field and variable names. Both read the subtotal levels from the filter through
 * named_levels, so they need the same filter. A row carries its amounts twice, as text for its own
 * line and as numbers for the sums.
 */
#include "assets/core/prints/asset_lists_print.h"

#include "assets/core/prints/asset_print_parts.h"
#include "ledger/core/firm/firm_print_header.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::assets {

namespace {

// Applied to the SUM fields; the rows themselves print texts already formatted in
// asset_list_sources.
const QString amount_format = QStringLiteral("# ##0.00");

struct Column {
    const char* top;
    const char* bottom;  // a variable's name when it starts with "="
    double x, w;
    // A column of the "majetek" dataset, which asset_list_sources has to supply under this name.
    const char* field;
    bool right;
};

// The wide list's columns, left to right.
const Column wide_columns[] = {
    {"inventární", "číslo", 0, 28, "Inv_cislo", false},
    {"účetní", "skupina", 30, 14, "Ucetni_skupina", true},
    {"odpisová", "skupina", 46, 14, "Odpisova_skupina", true},
    {"S K P", "", 62, 18, "Skp", false},
    {"střed. výkon", "", 82, 20, "stred_vykon", false},
    {"místnost", "", 104, 16, "mistnost_text", true},
    {"stroj", "", 122, 16, "stroj_text", true},
    {"rok", "zařazení", 140, 16, "Rok_zarazeni", true},
    {"procento", "úč.odpisů", 158, 16, "procento_text", true},
    {"vstupní", "cena", 176, 30, "cena_text", true},
    {"odpis", "=mesic_rok", 208, 26, "odpis_text", true},
    {"odpis", "odpoč.roku", 236, 26, "od_pocatku_text", true},
    {"oprávky", "=ke_dni", 264, 30, "opravky_text", true},
    {"zůst. hodnota", "=ke_dni", 296, 30, "zustatek_text", true},
    {"n  á  z  e  v", "", 328, 52, "Nazev", false},
};

// The five summed amounts: the numeric field, and where the wide list prints it.
struct Sum {
    const char* field;
    // Equal to the place of the matching entry in wide_columns, so that a total stands under its
    // column; move both together.
    double x, w;
};
const Sum wide_sums[] = {{"Vstupni_cena", 176, 30},   {"Mesicni_odpis", 208, 26}, {"Odpis_od_poc_roku", 236, 26},
                         {"Opravky", 264, 30},        {"Zustatkova_hodnota", 296, 30}};

// The levels with a subtotal field, outermost first: the report's group levels.
QList<int> named_levels(const AssetPrintFilter& f) {
    // Blank levels are skipped but the level numbers are kept. With the first and third entries of
    // sumBy filled the result is {3, 1}: group 0 is level 3 and group 1 is level 1. Callers
    // therefore look up by levels[i] - 1 and not by i.
    QList<int> levels;
    for (int level = 3; level >= 1; --level)
        if (!f.sumBy[size_t(level - 1)].trimmed().isEmpty()) levels << level;
    return levels;
}

QString sum_expression(const char* field) { return QStringLiteral("SUM(%1)").arg(QLatin1String(field)); }

// With `restriction_each_page` the restriction text leaves the title band, which shrinks from 36
// to 31 mm, and the caller has to ask add_column_header to print it. The variables are declared
// for the three layouts alike, including those a given layout does not print.
void add_head(report::ReportBuilder& b, double width, bool restriction_each_page) {
    b.master(QStringLiteral("majetek")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "nadpis", "trideni", "soucty", "omezeni", "mesic_rok", "ke_dni", "stav_ke_dni",
                          "odpis_za", "odpis_od", "opravky_k", "zustatek_k", "sloupec1", "sloupec2", "sloupec3"})
        b.variable(QLatin1String(v));
    b.title(restriction_each_page ? 31 : 36);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.field(QStringLiteral("nadpis"), 0, 22, width, 7).size(12).bold().center();
    if (!restriction_each_page) b.field(QStringLiteral("omezeni"), 0, 30, width, 5).wrap();
}

// The column header with the texts every page repeats above the headings; returns where the
// headings start.
double add_column_header(report::ReportBuilder& b, double width, double headings, bool sort_and_sums, bool restriction) {
    // With both texts the headings start at 10 mm, with one of them at 5.
    const double top = (sort_and_sums ? 5 : 0) + (restriction ? 5 : 0);
    b.column_header(top + headings);
    if (sort_and_sums) {
        b.field(QStringLiteral("trideni"), 0, 0, width / 2, 4.5);
        b.field(QStringLiteral("soucty"), width / 2, 0, width / 2, 4.5).right();
    }
    if (restriction) b.field(QStringLiteral("omezeni"), 0, sort_and_sums ? 5 : 0, width, 4.5);
    return top;
}

// Captions and values are drawn from the same table, so they stay aligned when a column moves.
void build_wide(report::ReportBuilder& b, const AssetPrintFilter& f) {
    const double width = 380;
    b.paper(asset_page(400, 305));
    add_head(b, width, true);
    const double top = add_column_header(b, width, 10, true, true);
    for (const Column& c : wide_columns) {
        b.text(QString::fromUtf8(c.top), c.x, top, c.w, 4.5);
        // right() acts on the element added last, so it has to follow the upper caption here and
        // be called again after the lower one.
        if (c.right) b.right();
        const QString bottom = QString::fromUtf8(c.bottom);
        // A caption such as "=ke_dni" prints the variable ke_dni, because its text depends on the
        // month and year.
        if (bottom.startsWith(QLatin1Char('='))) b.field(bottom.mid(1), c.x, top + 4.5, c.w, 4.5);
        else b.text(bottom, c.x, top + 4.5, c.w, 4.5);
        if (c.right) b.right();
    }
    b.line(0, top + 9.5, width, top + 9.5);
    const QList<int> levels = named_levels(f);
    // The header has no height and serves to define the group by the key field of its level. Its
    // index must be the one used for the footer below.
    for (int i = 0; i < levels.size(); ++i) b.group_header(i, sum_level_fields()[levels[i] - 1], 0);
    b.detail(4.5);
    for (const Column& c : wide_columns) {
        b.field(QLatin1String(c.field), c.x, 0, c.w, 4.5);
        if (c.right) b.right();
    }
    // Serves subtotals and the grand total alike: SUM and COUNT cover the group when placed in its
    // footer and the whole list when placed in the summary.
    const auto sums_row = [&b](const QString& caption) {
        b.text(caption, 0, 1, 100, 4.5).bold();
        b.field(QStringLiteral("'Počet položek: ' + COUNT()"), 104, 1, 60, 4.5).bold();
        for (const Sum& s : wide_sums) b.field(sum_expression(s.field), s.x, 1, s.w, 4.5).format(amount_format).right().bold();
    };
    // Runs from the innermost group outwards, the order in which groups close. With levels {3, 1},
    // i = 1 is level 1 and takes its caption from sumBy[0].
    for (int i = int(levels.size()) - 1; i >= 0; --i) {
        b.group_footer(i, 6.5);
        sums_row(asset_sum_caption(asset_row_code(f.sumBy[size_t(levels[i] - 1)])));
    }
    b.summary(58);
    b.line(0, 0.5, width, 0.5);
    sums_row(QStringLiteral("C E L K O V Ý   S O U Č E T :"));
    add_print_end(b, 9, width);
    add_page_number_footer(b, width);
}

// The narrow list's five amount lines: caption variable or text, the row's text and the numeric field.
struct AmountLine {
    const char* caption;  // a variable when it starts with "="
    // Column with the formatted amount, printed in the asset's own block.
    const char* text;
    // Column with the plain number, used in the totals.
    const char* field;
};
const AmountLine narrow_lines[] = {
    {"vstupní cena:", "cena_text", "Vstupni_cena"},      {"=odpis_za", "odpis_text", "Mesicni_odpis"},
    {"=odpis_od", "od_pocatku_text", "Odpis_od_poc_roku"}, {"=opravky_k", "opravky_text", "Opravky"},
    {"=zustatek_k", "zustatek_text", "Zustatkova_hodnota"},
};

// The narrow list's eight identity columns, left of the amounts.
const double narrow_xs[] = {0, 13, 26, 44, 61, 78, 91, 104};
// Pairs with narrow_xs by index. The last column ends at 117.5 mm, just before the amount captions
// at 118.
const double narrow_ws[] = {12.5, 12.5, 17.5, 17, 12.5, 12.5, 12.5, 13.5};

// Used by the asset's block and by the totals, so both carry the same captions. The amount itself
// goes to the right of it, from 160 mm.
void narrow_caption(report::ReportBuilder& b, const AmountLine& l, double y) {
    const QString caption = QString::fromUtf8(l.caption);
    if (caption.startsWith(QLatin1Char('='))) b.field(caption.mid(1), 118, y, 40, 4.2);
    else b.text(caption, 118, y, 40, 4.2);
}

// Gives an asset a block instead of a line: identity on the left, five amounts under one another
// on the right. The restriction text is printed in the title here, so the column header leaves it
// out.
void build_narrow(report::ReportBuilder& b, const AssetPrintFilter& f) {
    const double width = 190;
    b.margins(10, 10, 10, 10);
    add_head(b, width, false);
    const double top = add_column_header(b, width, 10, true, false);
    const char* const tops[] = {"účetní", "odpisová", "S K P", "střed.", "místnost", "stroj", "rok", "procento"};
    const char* const bottoms[] = {"skupina", "skupina", "", "výkon", "", "", "zařazení", "úč.odpisů"};
    for (int i = 0; i < 8; ++i) {
        b.text(QString::fromUtf8(tops[i]), narrow_xs[i], top, narrow_ws[i], 4.5).size(7);
        b.text(QString::fromUtf8(bottoms[i]), narrow_xs[i], top + 4.5, narrow_ws[i], 4.5).size(7);
    }
    b.text(QStringLiteral("hodnotové"), 118, top, 72, 4.5).center();
    b.text(QStringLiteral("údaje"), 118, top + 4.5, 72, 4.5).center();
    b.line(0, top + 9.5, width, top + 9.5);
    const QList<int> levels = named_levels(f);
    for (int i = 0; i < levels.size(); ++i) b.group_header(i, sum_level_fields()[levels[i] - 1], 0);
    // The fifth amount line starts at 0.5 + 4 * 4.2 = 17.3 mm and ends at 21.5, which leaves room
    // for the rule at 22.5 within the 23 mm.
    b.detail(23);
    b.field(QStringLiteral("Inv_cislo + '  -  ' + Nazev"), 0, 0.5, 116, 4.2).bold();
    const char* const captions[] = {"účet..sk.", "odpis.sk.", "S K P", "střed. výkon", "místnost", "stroj", "rok.zař.", "% odp."};
    const char* const values[] = {"Ucetni_skupina", "Odpisova_skupina", "Skp", "stred_vykon", "mistnost_text", "stroj_text",
                                  "Rok_zarazeni", "procento_text"};
    for (int i = 0; i < 8; ++i) {
        b.text(QString::fromUtf8(captions[i]), narrow_xs[i], 5.5, narrow_ws[i], 4.2).size(7);
        b.field(QLatin1String(values[i]), narrow_xs[i], 9.7, narrow_ws[i], 4.2);
    }
    for (int i = 0; i < 5; ++i) {
        narrow_caption(b, narrow_lines[i], 0.5 + 4.2 * i);
        b.field(QLatin1String(narrow_lines[i].text), 160, 0.5 + 4.2 * i, 30, 4.2).right();
    }
    b.line(0, 22.5, width, 22.5, 0.1);
    // Puts sums where the asset's block has its texts, on the same steps of 4.2 mm, so a footer
    // needs the same height of 23 mm.
    const auto sums_block = [&b](const QString& caption) {
        b.text(caption, 0, 0.5, 116, 4.2).bold();
        b.field(QStringLiteral("'Počet položek: ' + COUNT()"), 0, 5, 116, 4.2).bold();
        for (int i = 0; i < 5; ++i) {
            narrow_caption(b, narrow_lines[i], 0.5 + 4.2 * i);
            b.field(sum_expression(narrow_lines[i].field), 160, 0.5 + 4.2 * i, 30, 4.2).format(amount_format).right().bold();
        }
    };
    for (int i = int(levels.size()) - 1; i >= 0; --i) {
        b.group_footer(i, 23);
        sums_block(asset_sum_caption(asset_row_code(f.sumBy[size_t(levels[i] - 1)])));
    }
    b.summary(72);
    sums_block(QStringLiteral("C E L K O V Ý   S O U Č E T :"));
    add_print_end(b, 23, width);
    add_page_number_footer(b, width);
}

// Prints one line per group and a grand total, with the group keys on the right to tell the lines
// apart.
void build_summary(report::ReportBuilder& b, const AssetPrintFilter& f) {
    const double width = 190;
    b.margins(10, 10, 10, 10);
    add_head(b, width, true);
    const double top = add_column_header(b, width, 15, false, true);
    b.field(QStringLiteral("stav_ke_dni"), 0, top, width, 4.5).center();
    const char* const tops[] = {"počet", "vstupní", "měsíční", "oprávky", "zůstatková"};
    const char* const bottoms[] = {"položek", "cena", "odpis", "", "hodnota"};
    // The first place is for the item count and the other four for amounts. From 124 mm on follow
    // the keys of up to three levels, 22 mm each.
    const double xs[] = {0, 13, 41, 67, 95}, ws[] = {12, 27, 25, 27, 27};
    for (int i = 0; i < 5; ++i) {
        b.text(QString::fromUtf8(tops[i]), xs[i], top + 5, ws[i], 4.5).right();
        b.text(QString::fromUtf8(bottoms[i]), xs[i], top + 9.5, ws[i], 4.5).right();
    }
    b.text(QStringLiteral("h o d n o t y   j s o u   s  u m a r i z o v a n é"), 124, top + 5, 66, 4.5).center();
    // asset_list_sources fills these from the outermost level inwards, the same order in which the
    // footers print their keys.
    for (int i = 0; i < 3; ++i) b.field(QStringLiteral("sloupec%1").arg(i + 1), 124 + 22 * i, top + 9.5, 22, 4.5);
    b.line(0, top + 14.5, width, top + 14.5);
    const QList<int> levels = named_levels(f);
    for (int i = 0; i < levels.size(); ++i) b.group_header(i, sum_level_fields()[levels[i] - 1], 0);
    // The rows take no space on paper, but the band stays because COUNT and SUM are taken over
    // them.
    b.detail(0).hidden();
    const char* const sums[] = {"Vstupni_cena", "Mesicni_odpis", "Opravky", "Zustatkova_hodnota"};
    const auto sums_row = [&](double y) {
        b.field(QStringLiteral("COUNT()"), xs[0], y, ws[0], 4.5).right();
        // Place 0 holds the count, hence the shift by one.
        for (int i = 0; i < 4; ++i) b.field(sum_expression(sums[i]), xs[i + 1], y, ws[i + 1], 4.5).format(amount_format).right();
    };
    for (int i = int(levels.size()) - 1; i >= 0; --i) {
        b.group_footer(i, 5);
        sums_row(0.25);
        // A subtotal shows its own key and those of the levels around it. With levels {3, 1} the
        // inner footer prints level 3 at 124 mm and level 1 at 146, the outer one just level 3.
        for (int j = 0; j <= i; ++j) b.field(sum_level_fields()[levels[j] - 1], 124 + 22 * j, 0.25, 22, 4.5);
    }
    b.summary(56);
    b.line(0, 0.5, width, 0.5);
    sums_row(1);
    b.text(QStringLiteral("C E L K O V Ý     S O U Č E T"), 124, 1, 66, 4.5).bold();
    add_print_end(b, 8, width);
    add_page_number_footer(b, width);
}

} // namespace

// Amounts within 0.001 of zero, negative ones too, become dots. The trailing spaces push the dots
// left in a right-aligned column: spaces = 2 gives "...  ".
QString dotted_amount(double amount, int spaces) {
    return std::fabs(amount) <= 0.001 ? QStringLiteral("...") + QString(spaces, QLatin1Char(' ')) : print_amount(amount);
}

report::PageSetup asset_page(double width, double height) {
    report::PageSetup page;
    page.width = width;
    page.height = height;
    page.paper = report::PaperSize::Custom;
    return page;
}

report::Report asset_list_report(AssetListKind kind, const AssetPrintFilter& filter) {
    // Both arrays are indexed by the number behind `kind`, so they have to follow the order of
    // AssetListKind.
    static const char* const names[] = {"TForm8", "TForm11", "TForm9"};
    static const char* const titles[] = {"dlouhodobý majetek položkový široký", "DAZ položkový úzký",
                                         "dlouhodobý majetek sumární"};
    report::ReportBuilder b(QLatin1String(names[int(kind)]), QString::fromUtf8(titles[int(kind)]));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    switch (kind) {
    case AssetListKind::Wide: build_wide(b, filter); break;
    case AssetListKind::Narrow: build_narrow(b, filter); break;
    case AssetListKind::Summary: build_summary(b, filter); break;
    }
    return b.build();
}

// Rows keep the order of `assets`; nothing is sorted here, so assets of one group have to arrive
// next to each other. The header texts are set for the three layouts alike, whatever the kind.
report::DataSources asset_list_sources(const QList<AssetAtMonth>& assets, AssetListKind kind, const AssetPrintFilter& f,
                                       const ledger::FirmSetup& firm, int year, const QDateTime& printed) {
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        "Inv_cislo", "Nazev", "Ucetni_skupina", "Odpisova_skupina", "Skp", "stred_vykon", "mistnost_text", "stroj_text",
        "Rok_zarazeni", "procento_text", "cena_text", "odpis_text", "od_pocatku_text", "opravky_text", "zustatek_text",
        "Vstupni_cena", "Mesicni_odpis", "Odpis_od_poc_roku", "Opravky", "Zustatkova_hodnota", "uroven1", "uroven2",
        "uroven3"});
    for (const AssetAtMonth& a : assets) {
        const int centre = a.whole("Stredisko");
        const double rate = a.number("Ucetni_procento");
        // The cells must follow the column names above one by one. A centre of 0 prints as "..",
        // and a rate within 0.001 of zero as "...". For the summary the balance is price less
        // accumulated depreciation, while the other two kinds take the asset's own net value.
        rows->add_row(QVariantList{a.text("Inv_cislo"), a.text("Nazev"), a.whole("Ucetni_skupina"), a.whole("Odpisova_skupina"),
                       a.text("Skp"),
                       (centre == 0 ? QStringLiteral("..") : QString::number(centre)) + QStringLiteral("  ") +
                           dots_for_zero(a.whole("Vykon")),
                       dots_for_zero(a.whole("Mistnost")), dots_for_zero(a.whole("Stroj")), a.whole("Rok_zarazeni"),
                       std::fabs(rate) <= 0.001 ? QStringLiteral("...") : general_number(rate), dotted_amount(a.price),
                       dotted_amount(a.monthDepreciation, 2), dotted_amount(a.sinceYearStart, 2),
                       dotted_amount(a.accumulated), dotted_amount(a.net), a.price, a.monthDepreciation,
                       a.sinceYearStart, a.accumulated, kind == AssetListKind::Summary ? a.price - a.accumulated : a.net,
                       a.keys[0], a.keys[1], a.keys[2]});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("majetek"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    // For month 3 of 2004 `mm` is "03" and `day` is "31.03."; the closing dot lets the year follow
    // directly.
    const QString mm = zero_pad(f.month, 2), yyyy = QString::number(year);
    const QString day = QString::number(days_in_month(f.month, year)) + QLatin1Char('.') + mm + QLatin1Char('.');
    // A title from the filter wins unless it is blank. Otherwise the kind decides, and the date
    // joins the itemised title alone, because + binds tighter than ?:.
    QString title = f.title.trimmed();
    if (title.isEmpty())
        title = kind == AssetListKind::Summary ? QStringLiteral("UNIVERZÁLNÍ  VÝSTUP  MAJETKU  SUMÁRNÍ")
                                               : QStringLiteral("DLOUHODOBÝ  MAJETEK  -  stav k ") + day + yyyy;
    sources.set(QStringLiteral("nadpis"), title)
        .set(QStringLiteral("trideni"), asset_sort_text(f))
        .set(QStringLiteral("soucty"), asset_sum_text(f))
        .set(QStringLiteral("omezeni"), asset_restriction_text(f))
        .set(QStringLiteral("mesic_rok"), mm + QLatin1Char('/') + yyyy)
        .set(QStringLiteral("ke_dni"), QStringLiteral(" k ") + day + yyyy)
        .set(QStringLiteral("stav_ke_dni"), QStringLiteral("(hodnotové údaje vyjadřují stav k ") + day + yyyy + QLatin1Char(')'))
        .set(QStringLiteral("odpis_za"), QStringLiteral("odpis za ") + mm + QLatin1Char(':'))
        .set(QStringLiteral("odpis_od"), QStringLiteral("odpis 01-") + mm + QLatin1Char(':'))
        .set(QStringLiteral("opravky_k"), QStringLiteral("oprávky k ") + day + QLatin1Char(':'))
        .set(QStringLiteral("zustatek_k"), QStringLiteral("zůst.hod. k ") + day + QLatin1Char(':'));
    const QList<int> levels = named_levels(f);
    // The three variables are set in any case, with an empty text beyond the named levels: {3, 1}
    // fills sloupec1 and sloupec2 and leaves sloupec3 blank.
    for (int i = 0; i < 3; ++i)
        sources.set(QStringLiteral("sloupec%1").arg(i + 1),
                    i < levels.size() ? asset_sum_column(asset_row_code(f.sumBy[size_t(levels[i] - 1)])) : QString());
    return sources;
}

} // namespace morvel::assets
