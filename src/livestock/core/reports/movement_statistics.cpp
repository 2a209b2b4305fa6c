#include "livestock/core/reports/movement_statistics.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/posting/posting_prints.h"
#include "livestock/core/reports/herd_stock.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_values.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "platform/store/record.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <cmath>

namespace morvel::livestock {

namespace {

bool statistics_outside(double x) { return std::fabs(x) > 0.001; }

QString statistics_dots(double x) { return statistics_outside(x) ? general_number_text(x) : QStringLiteral(".."); }

} // namespace

StatisticsPeriod statistics_period(const QString& from, const QString& to, const QString& stable_from,
                                   const QString& stable_to) {
    StatisticsPeriod p;
    if (!from.trimmed().isEmpty()) p.from = from.trimmed().toInt();
    if (!to.trimmed().isEmpty()) p.to = to.trimmed().toInt();
    if (!stable_from.trimmed().isEmpty()) p.stable_from = stable_from.trimmed().toInt();
    if (!stable_to.trimmed().isEmpty()) p.stable_to = stable_to.trimmed().toInt();
    if (p.to < p.from || p.from < 1 || p.to > 12) p.fault = QStringLiteral("Nestandardní zadání měsíce.");
    return p;
}

bool StatisticsValues::any() const {
    return period_pieces != 0 || year_pieces != 0 || statistics_outside(period_kg) || statistics_outside(year_kg) || statistics_outside(period_crowns) ||
           statistics_outside(year_crowns);
}

StatisticsValues& StatisticsValues::operator+=(const StatisticsValues& o) {
    period_pieces += o.period_pieces;
    period_kg += o.period_kg;
    period_crowns += o.period_crowns;
    year_pieces += o.year_pieces;
    year_kg += o.year_kg;
    year_crowns += o.year_crowns;
    return *this;
}

QList<StatisticsLine> movement_statistics(store::Database& db, const LivestockCodeLists& lists,
                                          const StatisticsPeriod& p, int gain_movement, int increase_movement) {
    QMap<std::pair<int, int>, StatisticsValues> lines;  // (category × 10, movement)
    const auto add = [&](int category, int movement, const StatisticsValues& v) {
        if (v.any()) lines[{category * 10, movement}] += v;
    };
    const auto both = [](bool in_period, int pieces, double kg, double crowns) {
        StatisticsValues v;
        v.year_pieces = pieces;
        v.year_kg = kg;
        v.year_crowns = crowns;
        if (in_period) {
            v.period_pieces = pieces;
            v.period_kg = kg;
            v.period_crowns = crowns;
        }
        return v;
    };
    const QVariantList stables{p.stable_from, p.stable_to};

    // The opening stock at 1 January into the year's columns, at the period's start into the period's.
    for (const bool year : {true, false}) {
        const int m = year ? 0 : p.from - 1;
        const auto opening = [&](int pieces, double kg, double crowns) {
            StatisticsValues v;
            (year ? v.year_pieces : v.period_pieces) = pieces;
            (year ? v.year_kg : v.period_kg) = kg;
            (year ? v.year_crowns : v.period_crowns) = crowns;
            return v;
        };
        store::Query g = db.query(QStringLiteral("SELECT Kategorie, SUM(Ksp), SUM(Kgp), SUM(Kcsp) FROM %1 WHERE Staj >= ? "
                                                 "AND Staj <= ? AND (mesic_zuctovani IS NULL OR mesic_zuctovani <= ?) "
                                                 "GROUP BY Kategorie")
                                      .arg(group_records_table),
                                  stables + QVariantList{m});
        while (g.next()) add(g.value(0).toInt(), 0, opening(g.value(1).toInt(), g.value(2).toDouble(), g.value(3).toDouble()));
        store::Query i = db.query(
            QStringLiteral("SELECT Kategorie, COUNT(*), SUM(%1), SUM(%2) FROM %3 WHERE Staj >= ? AND Staj <= ? "
                           "AND (mesic_zuctovani_zar IS NULL OR mesic_zuctovani_zar <= ?) "
                           "AND (mesic_zuctovani_vyr IS NULL OR mesic_zuctovani_vyr = 0 OR mesic_zuctovani_vyr > ?) "
                           "GROUP BY Kategorie")
                .arg(animal_kg_sum(m), animal_value_sum(m, true, true), item_records_table),
            stables + QVariantList{m, m});
        while (i.next()) add(i.value(0).toInt(), 0, opening(i.value(1).toInt(), i.value(2).toDouble(), i.value(3).toDouble()));
    }

    store::Query g = db.query(QStringLiteral("SELECT Kategorie, Pohyb, mesic_zuctovani, Ksp, Kgp, Kcsp FROM %1 WHERE Staj >= ? "
                                             "AND Staj <= ? AND mesic_zuctovani >= 1 AND mesic_zuctovani <= ?")
                                  .arg(group_records_table),
                              stables + QVariantList{p.to});
    while (g.next())
        add(g.value(0).toInt(), g.value(1).toInt(),
            both(g.value(2).toInt() >= p.from, g.value(3).toInt(), g.value(4).toDouble(), g.value(5).toDouble()));

    // Only the columns read, by position: a record of each whole row would name every column.
    store::Query items = db.query(
        QStringLiteral("SELECT Kategorie, mesic_zuctovani_zar, Pohyb_zar, mesic_zuctovani_vyr, Pohyb_vyr, %2 FROM %1 "
                       "WHERE Staj >= ? AND Staj <= ?")
            .arg(item_records_table, animal_value_columns(12)),
        stables);
    constexpr int values = 5;  // where animal_value_columns begins: kg_0, koruny_0, kcs_0, opravky_0, then six a month
    const auto month_column = [](int month, int k) { return values + 4 + 6 * (month - 1) + k; };
    while (items.next()) {
        const auto number = [&items](int c) { return items.value(c).toDouble(); };
        const int category = items.value(0).toInt();
        const int kind = lists.record_kind(category);
        const int in = items.value(1).toInt();
        if (in >= 1 && in <= p.to)
            add(category, items.value(2).toInt(),
                both(in >= p.from, 1, number(values), number(kind == ItemRecords ? values + 1 : values + 2)));
        const int out = items.value(3).toInt();
        if (out >= 1 && out <= p.to) {
            const AnimalValues at = animal_values(items, values, out);
            add(category, items.value(4).toInt(), both(out >= p.from, -1, -at.kg, -(at.crowns + at.asset_value)));
        }
        StatisticsValues gains, increases;
        for (int i = 1; i <= p.to; ++i) {
            const bool in_period = i >= p.from;
            if (kind == ItemRecords) {
                gains += both(in_period, 0, number(month_column(i, 0)) + number(month_column(i, 1)),
                              number(month_column(i, 2)) + number(month_column(i, 3)));
            } else if (kind == ItemRecordsWithAssets) {
                increases += both(in_period, 0, 0, number(month_column(i, 4)));
            }
        }
        add(category, gain_movement, gains);
        add(category, increase_movement, increases);
    }

    // Each group's totals follow its categories: group × 1000 + 999 sorts after group × 1000 + 10 × category.
    QMap<std::pair<int, int>, StatisticsValues> totals;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) totals[{it.key().first / 1000, it.key().second}] += it.value();
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) lines[{it.key().first * 1000 + 999, it.key().second}] = it.value();
    QList<StatisticsLine> out;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        out << StatisticsLine{it.key().first / 1000, it.key().first, it.key().second, it.value()};
    return out;
}

report::DataSources movement_statistics_sources(const QList<StatisticsLine>& lines, const LivestockCodeLists& lists) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Skupina", "Kategorie", "SkupinaNazev", "Sekce", "Pohyb", "KusyObd", "KgObd", "KcsObd", "KusyRok",
                    "KgRok", "KcsRok", "SKusyObd", "SKgObd", "SKcsObd", "SKusyRok", "SKgRok", "SKcsRok"});
    QMap<int, StatisticsValues> sections;
    for (const StatisticsLine& l : lines) sections[l.key] += l.values;
    for (const StatisticsLine& l : lines) {
        const QString group = lists.category_name(l.group * 100).trimmed().toUpper();
        const QString section = l.group_total()
                                    ? QStringLiteral("SOUČET ZA SKUPINU ") + group
                                    : QStringLiteral("%1 - %2").arg(l.category()).arg(
                                          lists.category_name(l.category()).trimmed().toUpper());
        const StatisticsValues& v = l.values;
        const StatisticsValues& s = sections[l.key];
        rows->add_row({l.group, l.key, group, section,
                       l.movement == 0 ? QStringLiteral("Počáteční stav") : lists.movement_name(l.movement).trimmed(),
                       statistics_dots(v.period_pieces), statistics_dots(v.period_kg), format_grouped(v.period_crowns),
                       statistics_dots(v.year_pieces), statistics_dots(v.year_kg), format_grouped(v.year_crowns),
                       statistics_dots(s.period_pieces), statistics_dots(s.period_kg), format_grouped(s.period_crowns),
                       statistics_dots(s.year_pieces), statistics_dots(s.year_kg), format_grouped(s.year_crowns)});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("statistika"), std::move(rows));
    return sources;
}

report::Report movement_statistics_report(const LivestockPrintHead& head, const StatisticsPeriod& period) {
    report::ReportBuilder b(QStringLiteral("TForm24"), QStringLiteral("statistika pohybů"));
    const double w = 277;
    b.landscape().margins(10, 10, 10, 10).master(QStringLiteral("statistika"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    const QString months = period.from == period.to
                               ? month_name(period.from, head.year)
                               : QStringLiteral("%1  až  %2")
                                     .arg(month_name(period.from, head.year).section(QLatin1Char(' '), 0, 0),
                                          month_name(period.to, head.year));
    b.page_header(46);
    herd_report_head(b, head, w, QStringLiteral("STATISTIKA  POHYBŮ  ZVÍŘAT  -  ") + months,
                     period.stables_limited()
                         ? QStringLiteral("OMEZENÍ: stáj: %1 - %2").arg(period.stable_from).arg(period.stable_to)
                         : QStringLiteral("bez omezení"));
    const double x[] = {95, 115, 140, 187, 207, 232};
    const double widths[] = {20, 25, 37, 20, 25, 37};
    b.text(QStringLiteral("pohyby za sledované období"), 95, 34, 82, 5).center().bold().frame(report::FrameBottom);
    b.text(QStringLiteral("pohyby od počátku roku"), 187, 34, 82, 5).center().bold().frame(report::FrameBottom);
    b.text(QStringLiteral("p o h y b"), 0, 40, 90, 5).bold().frame(report::FrameBottom);
    for (int i = 0; i < 6; ++i)
        b.text(i % 3 == 0 ? QStringLiteral("kusy") : i % 3 == 1 ? QStringLiteral("kg") : QStringLiteral("celkem"), x[i], 40,
               widths[i], 5).right().bold().frame(report::FrameBottom);
    b.group_header(0, QStringLiteral("Skupina"), 7);
    b.field(QStringLiteral("SkupinaNazev"), 0, 1, 90, 5).bold();
    b.field(QStringLiteral("SkupinaNazev"), 95, 1, 82, 5).bold().center();
    b.field(QStringLiteral("SkupinaNazev"), 187, 1, 82, 5).bold().right();
    b.group_header(1, QStringLiteral("Kategorie"), 6);
    b.field(QStringLiteral("Sekce"), 0, 1, 150, 5).bold();
    b.detail(4.5);
    b.field(QStringLiteral("Pohyb"), 4, 0, 88, 4.5);
    const char* fields[] = {"KusyObd", "KgObd", "KcsObd", "KusyRok", "KgRok", "KcsRok"};
    for (int i = 0; i < 6; ++i) b.field(QString::fromLatin1(fields[i]), x[i], 0, widths[i] - 1, 4.5).right();
    b.group_footer(1, 7);
    b.line(95, 0.5, w, 0.5);
    b.text(QStringLiteral("Stav na konci období:"), 4, 1.5, 88, 4.5).bold();
    const char* sums[] = {"SKusyObd", "SKgObd", "SKcsObd", "SKusyRok", "SKgRok", "SKcsRok"};
    for (int i = 0; i < 6; ++i) b.field(QString::fromLatin1(sums[i]), x[i], 1.5, widths[i] - 1, 4.5).right().bold();
    b.group_footer(0, 6);
    b.text(QStringLiteral("součet za skupinu"), 0, 1, 90, 4.5).italic();
    b.summary(8);
    herd_report_end(b, w, 8);
    return b.build();
}

} // namespace morvel::livestock
