#pragma once
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace morvel::stock {

// What a selection row means when it is chosen as a sort or subtotal position.
struct OrderCode {
    QString sortPart;      // its part of "TŘÍDĚNO:  "
    QString sumsPart;      // its part of "SOUČTY  ZA:  "
    QString caption;       // subtotal caption, "Součet za sklad:"
    QString header;        // column header of the summary print
};

// The three sort positions (1 highest) and the three subtotal positions (1 innermost) as typed:
// each holds the number of a selection row, anything else leaves the position free.
struct PrintOrder {
    std::array<QString, 3> sort;
    std::array<QString, 3> sums;

    // The row number a position names, 0 when free; `codes` counts the selection rows.
    static int code_of(const QString& typed, int codes);
    int sort_code(int position, int codes) const { return code_of(sort[size_t(position)], codes); }
    int sum_code(int position, int codes) const { return code_of(sums[size_t(position)], codes); }
    bool any_sort() const;
    bool any_sums() const;
};

// "V políčku 1 a 2 je zadaná stejná položka\npro třídění - nepřípustné." for the first two sort
// fields typed alike (as typed, blank fields never clash); empty when the order may be used.
QString equal_sort_positions_message(const PrintOrder& order);

// "NETŘÍDĚNO" or "TŘÍDĚNO:  sklad  -  mat.skupina"; "BEZ  SOUČTŮ" or "SOUČTY  ZA:  ...".
QString sorting_text(const PrintOrder& order, const std::vector<OrderCode>& codes);
QString sums_text(const PrintOrder& order, const std::vector<OrderCode>& codes);

// "OMEZENÍ:  " and the parts without the last ",  ", or "BEZ  OMEZENÍ".
QString restriction_text(const QStringList& parts);

// A value inside an inclusive range, a thousandth either side still in.
bool within_range(double value, double from, double to);

// Whether a break happens between two rows, level by level: the innermost level (position 1)
// first. A change of an outer value closes the levels inside it as well.
std::array<bool, 3> level_breaks(const std::array<QString, 3>& current, const std::array<QString, 3>& next);

// Where the summary print puts the values of positions 3, 2 and 1: the chosen positions take the
// places from the left, outermost first, the free ones the places left over. Index = place,
// value = position (0-based).
std::array<int, 3> summary_places(const PrintOrder& order, int codes);

// Rows in the order of the sort positions (highest first), rows alike keeping their order;
// `compare(code, a, b)` compares two rows by one selection row, < 0 when a comes first.
template <typename Row, typename Compare>
void sort_by_positions(std::vector<Row>& rows, const PrintOrder& order, int codes, Compare compare) {
    std::array<int, 3> sort{};
    for (int p = 0; p < 3; ++p) sort[size_t(p)] = order.sort_code(p, codes);
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (int code : sort)
            if (const int c = compare(code, a, b)) return c < 0;
        return false;
    });
}

// Account rows in the order of their account without regard to letter case, rows of one account
// keeping their order.
template <typename Row> void sort_by_account(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.account.compare(b.account, Qt::CaseInsensitive) < 0; });
}

} // namespace morvel::stock
