#include "livestock/core/entry/stock_views.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/values/stock_list.h"
#include "platform/grouped_number.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

struct Sum {
    int pieces = 0;
    double kg = 0, crowns = 0;
    void add(const StockLine& l) {
        pieces += l.pieces;
        kg += l.kg;
        crowns += l.crowns;
    }
    bool holds_anything() const { return pieces != 0 || std::fabs(kg) >= 0.001 || std::fabs(crowns) >= 0.001; }
};

// Amounts as the user reads them ("1 234,50"), right-aligned in their column.
QString view_amount(int width, int decimals, double x) {
    return pad_text(grouped_number(fixed_decimal_text(x, decimals, DecimalRounding::HalfEven)), width, QLatin1Char(' '), true);
}

QString cut(const QString& text, int width) { return pad_text(text.left(width), width, QLatin1Char(' '), false); }

QString pieces_text(int pieces) { return view_amount(10, 0, pieces); }
QString kg_or_dots(double kg, bool per_piece) {
    return per_piece ? spaces(11) + QStringLiteral("... ") : view_amount(15, 2, kg);
}

void add_total(QStringList& lines, int dashes, int gap, const Sum& total) {
    lines << repeat_char(QLatin1Char('-'), dashes);
    lines << QStringLiteral("      součet:") + spaces(gap) + pieces_text(total.pieces) + view_amount(15, 2, total.kg) +
                 view_amount(15, 2, total.crowns);
}

} // namespace

QStringList stock_by_groups(const StockList& stock, const QStringList& group_lines) {
    QStringList lines;
    Sum total;
    for (const QString& group : group_lines) {
        Sum sum;
        for (const StockLine& l : stock.lines())
            if (zero_pad(l.category, 3).left(1) == group.left(1)) sum.add(l);
        lines << cut(group, 33) + pieces_text(sum.pieces) + view_amount(15, 2, sum.kg) + view_amount(15, 2, sum.crowns);
        total.add({0, 0, sum.pieces, sum.kg, sum.crowns, 0});
    }
    add_total(lines, 73, 20, total);
    return lines;
}

QStringList stock_by_categories(const StockList& stock, const LivestockCodeLists& lists, int group) {
    QStringList lines;
    Sum total;
    for (const Category& c : lists.categories()) {
        if (c.is_group_header() || c.number / 100 != group) continue;
        Sum sum;
        for (const StockLine& l : stock.lines())
            if (l.category == c.number) sum.add(l);
        if (!sum.holds_anything()) continue;
        const QString name = zero_pad(c.number, 3) + QStringLiteral(" - ") + pad_text(c.name, 30, QLatin1Char(' '), false);
        lines << cut(name, 40) + pieces_text(sum.pieces) + kg_or_dots(sum.kg, c.price_unit == PerPiece) +
                     view_amount(15, 2, sum.crowns);
        total.add({0, 0, sum.pieces, sum.kg, sum.crowns, 0});
    }
    add_total(lines, 80, 27, total);
    return lines;
}

QStringList stock_by_category_stables(const StockList& stock, const LivestockCodeLists& lists,
                                      const std::vector<CategoryStableChoice>& choices) {
    QStringList lines;
    Sum total;
    for (const CategoryStableChoice& choice : choices) {
        const StockLine l = stock.stock(choice.category, choice.stable);
        Sum sum;
        sum.add(l);
        if (!sum.holds_anything()) continue;
        QString name = choice.text.left(choice.text.indexOf(QLatin1Char('.')) < 0 ? 32 : choice.text.indexOf(QLatin1Char('.')));
        lines << cut(name.left(32), 38) + zero_pad(choice.stable, 2) + pieces_text(sum.pieces) +
                     kg_or_dots(sum.kg, lists.price_unit(choice.category) == PerPiece) + view_amount(15, 2, sum.crowns);
        total.add(l);
    }
    add_total(lines, 80, 27, total);
    return lines;
}

} // namespace morvel::livestock
