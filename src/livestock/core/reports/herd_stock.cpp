/*
 * Computes the herd at the end of an accounting month from two tables and prints it as a list with
 * a grand total. The database does the summing: group rows are added up as they stand, while for
 * single animals the column sums are built as SQL text, since each month has its own columns. Both
 * results pass through one reader that drops empty lines, works out the price and sorts by
 * category and stable. The lines then become a dataset whose field names the report layout refers
 * to.
 */
#include "livestock/core/reports/herd_stock.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QMap>
#include <cmath>

namespace morvel::livestock {

namespace {

QString stock_column_sum(const QStringList& columns) {
    // COALESCE is needed for each column, since a single NULL would make the whole sum NULL. The
    // list must not be empty: "()" is no SQL expression.
    QStringList parts;
    for (const QString& c : columns) parts << QStringLiteral("COALESCE(%1, 0)").arg(c);
    return QStringLiteral("(") + parts.join(QStringLiteral(" + ")) + QStringLiteral(")");
}

// The selection as bound conditions on Kategorie and Staj.
QString stock_condition(const HerdSelection& s, QVariantList& params) {
    // The values are appended in the order of their question marks, so the caller must put this
    // condition after the placeholders whose values are already in `params`.
    params << s.from << s.to;
    QString sql = QStringLiteral(" AND Kategorie >= ? AND Kategorie <= ?");
    if (!s.all_stables()) {
        sql += QStringLiteral(" AND Staj = ?");
        params << s.stable;
    }
    return sql;
}

} // namespace

QString animal_kg_sum(int month) {
    QStringList columns{QStringLiteral("kg_0")};
    // Month 1 gives kg_0 + kg_1 + kg_kor_1: the opening weight, then each month's change and its
    // correction. Month 0 leaves the opening weight alone, and months above 12 count as 12.
    for (int i = 1; i <= std::min(month, 12); ++i) columns << QStringLiteral("kg_%1").arg(i) << QStringLiteral("kg_kor_%1").arg(i);
    return stock_column_sum(columns);
}

QString animal_value_sum(int month, bool crowns, bool asset_value) {
    QStringList columns;
    if (crowns) columns << QStringLiteral("koruny_0");
    if (asset_value) columns << QStringLiteral("kcs_0");
    // Crowns bring a correction column for each month, the asset value does not: month 1 with both
    // gives koruny_0 + kcs_0 + Koruny_1 + Koruny_kor_1 + kcs_1.
    for (int i = 1; i <= std::min(month, 12); ++i) {
        if (crowns) columns << QStringLiteral("Koruny_%1").arg(i) << QStringLiteral("Koruny_kor_%1").arg(i);
        if (asset_value) columns << QStringLiteral("kcs_%1").arg(i);
    }
    return stock_column_sum(columns);
}

QList<HerdStock> herd_stock(store::Database& db, const LivestockCodeLists& lists, const HerdSelection& selection,
                            int month, bool by_stable) {
    // Group rows first, then animals, each line under its category and stable.
    QMap<std::pair<int, int>, QList<HerdStock>> lines;
    // Without stables the constant -1 fills the second result column, so the reader below finds
    // the same positions in both cases and the line is marked as covering all stables.
    const QString stable_column = by_stable ? QStringLiteral("Staj") : QStringLiteral("-1");
    const QString grouping = by_stable ? QStringLiteral("Kategorie, Staj") : QStringLiteral("Kategorie");
    const auto read = [&](const QString& sql, const QVariantList& params) {
        store::Query q = db.query(sql, params);
        while (q.next()) {
            HerdStock s{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(),
                        q.value(4).toDouble(), 0};
            // Skipped only when pieces, weight and value are all nothing; 0 pieces with a value of
            // 12.50 stay visible as a remainder.
            if (s.pieces == 0 && std::fabs(s.kg) <= 0.001 && std::fabs(s.value) <= 0.001) continue;
            // 4 pieces of 1000 kg worth 50000 cost 12500 per piece or 50 per kilogram. No pieces
            // gives the price 0.
            s.price = lists.price_unit(s.category) == PerPiece ? (s.pieces == 0 ? 0 : herd_price(s.value, s.pieces))
                                                               : herd_price(s.value, s.kg);
            // The map sorts by category and then stable, and appending keeps the reading order, so
            // group rows must be read before the animals. The two are not merged: a category found
            // in both tables gets two lines.
            lines[{s.category, s.stable}] << s;
        }
    };
    QVariantList params{month};
    QString where = stock_condition(selection, params);
    read(QStringLiteral("SELECT Kategorie, %1, SUM(Ksp), SUM(Kgp), SUM(Kcsp) FROM %2 "
                        "WHERE (mesic_zuctovani IS NULL OR mesic_zuctovani <= ?)%3 GROUP BY %4")
             .arg(stable_column, group_records_table, where, grouping),
         params);
    // An animal not removed keeps 0 or nothing as its removal month.
    params = {month, month};
    where = stock_condition(selection, params);
    // The removal month is compared strictly: an animal removed in month 3 is missing from the
    // stock of month 3 but still counted in that of month 2.
    read(QStringLiteral("SELECT Kategorie, %1, COUNT(*), SUM(%2), SUM(%3) FROM %4 "
                        "WHERE (mesic_zuctovani_zar IS NULL OR mesic_zuctovani_zar <= ?) "
                        "AND (mesic_zuctovani_vyr IS NULL OR mesic_zuctovani_vyr = 0 OR mesic_zuctovani_vyr > ?)%5 "
                        "GROUP BY %6")
             .arg(stable_column, animal_kg_sum(month), animal_value_sum(month, true, true), item_records_table, where,
                  grouping),
         params);
    QList<HerdStock> out;
    for (const QList<HerdStock>& l : lines) out << l;
    return out;
}

QString herd_stock_heading(int month, int year, bool first_day) {
    const int day = first_day ? 1 : days_in_month(month, year);
    return QStringLiteral("STAVY  ZVÍŘAT  k  %1.%2.%3").arg(day).arg(month).arg(year);
}

report::DataSources herd_stock_sources(const QList<HerdStock>& stock, const LivestockCodeLists& lists) {
    // Hodnota repeats the value as a number because Celkem is already formatted text; the report's
    // grand total sums Hodnota.
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Kategorie", "Staj", "Kusy", "Kg", "Cena", "Celkem", "Hodnota"});
    for (const HerdStock& s : stock)
        rows->add_row({QStringLiteral("%1 - %2").arg(s.category).arg(lists.category_name(s.category).trimmed()),
                       s.stable < 0 ? QStringLiteral("všechny")
                                    : QStringLiteral("%1 - %2").arg(zero_pad(s.stable, 2), lists.stable_name(s.stable).trimmed()),
                       QString::number(s.pieces),
                       std::fabs(s.kg) <= 0.001 ? QStringLiteral("..  ") : format_grouped(s.kg), format_grouped(s.price),
                       format_grouped(s.value), s.value});
    report::DataSources sources;
    sources.add(QStringLiteral("stavy"), std::move(rows));
    return sources;
}

report::Report herd_stock_report(const LivestockPrintHead& head, const QString& heading, const HerdSelection& selection) {
    report::ReportBuilder b(QStringLiteral("TForm22"), QStringLiteral("stavy zvířat"));
    const double w = 190;
    b.paper(herd_page(210, 297)).margins(10, 10, 10, 10).master(QStringLiteral("stavy"));
    b.page_header(44);
    herd_report_head(b, head, w, heading, selection_text(selection));
    struct Column {
        const char* field;
        const char* heading;
        double x, width;
        bool right;
    };
    const Column columns[] = {{"Kategorie", "k a t e g o r i e", 0, 55, false}, {"Staj", "s  t  á  j", 56, 44, false},
                              {"Kusy", "kusy", 100, 14, true},  {"Kg", "kg", 114, 24, true},
                              {"Cena", "cena", 138, 22, true}, {"Celkem", "celkem", 160, 30, true}};
    for (const Column& c : columns) {
        b.text(QString::fromUtf8(c.heading), c.x, 36, c.width, 6).bold().frame(report::FrameBottom).size(8);
        if (c.right) b.right();
    }
    b.detail(4.5);
    for (const Column& c : columns) {
        // Right-aligned fields are 1 mm narrower than their headings, which keeps them off the
        // next column.
        b.field(QString::fromLatin1(c.field), c.x, 0, c.width - (c.right ? 1 : 0), 4.5).size(8);
        if (c.right) b.right();
    }
    b.summary(16);
    b.line(0, 0.5, w, 0.5);
    b.text(QStringLiteral("Celkový součet:"), 0, 1.5, 60, 5).bold();
    // The total ends at 130 + 59 = 189 mm, the same right edge as the Celkem column at 160 + 30 -
    // 1.
    b.field(QStringLiteral("SUM(Hodnota)"), 130, 1.5, 59, 5).format(QStringLiteral("# ##0.00")).right().bold();
    herd_report_end(b, w, 16);
    return b.build();
}

} // namespace morvel::livestock
