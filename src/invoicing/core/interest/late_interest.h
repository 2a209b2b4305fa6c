#pragma once
#include <QDate>
#include <QString>

#include <cstdint>

namespace morvel::invoicing {

// The arithmetic of late-payment interest, as the interest run and its invoices share it.

// Calendar days by which `paid` lies after `due`; 0 for a payment on or before its due date.
int days_of_delay(const QDate& due, const QDate& paid);

// Interest a day at `percent_a_day` of `paid`: the hundredth of rate × paid rounded to a whole
// number, a tie to the even one (333.33 at 0.05 % gives 0.17).
double daily_interest(double percent_a_day, double paid);

// The interest of `days` at `per_day`, to the haller.
double interest_for_days(int days, double per_day);

// An interest invoice's total from its sum by the record's rounding choice: 1 to ten hallers,
// 2 to whole crowns (both a tie to the even one), 3 not rounded.
double rounded_interest_total(double sum, std::uint8_t rounding);

// A journal payment's text once its interest is billed or waived: the text in 27 characters
// (cut or filled with spaces) and the mark "@U@", 30 in all, the room of the journal's text.
QString interest_marked_text(const QString& text);

// Whether a payment's text carries the mark, in any letter case, so that no later run bills it.
bool interest_marked(const QString& text);

} // namespace morvel::invoicing
