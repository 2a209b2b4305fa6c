/*
 * Adds up rows that are already in print order and reports a sum wherever a subtotal level ends.
 * walk_subtotals() knows nothing of printing and hands rows and sums to callbacks; summary_lines()
 * uses it without a detail callback and turns the sums into lines. summary_lines() and
 * summary_report() both ask summary_places() for the column places, so they need the same order
 * and the same number of codes, or headings and values part.
 */
#include "stock/core/prints/subtotal_walk.h"

#include "shared/core/amounts.h"

namespace morvel::stock {

// With inner and outer values a/X, b/X, b/Y and quantities 1, 2, 4, the footers are 1 after the
// first row, 2 and 3 after the second, then 4, 4 and 7 at the end. The detail callback may be
// empty, but footer is called unchecked.
LevelTotals walk_subtotals(const std::vector<SubtotalledRow>& rows, const std::function<void(size_t row)>& detail,
                           const std::function<void(size_t row, int level, const LevelTotals& sums)>& footer) {
    std::array<AmountSum, 4> quantity, value;  // levels 1-3 and the whole print
    // Stands in for the row after the last one and differs from ordinary values, so every level
    // closes at the end. Empty texts would not do: they would equal the empty value of a level in
    // the last row.
    const std::array<QString, 3> end{QStringLiteral("\x01"), QStringLiteral("\x01"), QStringLiteral("\x01")};
    for (size_t i = 0; i < rows.size(); ++i) {
        if (detail) detail(i);
        for (AmountSum& q : quantity) q.add(rows[i].quantity);
        for (AmountSum& v : value) v.add(rows[i].value);
        const std::array<bool, 3> breaks = level_breaks(rows[i].subtotal, i + 1 < rows.size() ? rows[i + 1].subtotal : end);
        // Stops before index 3, which is therefore not restarted and holds the whole print.
        for (size_t level = 0; level < 3; ++level) {
            if (!breaks[level]) continue;
            footer(i, int(level), {quantity[level].value(), value[level].value()});
            quantity[level] = AmountSum();
            value[level] = AmountSum();
        }
    }
    return {quantity[3].value(), value[3].value()};
}

PrintLines summary_lines(const std::vector<SubtotalledRow>& rows, const PrintOrder& order, int codes) {
    PrintLines lines({QStringLiteral("mnozstvi"), QStringLiteral("celkem"), QStringLiteral("h1"), QStringLiteral("h2"),
                      QStringLiteral("h3")});
    const std::array<int, 3> places = summary_places(order, codes);
    const LevelTotals whole = walk_subtotals(rows, {}, [&](size_t row, int level, const LevelTotals& sums) {
        // The walk still sums a free innermost level; only its line is left out.
        if (level == 0 && !order.sum_code(0, codes)) return;
        QVariantHash cells{{QStringLiteral("mnozstvi"), sums.quantity}, {QStringLiteral("celkem"), sums.value}};
        for (int place = 0; place < 3; ++place) {
            const int position = places[size_t(place)];
            // Values inside the closing level are left blank. With positions 1 and 2 chosen the
            // places are 1, 0, 2, so a level 0 line fills h1 with position 2 and h2 with position
            // 1, while a level 1 line leaves h2 empty.
            if (position >= level) cells.insert(QStringLiteral("h%1").arg(place + 1), rows[row].subtotal[size_t(position)]);
        }
        lines.add(cells);
    });
    lines.variables.insert(QStringLiteral("celkem_mnozstvi"), whole.quantity);
    lines.variables.insert(QStringLiteral("celkem_kc"), whole.value);
    return lines;
}

report::Report summary_report(const QString& name, const QString& title, const PrintOrder& order,
                              const std::vector<OrderCode>& codes, const QString& first_heading) {
    double width = 0;
    report::ReportBuilder b = stock_print_frame(name, title, false, width);
    for (const char* v : {"omezeni", "celkem_mnozstvi", "celkem_kc"}) b.variable(QLatin1String(v));
    b.column_header(24);
    b.text(QStringLiteral("h o d n o t y   j s o u   s  u m a r i z o v a n é"), 0, 0, width, 4);
    b.field(QStringLiteral("omezeni"), 0, 4, width, 4).wrap();
    b.text(first_heading, 0, 12, 68, 4).center();
    b.text(QStringLiteral("množství"), 0, 18, 32, 4).right();
    b.text(QStringLiteral("Kč"), 34, 18, 32, 4).right();
    const std::array<int, 3> places = summary_places(order, int(codes.size()));
    // Codes count from 1, so code 1 takes the first element; a free position gives 0 and its
    // column stays without a heading.
    for (int place = 0; place < 3; ++place)
        if (const int code = order.sum_code(places[size_t(place)], int(codes.size())))
            b.text(codes[size_t(code - 1)].header, 70 + place * 40, 18, 39, 4);
    b.line(0, 23.5, width, 23.5);
    b.detail(4);
    b.field(QStringLiteral("mnozstvi"), 0, 0, 32, 4).format(QStringLiteral("# ##0.000")).right();
    b.field(QStringLiteral("celkem"), 34, 0, 32, 4).format(QStringLiteral("# ##0.00")).right();
    // Uses the same 70, 110 and 150 as the headings above.
    for (int place = 0; place < 3; ++place) b.field(QStringLiteral("h%1").arg(place + 1), 70 + place * 40, 0, 39, 4);
    b.summary(12);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("C E L K O V Ý     S O U Č E T"), 70, 1.5, 80, 4).bold();
    b.field(QStringLiteral("celkem_mnozstvi"), 0, 1.5, 32, 4).format(QStringLiteral("# ##0.000")).right().bold();
    b.field(QStringLiteral("celkem_kc"), 34, 1.5, 32, 4).format(QStringLiteral("# ##0.00")).right().bold();
    add_stock_print_end(b, width, 7);
    return b.build();
}

} // namespace morvel::stock
