#pragma once
#include "platform/date_value.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// An average to the hundredth, an exact half to the even neighbour, taken from the value's decimal
// text so that binary noise never decides a tie.
double hundredths_half_even(double x);
// `total` / `divisor` to the hundredth, 0 when the divisor is within 0.001 of zero.
double average_of(double total, double divisor);
// The hourly average for holiday and wage compensations: the Labour Code gives no rounding, so it
// rounds up to whole hallers and never leaves the employee short; 0 for a zero divisor.
double hourly_average_up(double total, double hours);

// The rows of a card the average runs read and filter by.
struct AverageCard {
    int counter = 0;  // Pocitadlo
    int employee = 0;
    int employee_last_year = 0;
    QString surname;
    QString first_name;
    DateValue employed_from;
    DateValue employed_to;
    double tpd = 0;
    std::array<int, 10> aspects{};
};
std::vector<AverageCard> read_average_cards(store::Database& payroll);

// Rows in the card order become ordered by employee number, or by surname and first name; rows
// that compare equal keep the card order.
template <class Row>
void sort_average_rows(std::vector<Row>& rows, bool alphabetical) {
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (!alphabetical) return a.employee < b.employee;
        if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
        return czech.compare(a.first_name, b.first_name) < 0;
    });
}

} // namespace morvel::payroll
