/*
 * Turns animal movements into daily stocks and feed days by category and stable, and lays them out
 * as three printed reports: a summary for a month and the year to date, a yearly overview by
 * month, and the stocks of one month day by day. feed_day_tables reads the database into changes
 * per day, and feed_day_figures runs one such table forward into stocks and feed days. The sources
 * functions turn these into dataset rows, which the report functions address by dataset and field
 * name, so both sides must agree on the names. The category totals need the tables sorted by
 * category, as feed_day_tables returns them.
 */
#include "livestock/core/reports/feed_days.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "platform/store/record.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <QMap>
#include <algorithm>

namespace morvel::livestock {

namespace {

// Adds `pieces` to the day of `date`; a date before the year, or none, to the opening stock.
void feed_post(FeedDayTable& table, const DateValue& date, int pieces, int year) {
    if (date.isNull() || date.date().year() < year) {
        // Months and days count from 1, which leaves day 0 of January free to hold the opening
        // stock; feed_day_figures starts from it.
        table.moves[1][0] += pieces;
        return;
    }
    const QDate d = date.date();
    if (d.day() <= days_in_month(d.month(), year)) table.moves[size_t(d.month())][size_t(d.day())] += pieces;
}

// The name is trimmed and in capitals, the number as it is: category 7 starts with "7  -  ",
// whereas feed_stable_line pads stable 7 to "07  -  ".
QString feed_category_line(const LivestockCodeLists& lists, int category) {
    return QStringLiteral("%1  -  %2").arg(category).arg(lists.category_name(category).trimmed().toUpper());
}

QString feed_stable_line(const LivestockCodeLists& lists, int stable) {
    return QStringLiteral("%1  -  %2").arg(zero_pad(stable, 2), lists.stable_name(stable).trimmed().toUpper());
}

QString feed_average_text(long long feed_days, int days) { return format_grouped(feed_day_average(feed_days, days)); }

// Takes two lines of 5 mm from `y` down, so the page header must reach at least y + 10: the
// summary calls it at 38 in a header of 48, the other two at 33 in one of 44.
void feed_head_columns(report::ReportBuilder& b, double y) {
    b.text(QStringLiteral("k a t e g o r i e"), 0, y, 80, 5).bold().frame(report::FrameBottom);
    b.text(QStringLiteral("s  t  á  j"), 0, y + 5, 80, 5).bold().frame(report::FrameBottom);
}

} // namespace

// Sums January up to and including `month`; month 0 gives 0. The month is not clamped here, so it
// must lie within the array.
long long FeedDayFigures::feed_days_to(int month) const {
    long long sum = 0;
    for (int i = 1; i <= month; ++i) sum += feed_days[size_t(i)];
    return sum;
}

// Counts days of one stable only. The summary takes the largest such count within a category as
// the divisor of the category's average.
int FeedDayFigures::days_with_animals_to(int month) const {
    int sum = 0;
    for (int i = 1; i <= month; ++i) sum += days_with_animals[size_t(i)];
    return sum;
}

// The divisor is the number of days with animals, not of calendar days: 310 feed days on 10
// occupied days average 31, though the month has 31 days. No occupied days give 0 instead of a
// division by zero.
double feed_day_average(long long feed_days, int days) { return days == 0 ? 0 : double(feed_days) / days; }

// Builds one table per category and stable from two sources: group records, which carry a number
// of pieces, and item records, which stand for one animal each with an entry and perhaps a
// removal.
QList<FeedDayTable> feed_day_tables(store::Database& db, int year, int month, FeedDayScope scope) {
    // The map keeps its keys in order, so values() comes out by category and then stable. The
    // sources functions that total a category rely on its tables being neighbours.
    QMap<std::pair<int, int>, FeedDayTable> tables;
    // Creates the table at its first use, so calling it is enough to put a category and stable
    // into the reports.
    const auto table = [&](int category, int stable) -> FeedDayTable& {
        FeedDayTable& t = tables[{category, stable}];
        t.category = category;
        t.stable = stable;
        return t;
    };
    const bool booked = scope == FeedDayScope::BookedUpTo;
    // The placeholder and its bound month appear together or not at all. A group record with no
    // accounting month counts as month 0 and so passes the limit for any month from 0 up.
    store::Query groups = db.query(
        QStringLiteral("SELECT Kategorie, Staj, Datum_pohybu, Ksp FROM %1 WHERE Ksp <> 0%2")
            .arg(group_records_table, booked ? QStringLiteral(" AND COALESCE(mesic_zuctovani, 0) <= ?") : QString()),
        booked ? QVariantList{month} : QVariantList{});
    while (groups.next()) {
        const store::Record r = groups.record();
        feed_post(table(r.integer(QStringLiteral("Kategorie")), r.integer(QStringLiteral("Staj"))), r.date(QStringLiteral("Datum_pohybu")),
             r.integer(QStringLiteral("Ksp")), year);
    }
    store::Query items = db.query(QStringLiteral("SELECT Kategorie, Staj, Datum_zarazeni, mesic_zuctovani_zar, "
                                                 "Datum_vyrazeni, mesic_zuctovani_vyr FROM %1")
                                      .arg(item_records_table));
    while (items.next()) {
        const store::Record r = items.record();
        const int entered = r.integer(QStringLiteral("mesic_zuctovani_zar"));
        const int removed = r.integer(QStringLiteral("mesic_zuctovani_vyr"));
        const bool counts_in = !booked || entered <= month;
        // A removal counts only with an accounting month above 0, in either scope. With month 3
        // and the booked scope, an animal entered in 1 and removed in 5 gives only its +1 and so
        // stays in stock.
        const bool counts_out = removed > 0 && (!booked || removed <= month);
        // Must come before table() is called, otherwise an animal that adds nothing could leave an
        // empty table, and with it an empty row in the reports.
        if (!counts_in && !counts_out) continue;
        FeedDayTable& t = table(r.integer(QStringLiteral("Kategorie")), r.integer(QStringLiteral("Staj")));
        if (counts_in) feed_post(t, r.date(QStringLiteral("Datum_zarazeni")), 1, year);
        // An animal that both came and left before the year posts +1 and -1 to the opening stock,
        // which cancel out.
        if (counts_out) feed_post(t, r.date(QStringLiteral("Datum_vyrazeni")), -1, year);
    }
    return tables.values();
}

// Carries one running stock from the opening stock through the days up to `month`; the earlier
// months must be run through even when only the last is printed. Months after `month` are not
// filled in.
FeedDayFigures feed_day_figures(const FeedDayTable& table, int month, int year) {
    FeedDayFigures f;
    int stock = table.moves[1][0];
    for (int i = 1; i <= std::min(month, 12); ++i) {
        // Day 0 of a month holds the stock before its first day, that is, the closing stock of the
        // month before.
        f.stock[size_t(i)][0] = stock;
        for (int d = 1; d <= days_in_month(i, year); ++d) {
            stock += table.moves[size_t(i)][size_t(d)];
            f.stock[size_t(i)][size_t(d)] = stock;
            // The stock is taken after the day's changes, so the day of arrival is a feed day and
            // the day of removal is not. With 10 animals at the start and +2 on 3 January, January
            // has 2 × 10 + 29 × 12 = 368 feed days on 31 days with animals.
            f.feed_days[size_t(i)] += stock;
            if (stock != 0) ++f.days_with_animals[size_t(i)];
        }
    }
    return f;
}

// The plus sign is added by hand, while a minus comes from the number itself: 5 gives "+5", -3
// gives "-3", and 0 an empty text, so quiet days stay blank.
QString day_change_text(int change) {
    if (change == 0) return QString();
    return (change > 0 ? QStringLiteral("+") : QString()) + QString::number(change);
}

report::DataSources feed_days_summary_sources(const QList<FeedDayTable>& tables, const LivestockCodeLists& lists,
                                              int month, int year) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Kategorie", "KategorieNazev", "StajNazev", "KdMesic", "PrumerMesic", "KdRok", "PrumerRok",
                    "SumaKdMesic", "SumaPrumerMesic", "SumaKdRok", "SumaPrumerRok"});
    // Handles one category per round: i is its first table and j ends up just past its last. The
    // totals must be complete before the first row is written, hence the two inner loops. The
    // first table always matches itself, so j moves on and the loop ends.
    for (int i = 0; i < tables.size();) {
        int j = i;
        long long sum_month = 0, sum_year = 0;
        int most_month = 0, most_year = 0;
        std::vector<FeedDayFigures> figures;
        for (; j < tables.size() && tables[j].category == tables[i].category; ++j) {
            figures.push_back(feed_day_figures(tables[j], month, year));
            const FeedDayFigures& f = figures.back();
            sum_month += f.feed_days[size_t(month)];
            sum_year += f.feed_days_to(month);
            // The largest count is used, not the sum, because stables are occupied on the same
            // days. Stables with 310 and 155 feed days over 31 days each give 465 / 31 = 15, the
            // sum of their averages 10 and 5; dividing by 62 would halve it.
            most_month = std::max(most_month, f.days_with_animals[size_t(month)]);
            most_year = std::max(most_year, f.days_with_animals_to(month));
        }
        // The category's totals are repeated in each of its rows, because the group footer prints
        // them as fields of the dataset.
        for (int k = i; k < j; ++k) {
            const FeedDayFigures& f = figures[size_t(k - i)];
            rows->add_row({tables[k].category, feed_category_line(lists, tables[k].category), feed_stable_line(lists, tables[k].stable),
                           QString::number(f.feed_days[size_t(month)]),
                           feed_average_text(f.feed_days[size_t(month)], f.days_with_animals[size_t(month)]),
                           QString::number(f.feed_days_to(month)),
                           feed_average_text(f.feed_days_to(month), f.days_with_animals_to(month)), QString::number(sum_month),
                           feed_average_text(sum_month, most_month), QString::number(sum_year), feed_average_text(sum_year, most_year)});
        }
        i = j;
    }
    report::DataSources sources;
    sources.add(QStringLiteral("krmnedny"), std::move(rows));
    return sources;
}

report::Report feed_days_summary_report(const LivestockPrintHead& head, int month) {
    report::ReportBuilder b(QStringLiteral("TForm38"), QStringLiteral("statistika krmných dní"));
    const double w = 190;
    b.paper(herd_page(210, 297)).margins(10, 10, 10, 10).master(QStringLiteral("krmnedny"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.page_header(48);
    herd_report_head(b, head, w, QStringLiteral("STATISTIKA  KRMNÝCH  DNÍ  -  ") + month_name(month, head.year), QString());
    feed_head_columns(b, 38);
    b.text(month_name(month, head.year), 90, 33, 48, 5).center().bold().frame(report::FrameBottom);
    b.text(QStringLiteral("od počátku roku"), 142, 33, 48, 5).center().bold().frame(report::FrameBottom);
    // Two pairs of columns 24 mm wide, with a gap of 4 mm between the month (90 to 138) and the
    // year to date (142 to 190). Headings, detail and totals share these positions, so a change
    // here moves them together.
    const double columns[] = {90, 114, 142, 166};
    for (int i = 0; i < 4; ++i)
        b.text(i % 2 == 0 ? QStringLiteral("krmné dny") : QStringLiteral("průměr"), columns[i], 38, 24, 10).right().bold()
            .frame(report::FrameBottom);
    // The header has no height and prints nothing; it ties the group to the category so that the
    // footer can close it with the totals.
    b.group_header(0, QStringLiteral("Kategorie"), 0);
    b.detail(10);
    b.field(QStringLiteral("KategorieNazev"), 0, 0, 88, 5);
    b.field(QStringLiteral("StajNazev"), 0, 5, 88, 5);
    const char* fields[] = {"KdMesic", "PrumerMesic", "KdRok", "PrumerRok"};
    // At 2.5 mm the figures stand midway between the category line at 0 and the stable line at 5.
    for (int i = 0; i < 4; ++i) b.field(QString::fromLatin1(fields[i]), columns[i], 2.5, 23, 5).right();
    b.group_footer(0, 8);
    b.line(90, 0.5, w, 0.5);
    b.text(QStringLiteral("S  O  U  Č  E  T  :"), 0, 1.5, 88, 5).bold();
    const char* sums[] = {"SumaKdMesic", "SumaPrumerMesic", "SumaKdRok", "SumaPrumerRok"};
    for (int i = 0; i < 4; ++i) b.field(QString::fromLatin1(sums[i]), columns[i], 1.5, 23, 5).right().bold();
    b.summary(8);
    herd_report_end(b, w, 8);
    return b.build();
}

report::DataSources feed_days_yearly_sources(const QList<FeedDayTable>& tables, const LivestockCodeLists& lists,
                                             int month, int year) {
    // The order of the names must match the order in which the row is filled below: three leading
    // values, then feed days and average for each month in turn.
    QStringList names{"Indikace", "KategorieNazev", "StajNazev"};
    for (int i = 1; i <= 12; ++i) names << QStringLiteral("Kd%1").arg(i) << QStringLiteral("Prumer%1").arg(i);
    auto rows = std::make_shared<report::MemoryDataset>(names);
    for (const FeedDayTable& t : tables) {
        const FeedDayFigures f = feed_day_figures(t, month, year);
        // The first value joins category and stable into one group key: category 12 and stable 3
        // give 1203. Keys stay distinct as long as stable numbers are below 100.
        QVariantList row{t.category * 100 + t.stable, feed_category_line(lists, t.category), feed_stable_line(lists, t.stable)};
        for (int i = 1; i <= 12; ++i) {
            const double average = feed_day_average(f.feed_days[size_t(i)], f.days_with_animals[size_t(i)]);
            // All twelve months get a value, since the row needs its full set of columns; a month
            // whose average is 0 shows dots.
            row << int_or_dots(f.feed_days[size_t(i)]) << (average == 0 ? QStringLiteral("...   ") : format_grouped(average));
        }
        rows->add_row(row);
    }
    report::DataSources sources;
    sources.add(QStringLiteral("krmnedny"), std::move(rows));
    return sources;
}

report::Report feed_days_yearly_report(const LivestockPrintHead& head) {
    report::ReportBuilder b(QStringLiteral("TForm39"), QStringLiteral("statistika krmných dní roční"));
    // The width is landscape A4 less two margins of 10 mm. The label leaves 240 mm, so a month
    // gets 20 mm.
    const double w = 277, label = 37, column = (w - label) / 12;
    b.landscape().margins(10, 10, 10, 10).master(QStringLiteral("krmnedny"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    b.page_header(44);
    herd_report_head(b, head, w, QStringLiteral("STATISTIKA  KRMNÝCH  DNÍ  PODLE  MĚSÍCŮ"), QString());
    feed_head_columns(b, 33);
    static const char* const months[] = {"leden", "únor",  "březen", "duben", "květen", "červen", "červenec",
                                         "srpen", "září", "říjen", "listopad", "prosinec"};
    for (int i = 0; i < 12; ++i)
        b.text(QString::fromUtf8(months[i]), label + i * column, 38, column, 5).right().bold().frame(report::FrameBottom);
    b.group_header(0, QStringLiteral("Indikace"), 0);
    b.detail(21);
    b.field(QStringLiteral("KategorieNazev"), 0, 1, 150, 5).bold();
    b.field(QStringLiteral("StajNazev"), 0, 6, 150, 5);
    b.text(QStringLiteral("krmné dny:"), 0, 11, label, 4.5);
    b.text(QStringLiteral("průměr:"), 0, 15.5, label, 4.5);
    for (int i = 1; i <= 12; ++i) {
        // Months count from 1 in the field names but from 0 in the headings above, hence i - 1 to
        // land in the same column.
        b.field(QStringLiteral("Kd%1").arg(i), label + (i - 1) * column, 11, column - 0.5, 4.5).right();
        b.field(QStringLiteral("Prumer%1").arg(i), label + (i - 1) * column, 15.5, column - 0.5, 4.5).right();
    }
    b.summary(8);
    herd_report_end(b, w, 8);
    return b.build();
}

namespace {

// The three rows of one block of days: "den:", "změna:" and "stav:".
struct FeedDayBlock {
    QString days, changes, stocks;
};

// Each label is 6 characters and each day 7, the day number padded to 6 plus its full stop, so the
// three rows line up in a fixed pitch. A day without change still takes 7 blanks.
// daily_stock_report computes its rules from these widths, so both must change together.
FeedDayBlock feed_day_block(const std::array<int, 32>& changes, const std::array<int, 32>& stocks, int first, int last) {
    FeedDayBlock block{QStringLiteral("den:  "), QStringLiteral("změna:"), QStringLiteral("stav: ")};
    for (int d = first; d <= last; ++d) {
        block.days += QString::number(d).rightJustified(6) + QLatin1Char('.');
        block.changes += day_change_text(changes[size_t(d)]).rightJustified(7);
        block.stocks += QString::number(stocks[size_t(d)]).rightJustified(7);
    }
    return block;
}

} // namespace

report::DataSources daily_stock_sources(const QList<FeedDayTable>& tables, const LivestockCodeLists& lists, int month,
                                        int year) {
    // Names 16 columns: 4 leading ones, then Den1, Den2, Zmena1, Zmena2, Stav1 and Stav2, and the
    // same six again with the prefix Kat. The rows below must be filled in exactly this order.
    QStringList names{"Kategorie", "KategorieNazev", "StajNazev", "KategorieCelkem"};
    for (const char* prefix : {"", "Kat"})
        for (const char* row : {"Den", "Zmena", "Stav"})
            for (int block = 1; block <= 2; ++block)
                names << QStringLiteral("%1%2%3").arg(QLatin1String(prefix), QLatin1String(row)).arg(block);
    auto rows = std::make_shared<report::MemoryDataset>(names);
    const int last = days_in_month(month, year);
    for (int i = 0; i < tables.size();) {
        int j = i;
        std::array<int, 32> category_changes{}, category_stocks{};
        std::vector<std::pair<std::array<int, 32>, std::array<int, 32>>> stables;
        // Adds up changes and stocks day by day over the category's stables. Their arrays are
        // kept, because the rows can be written only once the category's blocks are known.
        for (; j < tables.size() && tables[j].category == tables[i].category; ++j) {
            const FeedDayFigures f = feed_day_figures(tables[j], month, year);
            std::array<int, 32> changes = tables[j].moves[size_t(month)];
            if (month == 1) changes[0] = 0;
            for (int d = 1; d <= 31; ++d) {
                category_changes[size_t(d)] += changes[size_t(d)];
                category_stocks[size_t(d)] += f.stock[size_t(month)][size_t(d)];
            }
            stables.emplace_back(changes, f.stock[size_t(month)]);
        }
        const FeedDayBlock c1 = feed_day_block(category_changes, category_stocks, 1, 15);
        // The second block runs from 16 to the end of the month, so it holds 13 to 16 days.
        const FeedDayBlock c2 = feed_day_block(category_changes, category_stocks, 16, last);
        for (int k = i; k < j; ++k) {
            const auto& [changes, stocks] = stables[size_t(k - i)];
            const FeedDayBlock b1 = feed_day_block(changes, stocks, 1, 15), b2 = feed_day_block(changes, stocks, 16, last);
            rows->add_row({tables[k].category, feed_category_line(lists, tables[k].category), feed_stable_line(lists, tables[k].stable),
                           QStringLiteral("C E L K E M   K A T E G O R I E   ") + feed_category_line(lists, tables[k].category),
                           b1.days, b2.days, b1.changes, b2.changes, b1.stocks, b2.stocks, c1.days, c2.days, c1.changes,
                           c2.changes, c1.stocks, c2.stocks});
        }
        i = j;
    }
    report::DataSources sources;
    sources.add(QStringLiteral("stavy"), std::move(rows));
    return sources;
}

report::Report daily_stock_report(const LivestockPrintHead& head, int month) {
    report::ReportBuilder b(QStringLiteral("TForm40"), QStringLiteral("denní stavy zvířat"));
    const double w = 277;
    b.landscape().margins(10, 10, 10, 10).master(QStringLiteral("stavy"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    b.page_header(44);
    herd_report_head(b, head, w, QStringLiteral("DENNÍ  STAVY  ZVÍŘAT - ") + month_name(month, head.year), QString());
    feed_head_columns(b, 33);
    b.text(QStringLiteral("s t a v y   z v í ř a t   p o d l e   j e d n o t l i v ý c h   d n í"), 85, 38, w - 85, 5)
        .bold().frame(report::FrameBottom);
    // The rules are as wide as the blocks' day rows (a character of the 7-point fixed font is
    // 0.6 em); February's second block, the shortest, takes the first block's width.
    const int last = days_in_month(month, head.year);
    // The character width in millimetres: 0.6 × 7 points is 4.2 points, about 1.48 mm. A block of
    // 15 days has 6 + 15 × 7 = 111 characters and is about 164 mm wide.
    const double pitch = 0.6 * 7 * 25.4 / 72;
    const double rules[] = {(6 + 15 * 7) * pitch, month == 2 ? (6 + 15 * 7) * pitch : (6 + (last - 15) * 7) * pitch};
    // Places both blocks of three rows from `top` down. The prefix chooses between the stable's
    // fields (empty) and the category's ("Kat").
    const auto blocks = [&b, w, &rules](const QString& prefix, double top) {
        for (int block = 1; block <= 2; ++block) {
            // A block takes 14 mm: three rows of 4 mm, the rule at 12.5 and a little space. Two
            // blocks from 12 mm down therefore end at 40, the height given to both the detail and
            // the group footer.
            const double y = top + (block - 1) * 14;
            int row = 0;
            for (const char* name : {"Den", "Zmena", "Stav"}) {
                b.field(QStringLiteral("%1%2%3").arg(prefix, QLatin1String(name)).arg(block), 0, y + row * 4, w, 4)
                    .size(7);
                ++row;
            }
            b.line(0, y + 12.5, rules[block - 1] + 1, y + 12.5);
        }
    };
    // The day columns line up only in a fixed pitch.
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), 7});
    b.group_header(0, QStringLiteral("Kategorie"), 0);
    b.detail(40);
    b.field(QStringLiteral("KategorieNazev"), 0, 1, 150, 5).bold();
    b.field(QStringLiteral("StajNazev"), 0, 6, 150, 5);
    blocks(QString(), 12);
    b.group_footer(0, 40);
    b.field(QStringLiteral("KategorieCelkem"), 0, 1, w, 5).bold();
    blocks(QStringLiteral("Kat"), 12);
    b.summary(8);
    herd_report_end(b, w, 8);
    return b.build();
}

} // namespace morvel::livestock
