/*
 * Prepares two prints of the herd's depreciation: a yearly plan by group and a tax list by animal.
 * read_herd_animals merges the item records of one animal into a HerdAnimal, and the two source
 * functions sort these, total them and fill datasets with ready text. The two report functions
 * only lay out the page. Layout and sources meet by name alone, so dataset, field and variable
 * names must agree on both sides. Both prints take the tax amount from listed_tax_depreciation and
 * their grouping from group_of.
 */
#include "livestock/core/prints/herd_depreciation_prints.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/posting/posting_prints.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace morvel::livestock {

namespace {

// A record entered by the first movement or removed by the second leaves the animal's entry or
// removal month untouched in gather, so a move between two records does not look like a new animal
// or a loss.
constexpr int move_in_movement = 48, move_out_movement = 98;
const QString entry_prefix = QStringLiteral("Datum původního zařazení do stáda: ");

// An amount of a print: dots for nothing, else "1 234,50".
QString herd_amount(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...") : format_grouped(x); }

// Width and height apply to a custom paper size; both prints are wider than they are high.
report::PageSetup herd_page(double width, double height) {
    report::PageSetup page;
    page.width = width;
    page.height = height;
    page.paper = report::PaperSize::Custom;
    return page;
}

// Merges one record into the animal and is called for its records in reading order. Monthly
// depreciation adds up over them, the opening accumulated amount comes from the first, and groups,
// percentages and prices are overwritten, so the last record decides them.
void gather(HerdAnimal& a, const store::Record& r, bool first_row) {
    if (r.integer(QStringLiteral("Pohyb_zar")) != move_in_movement)
        a.entry_month = r.integer(QStringLiteral("mesic_zuctovani_zar"));
    if (r.integer(QStringLiteral("Pohyb_vyr")) != move_out_movement)
        a.removal_month = r.integer(QStringLiteral("mesic_zuctovani_vyr"));
    a.accounting_group = r.integer(QStringLiteral("Ucetni_skupina"));
    a.tax_group = r.integer(QStringLiteral("Danova_skupina"));
    a.year_counter = r.integer(QStringLiteral("Ktery_rok"));
    a.accounting_percent = r.number(QStringLiteral("Ucetni_procento"));
    a.tax_percent = r.number(QStringLiteral("Danove_procento"));
    a.classification = r.text(QStringLiteral("Skp"));
    // Restarts from this record's own opening value and adds its twelve monthly increases: 20000
    // at the start and 1000 in April give 21000. The months below are added to what earlier
    // records left: 100 and 50 for March give 150.
    a.accounting_price = r.number(QStringLiteral("kcs_0"));
    for (int m = 1; m <= 12; ++m) {
        a.accounting_price += r.number(QStringLiteral("kcs_%1").arg(m));
        a.months[size_t(m - 1)] += r.number(QStringLiteral("odpis_%1").arg(m));
    }
    // Later records must not replace the amount the animal began the year with.
    if (first_row) a.accounting_accumulated = r.number(QStringLiteral("opravky_0"));
    a.tax_price = r.number(QStringLiteral("Vstupni_cena_danova_11")) + r.number(QStringLiteral("Povyseni"));
    a.tax_accumulated = r.number(QStringLiteral("Opravky_danove_11"));
    a.tax_annual = r.number(QStringLiteral("Rocni_danovy_odpis"));
    const QString line = r.text(QStringLiteral("Radek1"));
    // Takes the seven characters after the prefix. A record without the prefix leaves a date found
    // on an earlier one in place.
    if (line.startsWith(entry_prefix)) a.first_entry = line.mid(entry_prefix.size(), 7);
}

// The sort, the group breaks and the printed group number must use the same key, or a group would
// be split into several blocks.
int group_of(const HerdAnimal& a, bool by_tax_group) { return by_tax_group ? a.tax_group : a.accounting_group; }

// --- tax list ---

// The count and the six sums of one kind.
struct KindSums {
    int count = 0;
    std::array<double, 3> accounting{};  // input price, the year's depreciation, accumulated
    std::array<double, 3> tax{};
    void add(const std::array<double, 3>& a, const std::array<double, 3>& t) {
        ++count;
        for (size_t i = 0; i < 3; ++i) {
            accounting[i] += a[i];
            tax[i] += t[i];
        }
    }
};
using Kinds = std::array<KindSums, 4>;

// Both lists follow the numbers of herd_animal_kind, shifted by one: kind 1, there at the start of
// the year and still there, is at index 0.
const char* const kind_texts[] = {"BYL  A  JE", "NEBYL  A  JE", "BYL  A  NENÍ", "NEBYL  A  NENÍ"};
const char* const kind_titles[] = {"byly  a  jsou", "nebyly  a  jsou", "byly  a  nejsou", "nebyly  a  nejsou"};

// The order here is the order of cells in a row. The animal rows of herd_tax_list_sources and the
// rows of sum_row both add 23 cells in this sequence, so a new field has to go into all three
// places at the same position.
const QStringList tax_list_fields{"dan",    "ucet",   "inv",     "skp", "zar",   "vyr", "popis1", "sazba1",
                                  "u1",     "u2",     "u3",      "u4",  "druh",  "kategorie", "puvodni",
                                  "popis2", "sazba2", "d1",      "d2",  "d3",    "d4",  "soucet", "pocet"};

void put_values(QVariantList& row, const std::array<double, 3>& v) {
    for (double x : v) row << herd_amount(x);
    // The fourth cell is the remaining value, price less accumulated: 30000 and 12000 give 18000.
    // The year's depreciation in the middle is not subtracted, as the callers have already put it
    // into the accumulated amount.
    row << herd_amount(v[0] - v[2]);
}

QVariantList sum_row(const QString& caption, const QString& title, int count, const std::array<double, 3>& a,
                     const std::array<double, 3>& t) {
    // A sum row leaves the animal's own cells empty and puts the kind's title where an animal row
    // has its category.
    QVariantList row{QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("hodnoty účetní:"),
                     QString()};
    put_values(row, a);
    row << QString() << title << QString() << QStringLiteral("hodnoty daňové:") << QString();
    put_values(row, t);
    row << caption << QStringLiteral("počet  položek:  %1").arg(count);
    return row;
}

// The block that closes a group or the list: each kind's pair of lines, then their total.
void add_sum_block(report::MemoryDataset& rows, const Kinds& kinds, const QString& caption) {
    std::array<double, 3> a{}, t{};
    int count = 0;
    // All four kinds are printed, also those with a count of 0, so a block has five rows with the
    // total. The caption stands on the first row only.
    for (size_t k = 0; k < 4; ++k) {
        const KindSums& s = kinds[k];
        rows.add_row(sum_row(k == 0 ? caption : QString(), QString::fromUtf8(kind_titles[k]), s.count, s.accounting, s.tax));
        for (size_t i = 0; i < 3; ++i) {
            a[i] += s.accounting[i];
            t[i] += s.tax[i];
        }
        count += s.count;
    }
    rows.add_row(sum_row(QStringLiteral("C E L K E M :"), QString(), count, a, t));
}

QString month_or_dots(int month) { return month == 0 ? QStringLiteral("..") : QString::number(month); }

} // namespace

// The start value must be 0.0: with a plain 0 std::accumulate would sum in int and cut off the
// decimals at each step.
double HerdAnimal::year_depreciation() const { return std::accumulate(months.begin(), months.end(), 0.0); }

LimitsFault tax_list_limits_fault(const TaxListLimits& l) {
    // The first fault found is returned, so the user sees one at a time. Months are tested one by
    // one before their interval, so 13 to 5 is reported as a wrong month, not as a wrong interval.
    // Month 0 passes, being what a record without a removal month counts as in read_herd_animals.
    if (l.category_from > l.category_to) return {QStringLiteral("Zadali jste chybný interval u kategorie."), 1};
    if (l.movement_from > l.movement_to) return {QStringLiteral("Zadali jste chybný interval u pohybů vyřazení."), 3};
    if (l.month_from > 12) return {QStringLiteral("Zadali jste chybný měsíc vyřazení."), 5};
    if (l.month_to > 12) return {QStringLiteral("Zadali jste chybný měsíc vyřazení."), 6};
    if (l.month_from > l.month_to) return {QStringLiteral("Zadali jste chybný interval pro období vyřazení."), 5};
    return {};
}

QString tax_list_limits_text(const TaxListLimits& l) {
    // Default limits stand for "no limit". read_herd_animals leaves out its conditions by the same
    // comparison, so the printed text names the limits the query really used.
    const TaxListLimits none;
    QStringList parts;
    const auto part = [&parts](const char* what, int from, int to) {
        parts << QStringLiteral("%1  %2  -  %3").arg(QString::fromUtf8(what)).arg(from).arg(to);
    };
    if (l.category_from != none.category_from || l.category_to != none.category_to)
        part("kategorie", l.category_from, l.category_to);
    if (l.movement_from != none.movement_from || l.movement_to != none.movement_to)
        part("pohyb vyřazení", l.movement_from, l.movement_to);
    if (l.month_from != none.month_from || l.month_to != none.month_to) part("měsíc vyřazení", l.month_from, l.month_to);
    return parts.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ: ") + parts.join(QStringLiteral("     "));
}

std::vector<HerdAnimal> read_herd_animals(store::Database& db, const LivestockCodeLists& lists, const TaxListLimits& l) {
    const TaxListLimits none;
    QStringList conditions;
    QVariantList values;
    const auto limit = [&](const char* column, int from, int to, int no_from, int no_to) {
        // An interval equal to the default adds no condition. Otherwise the condition and its two
        // values are added together, which keeps the placeholders and the bound values in step.
        if (from == no_from && to == no_to) return;
        conditions << QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(QLatin1String(column));
        values << from << to;
    };
    limit("Kategorie", l.category_from, l.category_to, none.category_from, none.category_to);
    // A comparison with NULL is never true in SQL, so without COALESCE an animal not yet removed
    // would drop out even of an interval that starts at 0.
    limit("COALESCE(Pohyb_vyr, 0)", l.movement_from, l.movement_to, none.movement_from, none.movement_to);
    limit("COALESCE(mesic_zuctovani_vyr, 0)", l.month_from, l.month_to, none.month_from, none.month_to);
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The order is needed for merging: records of one number and category must be neighbours,
    // since each is compared with the last animal only. The counter then fixes which record is
    // first and which is last for gather.
    store::Query q = db.query(QStringLiteral("SELECT * FROM Zvi_pol%1 ORDER BY Inv_cislo, Kategorie, Pocitadlo").arg(where),
                              values);
    std::vector<HerdAnimal> animals;
    while (q.next()) {
        const store::Record r = q.record();
        const int category = r.integer(QStringLiteral("Kategorie"));
        if (lists.record_kind(category) != ItemRecordsWithAssets) continue;
        const double number = r.number(QStringLiteral("Inv_cislo"));
        // Inventory numbers are doubles, hence the tolerance. The same number in another category
        // starts a separate animal.
        const bool same = !animals.empty() && animals.back().category == category &&
                          std::fabs(animals.back().inventory_number - number) <= 0.001;
        if (!same) {
            animals.emplace_back();
            animals.back().inventory_number = number;
            animals.back().category = category;
        }
        // The flag is true just when the animal was added above, which marks its first record.
        gather(animals.back(), r, !same);
    }
    return animals;
}

// Month 0 means that the event did not happen this year. Entry 3 without removal is kind 2,
// removal 9 without entry is kind 3, both together are kind 4. The result is 1 to 4, and callers
// subtract 1 to use it as an index.
int herd_animal_kind(const HerdAnimal& a) {
    if (a.removal_month == 0) return a.entry_month == 0 ? 1 : 2;
    return a.entry_month == 0 ? 3 : 4;
}

double listed_tax_depreciation(const HerdAnimal& a) {
    // The full annual amount holds for animals still present and for those outside the tax groups.
    // A removed animal gets half of it, or nothing if it also entered this year: 6000 becomes 3000
    // or 0.
    if (a.tax_group == 0 || a.removal_month == 0) return a.tax_annual;
    return a.entry_month != 0 ? 0 : a.tax_annual / 2;
}

QString herd_tax_percent_text(double percent, int group, int year_counter) {
    // With no percentage, group 2 in its third year prints as "2/3", and "nesled." appears when
    // either number is missing. A percentage of 8.5 prints as an amount, 99 as "D=U", and other
    // values from 50 up as question marks.
    if (std::fabs(percent) < 0.01)
        return group != 0 && year_counter != 0 ? QStringLiteral("%1/%2").arg(group).arg(year_counter)
                                               : QStringLiteral("nesled.");
    if (percent < 50) return herd_amount(percent);
    if (std::fabs(percent - 99) < 0.01) return QStringLiteral("D=U");
    return QStringLiteral("???");
}

// --- the depreciation plan ---

report::Report herd_depreciation_plan_report(const LivestockPrintHead& head, bool by_tax_group) {
    const double width = 440;
    report::ReportBuilder b(QStringLiteral("TForm56"), QStringLiteral("plán odpisů - zvířata"));
    b.paper(herd_page(460, 305)).master(QStringLiteral("skupiny"));
    // The grand totals are variables, not dataset rows. herd_depreciation_plan_sources sets the
    // same fifteen names.
    for (int i = 1; i <= 15; ++i) b.variable(QStringLiteral("celkem%1").arg(i));
    b.page_header(46);
    add_livestock_print_head(b, head,
                             QStringLiteral("PŘEHLED  ODPISŮ  ZA  ROK %1  -  ODPISOVÝ  PLÁN").arg(head.year), width,
                             by_tax_group ? QStringLiteral("podle  daňových  odpisových  skupin")
                                          : QStringLiteral("podle  účetních  skupin"));
    const double y = 35;
    b.text(by_tax_group ? QStringLiteral("daňová") : QStringLiteral("účetní"), 0, y, 18, 4.5);
    b.text(QStringLiteral("skupina"), 0, y + 4.5, 18, 4.5);
    const char* const months[] = {"leden", "únor",  "březen", "duben",    "květen",   "červen", "červenec",
                                  "srpen", "září",  "říjen",  "listopad", "prosinec", "celkem"};
    // Columns are 28 apart and 27 wide, and the headings, detail fields and totals share this
    // formula. The last of the fifteen ends at 439, just inside the width of 440.
    for (int i = 0; i < 13; ++i) b.text(QString::fromUtf8(months[i]), 20 + 28 * i, y + 4.5, 27, 4.5).right();
    b.text(QStringLiteral("daňové"), 20 + 28 * 13, y, 27, 4.5).right();
    b.text(QStringLiteral("odpisy"), 20 + 28 * 13, y + 4.5, 27, 4.5).right();
    b.text(QStringLiteral("rozdíl"), 20 + 28 * 14, y, 27, 4.5).right();
    // Starts 8 further left and is 8 wider than its column, so the longer text still ends at the
    // same right edge.
    b.text(QStringLiteral("účetní - daňové"), 20 + 28 * 14 - 8, y + 4.5, 35, 4.5).right();
    b.line(0, y + 10, width, y + 10);
    b.detail(5);
    b.field(QStringLiteral("skupina"), 0, 0.25, 18, 4.5);
    for (int i = 1; i <= 15; ++i) b.field(QStringLiteral("s%1").arg(i), 20 + 28 * (i - 1), 0.25, 27, 4.5).right();
    b.summary(18);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("CEL-"), 0, 1, 18, 4.5).bold();
    b.text(QStringLiteral("KEM :"), 0, 5.5, 18, 4.5).bold();
    for (int i = 1; i <= 15; ++i) b.field(QStringLiteral("celkem%1").arg(i), 20 + 28 * (i - 1), 1, 27, 4.5).right().bold();
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 12, width, 5).center();
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), width - 60, 1, 60, 5).right();
    return b.build();
}

report::DataSources herd_depreciation_plan_sources(const std::vector<HerdAnimal>& animals, bool by_tax_group) {
    std::vector<const HerdAnimal*> sorted;
    for (const HerdAnimal& a : animals) sorted.push_back(&a);
    // Sorts pointers, so the animals are neither copied nor reordered. Being stable, the sort
    // keeps the reading order within a group.
    std::stable_sort(sorted.begin(), sorted.end(), [by_tax_group](const HerdAnimal* x, const HerdAnimal* y) {
        return group_of(*x, by_tax_group) < group_of(*y, by_tax_group);
    });
    QStringList fields{"skupina"};
    for (int i = 1; i <= 15; ++i) fields << QStringLiteral("s%1").arg(i);
    auto rows = std::make_shared<report::MemoryDataset>(fields);
    // Places 0 to 11 are the months, 12 the accounting total, 13 the tax depreciation and 14 the
    // difference. Only the months and place 13 are summed along the way.
    std::array<double, 15> whole{}, part{};
    // Works on a copy and computes both derived places afresh. Months adding up to 12000 with 9000
    // of tax depreciation give 12000, 9000 and 3000 in the last three columns.
    const auto closed = [](std::array<double, 15> s) {
        s[12] = std::accumulate(s.begin(), s.begin() + 12, 0.0);
        s[14] = s[12] - s[13];
        return s;
    };
    for (size_t i = 0; i < sorted.size(); ++i) {
        const HerdAnimal& a = *sorted[i];
        for (size_t m = 0; m < 12; ++m) part[m] += a.months[m];
        part[13] += listed_tax_depreciation(a);
        // The end of the list is tested first, so the next element is not read past the last
        // animal.
        const bool last_of_group = i + 1 == sorted.size() || group_of(*sorted[i + 1], by_tax_group) != group_of(a, by_tax_group);
        if (!last_of_group) continue;
        const std::array<double, 15> s = closed(part);
        QVariantList row{group_of(a, by_tax_group)};
        for (double x : s) row << herd_amount(x);
        rows->add_row(row);
        for (size_t k = 0; k < 15; ++k) whole[k] += part[k];
        part = {};
    }
    report::DataSources sources;
    sources.add(QStringLiteral("skupiny"), std::move(rows));
    const std::array<double, 15> total = closed(whole);
    // Set for an empty list too; the totals then print as dots.
    for (int i = 1; i <= 15; ++i) sources.set(QStringLiteral("celkem%1").arg(i), herd_amount(total[size_t(i - 1)]));
    return sources;
}

// --- the annual tax depreciation list ---

report::Report herd_tax_list_report(const LivestockPrintHead& head, bool by_tax_group, const QString& limits_text) {
    const double width = 310;
    report::ReportBuilder b(QStringLiteral("TForm52"), QStringLiteral("soupis daňových odpisů"));
    b.paper(herd_page(330, 305)).master(QStringLiteral("radky"));
    b.page_header(58);
    add_livestock_print_head(b, head, QStringLiteral("SOUPIS  DAŇOVÝCH  ODPISŮ  ZVÍŘAT  k  31.12.%1").arg(head.year), width,
                             by_tax_group ? QStringLiteral("( tříděno daňovou skupinou )")
                                          : QStringLiteral("( tříděno účetní skupinou )"));
    b.text(limits_text, 0, 33, width, 5).center();
    const double y = 42;
    struct Heading {
        const char* top;
        const char* bottom;
        double x, w;
    };
    const Heading headings[] = {{"daňová", "skupina", 0, 14},    {"účetní", "skupina", 15, 14},
                                {"inventární", "číslo", 30, 28}, {"S K P", "", 59, 18},
                                {"m ě s í c", "zař.   vyř.", 78, 20}, {"% odpisů", "skup/rok", 129, 17},
                                {"vstupní cena", "", 147, 30},   {"roční odpis", "", 178, 30},
                                {"oprávky", "", 209, 30},        {"zůst.hodnota", "", 240, 30}};
    for (const Heading& h : headings) {
        b.text(QString::fromUtf8(h.top), h.x, y, h.w, 4.5);
        // Alignment applies to the text just added, so it is set for the upper and the lower line
        // separately. From x 129 on, the columns hold numbers and are aligned right like their
        // fields.
        if (h.x >= 129) b.right();
        b.text(QString::fromUtf8(h.bottom), h.x, y + 4.5, h.w, 4.5);
        if (h.x >= 129) b.right();
    }
    b.text(QStringLiteral("(hodnota  odpovídá  stavu  k 31.12.%1, event. ke dni vyřazení)").arg(head.year), 147, y + 9, 123,
           4.5)
        .center()
        .size(7);
    b.line(0, y + 14, width, y + 14);
    // Room for two lines of 4.5: accounting values above, tax values below.
    b.detail(9.5);
    struct Placed {
        const char* field;
        double x, y, w;
        bool right;
    };
    // The last two fields lie over the first six, from "dan" to "vyr". They do not collide,
    // because an animal row leaves "soucet" and "pocet" empty and a sum row leaves those six
    // empty.
    const Placed placed[] = {
        {"dan", 0, 0, 14, true},          {"ucet", 15, 0, 14, true},      {"inv", 30, 0, 28, false},
        {"skp", 59, 0, 18, false},        {"zar", 78, 0, 9, true},        {"vyr", 88, 0, 9, true},
        {"popis1", 99, 0, 29, false},     {"sazba1", 129, 0, 17, true},   {"u1", 147, 0, 30, true},
        {"u2", 178, 0, 30, true},         {"u3", 209, 0, 30, true},       {"u4", 240, 0, 30, true},
        {"druh", 271, 0, 39, false},      {"kategorie", 30, 4.5, 48, false}, {"puvodni", 79, 4.5, 19, false},
        {"popis2", 99, 4.5, 29, false},   {"sazba2", 129, 4.5, 17, true}, {"d1", 147, 4.5, 30, true},
        {"d2", 178, 4.5, 30, true},       {"d3", 209, 4.5, 30, true},     {"d4", 240, 4.5, 30, true},
        {"soucet", 0, 0, 60, false},      {"pocet", 61, 0, 37, false},
    };
    for (const Placed& p : placed) {
        b.field(QLatin1String(p.field), p.x, p.y, p.w, 4.5);
        if (p.right) b.right();
        if (QLatin1String(p.field) == QLatin1String("soucet")) b.bold();
    }
    add_livestock_print_end(b, width, QStringLiteral("Konec stránky: "));
    return b.build();
}

report::DataSources herd_tax_list_sources(store::Database& db, const std::vector<HerdAnimal>& animals,
                                          const LivestockCodeLists& lists, bool by_tax_group) {
    std::vector<const HerdAnimal*> sorted;
    for (const HerdAnimal& a : animals) sorted.push_back(&a);
    // Kind and number matter only within a group. The group must come first, since the sum blocks
    // below are closed when it changes.
    std::stable_sort(sorted.begin(), sorted.end(), [by_tax_group](const HerdAnimal* x, const HerdAnimal* y) {
        const int gx = group_of(*x, by_tax_group), gy = group_of(*y, by_tax_group);
        if (gx != gy) return gx < gy;
        const int kx = herd_animal_kind(*x), ky = herd_animal_kind(*y);
        if (kx != ky) return kx < ky;
        return x->inventory_number < y->inventory_number;
    });
    const QString group_caption =
        by_tax_group ? QStringLiteral("Součet za daňovou skupinu:") : QStringLiteral("Součet za účetní skupinu:");
    auto rows = std::make_shared<report::MemoryDataset>(tax_list_fields);
    Kinds group{}, whole{};
    for (size_t i = 0; i < sorted.size(); ++i) {
        const HerdAnimal& a = *sorted[i];
        const int kind = herd_animal_kind(a);
        const double year = a.year_depreciation();
        // The accumulated amount is the opening one plus this year's: 10000 and 5000 give 15000,
        // which leaves 15000 of a price of 30000.
        const std::array<double, 3> accounting{a.accounting_price, year, a.accounting_accumulated + year};
        const double listed = listed_tax_depreciation(a);
        double tax_year = listed;
        // Outside the tax groups the year's amount is what all rows of the number hold.
        if (a.tax_group == 0)
            tax_year = db.scalar(QStringLiteral("SELECT COALESCE(SUM(Rocni_danovy_odpis), 0) FROM Zvi_pol WHERE Inv_cislo = ?"),
                                 {a.inventory_number})
                           .toDouble();
        const std::array<double, 3> tax{a.tax_price, tax_year, a.tax_accumulated + listed};
        group[size_t(kind - 1)].add(accounting, tax);
        whole[size_t(kind - 1)].add(accounting, tax);
        QVariantList row{a.tax_group, a.accounting_group, general_number_text(a.inventory_number), a.classification,
                         month_or_dots(a.entry_month), month_or_dots(a.removal_month), QStringLiteral("hodnoty účetní:"),
                         herd_amount(a.accounting_percent)};
        put_values(row, accounting);
        // The cut to 35 characters applies to the whole text, category number and dash included,
        // not just to the name.
        row << QString::fromUtf8(kind_texts[kind - 1])
            << QStringLiteral("%1 - %2").arg(a.category).arg(lists.category_name(a.category).trimmed()).left(35) << a.first_entry
            << QStringLiteral("hodnoty daňové:") << herd_tax_percent_text(a.tax_percent, a.tax_group, a.year_counter);
        put_values(row, tax);
        row << QString() << QString();
        rows->add_row(row);
        const bool last_of_group = i + 1 == sorted.size() || group_of(*sorted[i + 1], by_tax_group) != group_of(a, by_tax_group);
        if (last_of_group) {
            add_sum_block(*rows, group, group_caption);
            group = {};
        }
    }
    // Written even when there are no animals, so an empty list still prints its block of zero
    // counts.
    add_sum_block(*rows, whole, QStringLiteral("C E L K O V Ý   S O U Č E T :"));
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), std::move(rows));
    return sources;
}

} // namespace morvel::livestock
