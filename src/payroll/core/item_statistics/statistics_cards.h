#pragma once
#include "platform/date_value.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// What the item statistics read of an employee card `Os_karty`.
struct StatisticsCard {
    int number = 0;
    QString surname;
    QString first_name;
    QString title;
    QString street;
    QString postcode;
    QString town;
    QString birth_number;
    DateValue employed_from;  // null: blank
    DateValue employed_to;    // null: open
    double weekly_hours = 0;  // tpd
    std::array<int, 10> aspects{};
};

// Every card in the table's own order (by number).
std::vector<StatisticsCard> read_statistics_cards(store::Database& payroll);
QHash<int, StatisticsCard> cards_by_number(const std::vector<StatisticsCard>& cards);

// "1.3.2026"; empty for no date.
QString card_date_text(DateValue date);

// Whether the employment lasts at the end of the last month of the selection in `year`: it has
// begun by then (the start's day is not compared) and has not ended before the month's last day.
bool employment_lasts_at_end(const StatisticsCard& card, int year, int last_month);
// The days of the month inside the employment (a blank start counts from always, a blank end
// goes on); `weekdays` counts only Monday to Friday. Public holidays count as days.
int employment_days_in_month(const StatisticsCard& card, int month, int year, bool weekdays);

} // namespace morvel::payroll
