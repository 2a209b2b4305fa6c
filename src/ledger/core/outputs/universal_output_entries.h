#pragma once
#include <QString>

#include <array>

namespace morvel::ledger {

enum class UniversalSide { All, Debit, Credit };

// What the user typed into the universal output's window, by field code (index code - 1).
struct UniversalEntries {
    std::array<QString, 13> from, to;
    QString text;
    UniversalSide side = UniversalSide::All;
    std::array<QString, 4> sort;    // sort keys 1-4
    std::array<QString, 4> groups;  // subtotal levels 1 (innermost) to 4 (outermost)
    QString title;
};

// The limits in effect: a blank box takes its default. Integer fields compare whole numbers; the
// amount, natural units and invoice number accept a value within 0.001 of either limit.
struct UniversalLimits {
    std::array<double, 13> from{}, to{};
    int account_from = 0, account_to = 999999;  // Su × 1000 + Au
    QString text;                               // upper-cased; empty for none
    UniversalSide side = UniversalSide::All;

    // Throws ActionError naming the box whose text is not a number.
    static UniversalLimits of(const UniversalEntries& entries);
};

// "DDMMRRRR" padded on the right with "0" to eight digits, as year × 10000 + month × 100 + day.
int date_limit_number(const QString& box);

// The first pair of sort boxes that name the same text, as the message and the 0-based index of
// the pair's second box; an empty message when the boxes may be used.
struct SortBoxFault {
    QString message;
    int box = -1;
};
SortBoxFault check_sort_boxes(const UniversalEntries& entries);

// The report's header lines.
QString sort_line(const UniversalEntries& entries);
QString subtotal_line(const UniversalEntries& entries);
QString limits_line(const UniversalEntries& entries, const UniversalLimits& limits);

} // namespace morvel::ledger
