#pragma once
#include <QString>

#include <array>
#include <functional>

namespace morvel::payroll {

// 1 + the highest month whose posting mark is not blank; 1 when none is, 13 after December.
int first_open_month(const std::array<QString, 12>& month_posted_marks);
// The month the main window proposes: the first open month, at most 12.
inline int proposed_month(int first_open) { return first_open > 12 ? 12 : first_open; }
// The last closed month, at least 1 (the "previous month" after a firm opening).
inline int last_closed_month(int first_open) { return first_open - 1 < 1 ? 1 : first_open - 1; }

// What the main window says when a wage posting moved the first open month on: the months the
// posting closed and the month worked on next; empty when it stayed.
QString month_closed_by_posting_text(int first_open_before, int first_open_after, int year);

enum class MonthWork { GrossWages, NetPay };

// What the guard before gross-wage entry or the net-pay computation decides for a month.
struct MonthVerdict {
    bool allowed = true;
    QString message;  // shown before going on (a warning) or as the refusal; empty = nothing
};

// `month` against the first open month; `entry_allowed` reads the permission to enter closed
// months, asked only for a month older than the last closed one.
MonthVerdict month_guard(MonthWork work, int month, int first_open, int year,
                         const std::function<bool()>& entry_allowed);

} // namespace morvel::payroll
