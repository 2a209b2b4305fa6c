#include "assets/core/prints/asset_tax_prints.h"

#include "assets/core/prints/asset_lists_print.h"
#include "assets/core/prints/asset_print_parts.h"
#include "ledger/core/firm/firm_print_header.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"

#include <array>
#include <cmath>

namespace morvel::assets {

namespace {

double month_field(const store::Record& row, const char* stem, int month) {
    return row.number(QLatin1String(stem) + QString::number(month));
}

double year_depreciation(const store::Record& row) {
    double sum = 0;
    for (int m = 1; m <= 12; ++m) sum += month_field(row, "odpis", m);
    return sum;
}

// --- tax depreciation list ---

// The six sums and the count of one category.
struct CategorySums {
    int count = 0;
    std::array<double, 3> accounting{};  // entry price, year's depreciation, accumulated
    std::array<double, 3> tax{};
    void add(const std::array<double, 3>& a, const std::array<double, 3>& t) {
        ++count;
        for (int i = 0; i < 3; ++i) {
            accounting[size_t(i)] += a[size_t(i)];
            tax[size_t(i)] += t[size_t(i)];
        }
    }
};
using Categories = std::array<CategorySums, 4>;

const char* const category_rows[] = {"BYL  A  JE", "NEBYL  A  JE", "BYL  A  NENÍ", "NEBYL  A  NENÍ"};
const char* const category_captions[] = {"byly  a  jsou", "nebyly  a  jsou", "byly  a  nejsou", "nebyly  a  nejsou"};

const QStringList tax_list_fields{"dan", "ucet", "inv", "skp", "stred", "zarazen", "vyrazen", "popis1", "sazba1", "u1",
                                  "u2", "u3", "u4", "kategorie", "nazev", "popis2", "sazba2", "d1", "d2", "d3", "d4",
                                  "soucet", "pocet"};

// The four values of a line: entry price, year's depreciation, accumulated, net.
void put_values(QVariantList& row, const std::array<double, 3>& v, double net) {
    for (double x : v) row << dotted_amount(x);
    row << dotted_amount(net);
}

QVariantList sum_row(const QString& caption, const QString& category, int count, const std::array<double, 3>& a,
                     double a_net, const std::array<double, 3>& t, double t_net) {
    QVariantList row{QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                     QStringLiteral("hodnoty účetní:"), QString()};
    put_values(row, a, a_net);
    row << category << QString() << QStringLiteral("hodnoty daňové:") << QString();
    put_values(row, t, t_net);
    row << caption << QStringLiteral("počet  položek:  %1").arg(count);
    return row;
}

// The block that closes a group or the list: each category's pair of lines, then the total.
void add_sum_block(report::MemoryDataset& rows, const Categories& c, const QString& caption, const QString& total) {
    std::array<double, 3> a{}, t{};
    double a_net = 0, t_net = 0;
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        const CategorySums& s = c[size_t(k)];
        const double an = s.accounting[0] - s.accounting[2], tn = s.tax[0] - s.tax[2];
        rows.add_row(sum_row(k == 0 ? caption : QString(), QString::fromUtf8(category_captions[k]), s.count, s.accounting,
                             an, s.tax, tn));
        for (int i = 0; i < 3; ++i) {
            a[size_t(i)] += s.accounting[size_t(i)];
            t[size_t(i)] += s.tax[size_t(i)];
        }
        a_net += an;
        t_net += tn;
        count += s.count;
    }
    rows.add_row(sum_row(total, QString(), count, a, a_net, t, t_net));
}

// --- inventory cards ---

QString card_amount(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("..") : print_amount(x); }

} // namespace

int asset_category(int placed_year, int disposal_month, int year) {
    const bool placed_now = placed_year == year;
    if (disposal_month == 0) return placed_now ? 2 : 1;
    return placed_now ? 4 : 3;
}

QString tax_rate_text(double percent, int group, int accelerated_year) {
    if (std::fabs(percent) < 0.01)
        return group != 0 && accelerated_year != 0 ? QStringLiteral("%1/%2").arg(group).arg(accelerated_year)
                                                   : QStringLiteral("nesled.");
    if (percent < 50) return dotted_amount(percent);
    if (std::fabs(percent - 99) < 0.01) return QStringLiteral("D=U");
    return QStringLiteral("???");
}

double listed_entry_price(const store::Record& row) {
    const int disposal = row.integer(QStringLiteral("Mesic_vyrazeni"));
    if (disposal == 0) return row.number(QStringLiteral("vst12"));
    if (disposal == 1) return row.number(QStringLiteral("Vstupni_cena_ucetni_11"));
    return disposal >= 2 && disposal <= 12 ? month_field(row, "vst", disposal - 1) : 0;
}

report::Report tax_list_report() {
    const double width = 320;
    report::ReportBuilder b(QStringLiteral("TForm20"), QStringLiteral("soupis daňových odpisů"));
    b.paper(asset_page(340, 305)).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(QStringLiteral("radky")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "nadpis", "trideno", "stav"}) b.variable(QLatin1String(v));
    b.title(36);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.field(QStringLiteral("nadpis"), 0, 22, width, 7).size(12).bold().center();
    b.field(QStringLiteral("trideno"), 0, 30, width, 5).center();
    b.column_header(15);
    struct Heading {
        const char* top;
        const char* bottom;
        double x, w;
    };
    const Heading headings[] = {{"daňová", "skupina", 0, 12},      {"účetní", "skupina", 13, 12},
                                {"inventární", "číslo", 26, 30},   {"S K P", "", 57, 18},
                                {"střed. výkon", "", 76, 18.9},      {"zařazen", "měsíc-rok", 95, 20},
                                {"vyřazen", "měsíc", 116, 14},     {"% odpisů", "skup/rok", 157, 17},
                                {"vstupní cena", "", 175, 30},     {"roční odpis", "", 206, 30},
                                {"oprávky", "", 237, 30},          {"zůst.hodnota", "", 268, 30}};
    for (const Heading& h : headings) {
        b.text(QString::fromUtf8(h.top), h.x, 0, h.w, 4.5);
        if (h.x >= 157) b.right();
        b.text(QString::fromUtf8(h.bottom), h.x, 4.5, h.w, 4.5);
        if (h.x >= 157) b.right();
    }
    b.field(QStringLiteral("stav"), 175, 9, 123, 4.5).center().size(7);
    b.line(0, 14, width, 14);
    b.detail(9.5);
    struct Placed {
        const char* field;
        double x, y, w;
        bool right;
    };
    const Placed placed[] = {
        {"dan", 0, 0, 12, true},        {"ucet", 13, 0, 12, true},      {"inv", 26, 0, 30, false},
        {"skp", 57, 0, 18, false},      {"stred", 76, 0, 18.9, false},    {"zarazen", 95, 0, 20, false},
        {"vyrazen", 116, 0, 14, true},  {"popis1", 131, 0, 26, false},  {"sazba1", 157, 0, 17, true},
        {"u1", 175, 0, 30, true},       {"u2", 206, 0, 30, true},       {"u3", 237, 0, 30, true},
        {"u4", 268, 0, 30, true},       {"kategorie", 298, 0, 22, false}, {"nazev", 26, 4.5, 104, false},
        {"popis2", 131, 4.5, 26, false}, {"sazba2", 157, 4.5, 17, true}, {"d1", 175, 4.5, 30, true},
        {"d2", 206, 4.5, 30, true},     {"d3", 237, 4.5, 30, true},     {"d4", 268, 4.5, 30, true},
        {"soucet", 0, 0, 90, false},    {"pocet", 60, 4.5, 70, false},
    };
    for (const Placed& p : placed) {
        b.field(QLatin1String(p.field), p.x, p.y, p.w, 4.5);
        if (p.right) b.right();
        if (p.x == 298) b.size(6.5);  // the category at the paper's edge: "nebyly  a  nejsou" whole
        if (QLatin1String(p.field) == QLatin1String("soucet")) b.bold();
    }
    b.summary(50);
    add_print_end(b, 3, width);
    add_page_number_footer(b, width);
    return b.build();
}

report::DataSources tax_list_sources(store::Database& db, TaxListOrder order, const ledger::FirmSetup& firm, int year,
                                     const QDateTime& printed) {
    const bool by_tax = order == TaxListOrder::TaxGroup;
    const QString group_column = by_tax ? QStringLiteral("Danova_skupina") : QStringLiteral("Ucetni_skupina");
    const QString group_caption = by_tax ? QStringLiteral("Součet za daňovou skupinu:") : QStringLiteral("Součet za účetní skupinu:");
    auto rows = std::make_shared<report::MemoryDataset>(tax_list_fields);
    Categories group{}, whole{};
    bool any = false;
    int current = 0;
    store::Query q = db.query(QStringLiteral("SELECT * FROM Daz ORDER BY %1, Inv_cislo, Pocitadlo").arg(group_column));
    while (q.next()) {
        const store::Record r = q.record();
        const int key = r.integer(group_column);
        if (any && key != current) {
            add_sum_block(*rows, group, group_caption, QStringLiteral("C E L K E M :"));
            group = {};
        }
        any = true;
        current = key;
        const int placed_year = r.integer(QStringLiteral("Rok_zarazeni")), disposal = r.integer(QStringLiteral("Mesic_vyrazeni"));
        const int category = asset_category(placed_year, disposal, year);
        const double annual = year_depreciation(r);
        const std::array<double, 3> a{listed_entry_price(r), annual, r.number(QStringLiteral("Opravky_ucetni_11")) + annual};
        const double tax_annual = r.number(QStringLiteral("Rocni_danovy_odpis"));
        const std::array<double, 3> t{r.number(QStringLiteral("Vstupni_cena_danova_11")) + r.number(QStringLiteral("Povyseni")),
                                      tax_annual, r.number(QStringLiteral("Opravky_danove_11")) + tax_annual};
        group[size_t(category - 1)].add(a, t);
        whole[size_t(category - 1)].add(a, t);
        const int centre = r.integer(QStringLiteral("Stredisko"));
        QVariantList row{r.integer(QStringLiteral("Danova_skupina")),
                         r.integer(QStringLiteral("Ucetni_skupina")),
                         r.text(QStringLiteral("Inv_cislo")),
                         r.text(QStringLiteral("Skp")),
                         (centre == 0 ? QStringLiteral("..") : QString::number(centre)) + QStringLiteral("  ") +
                             dots_for_zero(r.integer(QStringLiteral("Vykon"))),
                         QStringLiteral("%1 / %2").arg(r.integer(QStringLiteral("Mesic_zarazeni"))).arg(placed_year),
                         disposal,
                         QStringLiteral("hodnoty účetní:"),
                         dotted_amount(r.number(QStringLiteral("Ucetni_procento")))};
        put_values(row, a, a[0] - a[2]);
        row << QString::fromUtf8(category_rows[category - 1]) << r.text(QStringLiteral("Nazev"))
            << QStringLiteral("hodnoty daňové:")
            << tax_rate_text(r.number(QStringLiteral("Danove_procento")), r.integer(QStringLiteral("Danova_skupina")),
                             r.integer(QStringLiteral("Ktery_rok")));
        put_values(row, t, t[0] - t[2]);
        row << QString() << QString();
        rows->add_row(row);
    }
    if (any) add_sum_block(*rows, group, group_caption, QStringLiteral("C E L K E M :"));
    add_sum_block(*rows, whole, QStringLiteral("C E L K O V Ý   S O U Č E T :"), QStringLiteral("C E L K O V Ý   S O U Č E T :"));
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    sources.set(QStringLiteral("nadpis"), QStringLiteral("SOUPIS  DAŇOVÝCH  ODPISŮ  k  31.12.%1").arg(year))
        .set(QStringLiteral("trideno"), by_tax ? QStringLiteral("( tříděno daňovou skupinou )") : QStringLiteral("( tříděno účetní skupinou )"))
        .set(QStringLiteral("stav"), QStringLiteral("(hodnota  odpovídá  stavu  k 31.12.%1, event. ke dni vyřazení)").arg(year));
    return sources;
}

report::Report depreciation_plan_report() {
    const double width = 440;
    report::ReportBuilder b(QStringLiteral("TForm21"), QStringLiteral("odpisový plán"));
    b.paper(asset_page(460, 305)).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.master(QStringLiteral("skupiny")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "nadpis", "podle", "sloupec"}) b.variable(QLatin1String(v));
    b.title(36);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.field(QStringLiteral("nadpis"), 0, 22, width, 7).size(12).bold().center();
    b.field(QStringLiteral("podle"), 0, 30, width, 5).center();
    b.column_header(10);
    b.field(QStringLiteral("sloupec"), 0, 0, 18, 4.5);
    b.text(QStringLiteral("skupina"), 0, 4.5, 18, 4.5);
    const char* const months[] = {"leden", "únor", "březen", "duben", "květen", "červen", "červenec", "srpen",
                                  "září", "říjen", "listopad", "prosinec", "celkem"};
    for (int i = 0; i < 13; ++i) b.text(QString::fromUtf8(months[i]), 20 + 28 * i, 4.5, 27, 4.5).right();
    b.text(QStringLiteral("daňové"), 20 + 28 * 13, 0, 27, 4.5).right();
    b.text(QStringLiteral("odpisy"), 20 + 28 * 13, 4.5, 27, 4.5).right();
    b.text(QStringLiteral("rozdíl"), 20 + 28 * 14, 0, 27, 4.5).right();
    b.text(QStringLiteral("účetní - daňové"), 20 + 28 * 14 - 8, 4.5, 35, 4.5).right();
    b.line(0, 9.5, width, 9.5);
    b.detail(5);
    b.field(QStringLiteral("skupina"), 0, 0.25, 18, 4.5);
    for (int i = 1; i <= 15; ++i) b.field(QStringLiteral("s%1").arg(i), 20 + 28 * (i - 1), 0.25, 27, 4.5).right();
    b.summary(50);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("Celkem"), 0, 1, 18, 4.5).bold();
    for (int i = 1; i <= 15; ++i) b.field(QStringLiteral("celkem%1").arg(i), 20 + 28 * (i - 1), 1, 27, 4.5).right().bold();
    add_print_end(b, 8, width);
    add_page_number_footer(b, width);
    return b.build();
}

report::DataSources depreciation_plan_sources(store::Database& db, PlanGroup group, const ledger::FirmSetup& firm, int year,
                                              const QDateTime& printed) {
    static const char* const columns[] = {"Ucetni_skupina", "Danova_skupina", "Odpisova_skupina"};
    static const char* const headings[] = {"podle  účetních  skupin", "podle  daňových  odpisových  skupin",
                                           "podle účetních odpisových skupin"};
    static const char* const captions[] = {"účetní", "daňová", "odpisová"};
    const QString column = QLatin1String(columns[int(group)]);
    QStringList fields{"skupina"};
    for (int i = 1; i <= 15; ++i) fields << QStringLiteral("s%1").arg(i);
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    std::array<double, 15> whole{}, part{};
    bool any = false;
    int current = 0;
    const auto close_group = [&](std::array<double, 15>& c) {
        c[12] = 0;
        for (int i = 0; i < 12; ++i) c[12] += c[size_t(i)];
        c[14] = c[12] - c[13];
    };
    const auto flush = [&] {
        close_group(part);
        QVariantList row{current};
        for (double x : part) row << print_amount(x);
        rows->add_row(row);
        part = {};
    };
    store::Query q = db.query(QStringLiteral("SELECT * FROM Daz ORDER BY %1, Inv_cislo, Pocitadlo").arg(column));
    while (q.next()) {
        const store::Record r = q.record();
        const int key = r.integer(column);
        if (any && key != current) flush();
        any = true;
        current = key;
        for (int m = 1; m <= 12; ++m) {
            part[size_t(m - 1)] += month_field(r, "odpis", m);
            whole[size_t(m - 1)] += month_field(r, "odpis", m);
        }
        part[13] += r.number(QStringLiteral("Rocni_danovy_odpis"));
        whole[13] += r.number(QStringLiteral("Rocni_danovy_odpis"));
    }
    if (any) flush();
    close_group(whole);
    report::DataSources sources;
    sources.add(QStringLiteral("skupiny"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    sources.set(QStringLiteral("nadpis"), QStringLiteral("PŘEHLED  ODPISŮ  ZA  ROK %1  -  ODPISOVÝ  PLÁN").arg(year))
        .set(QStringLiteral("podle"), QString::fromUtf8(headings[int(group)]))
        .set(QStringLiteral("sloupec"), QString::fromUtf8(captions[int(group)]));
    for (int i = 1; i <= 15; ++i) sources.set(QStringLiteral("celkem%1").arg(i), print_amount(whole[size_t(i - 1)]));
    return sources;
}

report::Report inventory_cards_report() {
    const double width = 220;
    report::ReportBuilder b(QStringLiteral("TForm31"), QStringLiteral("inventární karta"));
    b.paper(asset_page(240, 297)).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 9});
    b.master(QStringLiteral("karty")).uses(QStringLiteral("firma"));
    for (const char* v : {"datum", "cas", "rok", "k_zacatku", "k_konci", "v_roce"}) b.variable(QLatin1String(v));
    b.page_header(22);
    ledger::add_firm_print_header(b, QStringLiteral("rok"), width - 50);
    b.detail(246);
    b.text(QStringLiteral("INVENTÁRNÍ  KARTA  DLOUHODOBÉHO  MAJETKU"), 0, 0, width, 7).size(13).bold().center();
    b.text(QStringLiteral("inventární číslo  -  název"), 0, 9, width, 4.5).size(7);
    b.field(QStringLiteral("identita"), 0, 13, width, 5.5).bold().size(11);
    const char* const ids[] = {"S K P :", "účetní skupina:", "daňová skupina:", "místnost:", "stroj:"};
    const char* const id_fields[] = {"Skp", "Ucetni_skupina", "Odpisova_skupina", "Mistnost", "Stroj"};
    for (int i = 0; i < 5; ++i) {
        b.text(QString::fromUtf8(ids[i]), 44 * i, 20, 26, 5).size(8);
        b.field(QLatin1String(id_fields[i]), 44 * i + 26, 20, 17, 5).bold();
    }
    b.line(0, 26, width, 26);
    // Accounting values on the left, with the columns of 1 January and 31 December.
    b.text(QStringLiteral("Ú Č E T N Í   H O D N O T Y"), 0, 29, 110, 5).bold();
    b.field(QStringLiteral("k_zacatku"), 44, 34, 30, 5).right();
    b.field(QStringLiteral("k_konci"), 78, 34, 30, 5).right();
    const char* const acc[] = {"vstupní cena:", "oprávky:", "zůstatková hodnota:"};
    for (int i = 0; i < 3; ++i) {
        b.text(QString::fromUtf8(acc[i]), 0, 39 + 5 * i, 44, 5);
        b.field(QStringLiteral("a%1_11").arg(i + 1), 44, 39 + 5 * i, 30, 5).right();
        b.field(QStringLiteral("a%1_3112").arg(i + 1), 78, 39 + 5 * i, 30, 5).right();
    }
    b.text(QStringLiteral("procento odpisů:"), 0, 56, 44, 5);
    b.field(QStringLiteral("procento"), 44, 56, 30, 5).right();
    b.text(QStringLiteral("roční odpis v Kč:"), 0, 61, 44, 5);
    b.field(QStringLiteral("rocni"), 44, 61, 30, 5).right();
    b.text(QStringLiteral("DAŇOVÉ HODNOTY"), 0, 70, 110, 5).bold();
    const char* const tax[] = {"vstupní cena daňová:", "povýšení během roku:", "oprávky daňové k 1.1.:", "daňová skupina:",
                               "rovnoměrný odpis:  % odpisu:", "zrychlený odpis:  rok:", "roční daňový odpis:"};
    for (int i = 0; i < 7; ++i) {
        b.text(QString::fromUtf8(tax[i]), 0, 75 + 5 * i, 56, 5);
        b.field(QStringLiteral("t%1").arg(i + 1), 60, 75 + 5 * i, 30, 5).right();
    }
    // The monthly accounting depreciation on the right.
    b.text(QStringLiteral("MĚSÍČNÍ ÚČETNÍ ODPIS"), 125, 29, 95, 5).bold();
    const char* const months[] = {"leden:", "únor:", "březen:", "duben:", "květen:", "červen:", "červenec:",
                                  "srpen:", "září:", "říjen:", "listopad:", "prosinec:", "CELKEM:"};
    for (int i = 0; i < 13; ++i) {
        b.text(QString::fromUtf8(months[i]), 125, 34 + 5 * i, 30, 5);
        if (i == 12) b.bold();
        b.field(QStringLiteral("m%1").arg(i + 1), 160, 34 + 5 * i, 35, 5).right();
        if (i == 12) b.bold();
    }
    b.field(QStringLiteral("v_roce"), 160, 99, 35, 5).right().size(8);
    b.text(QStringLiteral("odpisy se účtují na"), 125, 106, 60, 5);
    b.text(QStringLiteral("středisko:"), 125, 111, 30, 5);
    b.field(QStringLiteral("Stredisko"), 160, 111, 35, 5).right();
    b.text(QStringLiteral("výkon:"), 125, 116, 30, 5);
    b.field(QStringLiteral("Vykon"), 160, 116, 35, 5).right();
    b.line(0, 125, width, 125);
    b.text(QStringLiteral("P O Z N Á M K Y"), 0, 128, width, 5).bold();
    for (int i = 1; i <= 12; ++i) b.field(QStringLiteral("radek%1").arg(i), 0, 128 + 5 * i, width, 5);
    add_signature_block(b, 200);
    return b.build();
}

report::DataSources inventory_cards_sources(const QList<AssetAtMonth>& assets, const ledger::FirmSetup& firm, int year,
                                            const QDateTime& printed) {
    QStringList fields{"identita", "Skp", "Ucetni_skupina", "Odpisova_skupina", "Mistnost", "Stroj", "Stredisko", "Vykon",
                       "a1_11", "a2_11", "a3_11", "a1_3112", "a2_3112", "a3_3112", "procento", "rocni"};
    for (int i = 1; i <= 7; ++i) fields << QStringLiteral("t%1").arg(i);
    for (int i = 1; i <= 13; ++i) fields << QStringLiteral("m%1").arg(i);
    for (int i = 1; i <= 12; ++i) fields << QStringLiteral("radek%1").arg(i);
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    for (const AssetAtMonth& a : assets) {
        const store::Record& r = a.row;
        const double annual = year_depreciation(r);
        const double price11 = a.number("Vstupni_cena_ucetni_11"), acc11 = a.number("Opravky_ucetni_11");
        const bool held = a.whole("Mesic_vyrazeni") == 0;
        const double price3112 = held ? a.number("vst12") : 0, acc3112 = held ? acc11 + annual : 0;
        const double rate = a.number("Danove_procento");
        const int accelerated = a.whole("Ktery_rok");
        QVariantList row{a.text("Inv_cislo") + QStringLiteral("  -  ") + a.text("Nazev"),
                         a.text("Skp"),
                         a.whole("Ucetni_skupina"),
                         a.whole("Odpisova_skupina"),
                         a.whole("Mistnost"),
                         a.whole("Stroj"),
                         a.whole("Stredisko"),
                         a.whole("Vykon"),
                         card_amount(price11),
                         card_amount(acc11),
                         card_amount(price11 - acc11),
                         card_amount(price3112),
                         card_amount(acc3112),
                         card_amount(price3112 - acc3112),
                         general_number(a.number("Ucetni_procento")),
                         card_amount(annual),
                         card_amount(a.number("Vstupni_cena_danova_11")),
                         card_amount(a.number("Povyseni")),
                         card_amount(a.number("Opravky_danove_11")),
                         a.whole("Danova_skupina"),
                         std::fabs(rate) <= 0.001 ? QString() : general_number(rate),
                         accelerated == 0 ? QString() : QString::number(accelerated),
                         card_amount(a.number("Rocni_danovy_odpis"))};
        for (int m = 1; m <= 12; ++m) row << card_amount(month_field(r, "odpis", m));
        row << card_amount(annual);
        for (int i = 1; i <= 12; ++i) row << r.text(QStringLiteral("radek%1").arg(i));
        rows->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("karty"), rows).add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    set_print_moment(sources, printed, year);
    sources.set(QStringLiteral("k_zacatku"), QStringLiteral("k 1.1.%1").arg(year))
        .set(QStringLiteral("k_konci"), QStringLiteral("k 31.12.%1").arg(year))
        .set(QStringLiteral("v_roce"), QStringLiteral("v roce %1").arg(year));
    return sources;
}

} // namespace morvel::assets

namespace morvel::assets {

QString asset_listing_template(AssetListing listing) {
    return listing == AssetListing::Placed ? QStringLiteral("ma_soupis_zarazenych.fr3") : QStringLiteral("ma_soupis_vyrazenych.fr3");
}

report::DataSources asset_listing_sources(store::Database& db, AssetListing listing, const ledger::FirmSetup& firm,
                                          int year) {
    const bool placed = listing == AssetListing::Placed;
    store::Query q = placed ? db.query(QStringLiteral("SELECT Daz.*, CAST(Inv_cislo AS INTEGER) AS moje FROM Daz "
                                                      "WHERE Rok_zarazeni = ? ORDER BY Mesic_zarazeni, moje, Inv_cislo"),
                                       {year})
                            : db.query(QStringLiteral("SELECT Daz.*, CAST(Inv_cislo AS INTEGER) AS moje FROM Daz "
                                                      "WHERE Mesic_vyrazeni <> 0 ORDER BY Mesic_vyrazeni, moje, Inv_cislo"));
    auto rows = std::make_shared<report::MemoryDataset>(q.columnNames());
    while (q.next()) rows->add_row(q.record().values());
    report::DataSources sources;
    sources.add(QStringLiteral("DAZ"), rows).add(QStringLiteral("Setup"), ledger::firm_print_dataset(firm));
    sources.set(QStringLiteral("roro"), year);
    return sources;
}

} // namespace morvel::assets
