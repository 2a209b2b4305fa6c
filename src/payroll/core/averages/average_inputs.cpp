#include "payroll/core/averages/average_inputs.h"

#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::payroll {

double hundredths_half_even(double x) {
    return round_decimal(x, 2, DecimalRounding::HalfEven);
}

double average_of(double total, double divisor) {
    return std::fabs(divisor) <= 0.001 ? 0 : hundredths_half_even(total / divisor);
}

double hourly_average_up(double total, double hours) {
    return std::fabs(hours) <= 0.001 ? 0 : round_decimal(total / hours, 2, DecimalRounding::AwayFromZero);
}

std::vector<AverageCard> read_average_cards(store::Database& payroll) {
    std::vector<AverageCard> cards;
    store::Query q = payroll.query(QStringLiteral(
        "SELECT Pocitadlo, Cislo, Cislo_min_rok, Prijmeni, Jmeno, pomer_od, pomer_do, tpd, Volit_1, Volit_2, Volit_3,"
        " Volit_4, Volit_5, Volit_6, Volit_7, Volit_8, Volit_9, Volit_10 FROM Os_karty ORDER BY Pocitadlo"));
    while (q.next()) {
        const store::Record r = q.record();
        AverageCard c;
        c.counter = r.integer(QStringLiteral("Pocitadlo"));
        c.employee = r.integer(QStringLiteral("Cislo"));
        c.employee_last_year = r.integer(QStringLiteral("Cislo_min_rok"));
        c.surname = r.text(QStringLiteral("Prijmeni"));
        c.first_name = r.text(QStringLiteral("Jmeno"));
        c.employed_from = r.date(QStringLiteral("pomer_od"));
        c.employed_to = r.date(QStringLiteral("pomer_do"));
        c.tpd = r.number(QStringLiteral("tpd"));
        for (int k = 0; k < 10; ++k) c.aspects[k] = r.integer(QStringLiteral("Volit_%1").arg(k + 1));
        cards.push_back(c);
    }
    return cards;
}

} // namespace morvel::payroll
