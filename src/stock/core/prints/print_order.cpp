/*
 * Interprets the three sort and three subtotal positions a user types, and words them for print
 * headers. code_of turns a typed text into a code, and the text functions look that code up in the
 * list of the print concerned. Position 3 is the outermost subtotal level and position 1 the
 * innermost.
 */
#include "stock/core/prints/print_order.h"

#include <cmath>

namespace morvel::stock {

int PrintOrder::code_of(const QString& typed, int codes) {
    bool ok = false;
    const int code = typed.trimmed().toInt(&ok);
    // 0 means no code: blank, not a number, or outside the list, such as 8 when there are 7 codes.
    return ok && code >= 1 && code <= codes ? code : 0;
}

bool PrintOrder::any_sort() const {
    for (const QString& s : sort)
        if (!s.trimmed().isEmpty()) return true;
    return false;
}

bool PrintOrder::any_sums() const {
    for (const QString& s : sums)
        if (!s.trimmed().isEmpty()) return true;
    return false;
}

QString equal_sort_positions_message(const PrintOrder& order) {
    const auto& s = order.sort;
    const auto message = [](const char* pair) {
        return QStringLiteral("V políčku %1 je zadaná stejná položka\npro třídění - nepřípustné.").arg(QLatin1String(pair));
    };
    // Two blank positions are equal too but allowed, hence the second test. The first equal pair
    // found is the one reported.
    if (s[0] == s[1] && !s[0].isEmpty()) return message("1 a 2");
    if (s[0] == s[2] && !s[0].isEmpty()) return message("1 a 3");
    if (s[1] == s[2] && !s[1].isEmpty()) return message("2 a 3");
    return {};
}

namespace {

QString joined_parts(const std::array<QString, 3>& typed, const std::vector<OrderCode>& codes, bool sums) {
    QString text;
    for (const QString& t : typed)
        if (const int code = PrintOrder::code_of(t, int(codes.size())))
            text += sums ? codes[size_t(code - 1)].sumsPart : codes[size_t(code - 1)].sortPart;
    text.chop(5);  // the last "  -  "
    return text;
}

} // namespace

QString sorting_text(const PrintOrder& order, const std::vector<OrderCode>& codes) {
    if (!order.any_sort()) return QStringLiteral("NETŘÍDĚNO");
    return QStringLiteral("TŘÍDĚNO:  ") + joined_parts(order.sort, codes, false);
}

QString sums_text(const PrintOrder& order, const std::vector<OrderCode>& codes) {
    if (!order.any_sums()) return QStringLiteral("BEZ  SOUČTŮ");
    return QStringLiteral("SOUČTY  ZA:  ") + joined_parts(order.sums, codes, true);
}

QString restriction_text(const QStringList& parts) {
    if (parts.isEmpty()) return QStringLiteral("BEZ  OMEZENÍ");
    QString text = QStringLiteral("OMEZENÍ:  ") + parts.join(QString());
    text.chop(3);  // the last ",  "
    return text;
}

bool within_range(double value, double from, double to) {
    // The margin makes both bounds inclusive despite floating-point error: 9.9995 passes a lower
    // bound of 10.
    return std::abs(value - from) < 0.001 || std::abs(value - to) < 0.001 || (value > from && value < to);
}

std::array<bool, 3> level_breaks(const std::array<QString, 3>& current, const std::array<QString, 3>& next) {
    std::array<bool, 3> breaks{};
    bool outer = false;
    // Runs from the outermost level inwards, because a change there also ends the levels inside
    // it. If only index 2 differs, all three break; if only index 0 differs, just that one does.
    for (int level = 2; level >= 0; --level) {
        outer = outer || current[size_t(level)] != next[size_t(level)];
        breaks[size_t(level)] = outer;
    }
    return breaks;
}

std::array<int, 3> summary_places(const PrintOrder& order, int codes) {
    std::array<int, 3> places{};
    int place = 0;
    // Chosen positions come first, outermost leading, and the unchosen fill the rest. With indexes
    // 0 and 2 chosen the result is 2, 0, 1.
    for (int position : {2, 1, 0})
        if (order.sum_code(position, codes)) places[size_t(place++)] = position;
    for (int position : {2, 1, 0})
        if (!order.sum_code(position, codes)) places[size_t(place++)] = position;
    return places;
}

} // namespace morvel::stock
