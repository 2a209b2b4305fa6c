/*
 * Loads the employee cards from Os_karty into plain structs and tells from them how an employment
 * lies against a month or a selection of months. read_statistics_cards does the database work; the
 * functions after it use the loaded cards alone. A null start or end date means that side is open,
 * and both employment functions rely on this.
 */
#include "payroll/core/item_statistics/statistics_cards.h"

#include "platform/store/database.h"
#include "shared/core/dates.h"

#include <QDate>

namespace morvel::payroll {

namespace {

// A stored date is taken as it is; of a text only the first ten characters are parsed, so
// "2026-03-01 00:00" loses its time. NULL stays a null date, which later counts as an open side.
DateValue card_date(const QVariant& v) {
    if (v.isNull()) return DateValue();
    if (v.typeId() == QMetaType::QDate) return DateValue::fromDate(v.toDate());
    return DateValue::fromIso(v.toString().left(10));
}

} // namespace

std::vector<StatisticsCard> read_statistics_cards(store::Database& payroll) {
    QString aspects;
    // The ten aspects follow the eleven fixed columns of the SELECT, so Volit_1 is read at index
    // 11 and Volit_10 at 20. A column added before them shifts those indices.
    for (int k = 1; k <= 10; ++k) aspects += QStringLiteral(", Volit_%1").arg(k);
    std::vector<StatisticsCard> cards;
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, Titul, Ulice, PSC, Bydliste, rc, pomer_od, "
                                                  "pomer_do, tpd%1 FROM Os_karty ORDER BY Cislo")
                                       .arg(aspects));
    while (q.next()) {
        StatisticsCard c;
        c.number = q.value(0).toInt();
        c.surname = q.value(1).toString().trimmed();
        c.first_name = q.value(2).toString().trimmed();
        c.title = q.value(3).toString().trimmed();
        c.street = q.value(4).toString().trimmed();
        c.postcode = q.value(5).toString().trimmed();
        c.town = q.value(6).toString().trimmed();
        c.birth_number = q.value(7).toString().trimmed();
        c.employed_from = card_date(q.value(8));
        c.employed_to = card_date(q.value(9));
        c.weekly_hours = q.value(10).toDouble();
        for (int k = 0; k < 10; ++k) c.aspects[k] = q.value(11 + k).toInt();
        cards.push_back(c);
    }
    return cards;
}

QHash<int, StatisticsCard> cards_by_number(const std::vector<StatisticsCard>& cards) {
    QHash<int, StatisticsCard> by_number;
    // If a number occurs twice, the first card in the list wins.
    for (const StatisticsCard& c : cards)
        if (!by_number.contains(c.number)) by_number.insert(c.number, c);
    return by_number;
}

QString card_date_text(DateValue date) { return date.toText(); }

bool employment_lasts_at_end(const StatisticsCard& card, int year, int last_month) {
    if (!card.employed_from.isNull()) {
        const QDate from = card.employed_from.date();
        // With June as the last month, a start on 30.6. passes and one on 1.7. does not.
        if (from.year() > year || (from.year() == year && from.month() > last_month)) return false;
    }
    if (card.employed_to.isNull()) return true;
    const QDate to = card.employed_to.date();
    if (to.year() != year) return to.year() > year;
    if (to.month() != last_month) return to.month() > last_month;
    // An end on the month's last day still counts as lasting: for February 2026, 28.2. passes and
    // 27.2. fails.
    return to.day() >= days_in_month(last_month, year);
}

// Clips the employment to the month and counts both ends. A start on 10.3.2026 with no end gives
// 10.3. to 31.3.: 22 days, or 16 with `weekdays`.
int employment_days_in_month(const StatisticsCard& card, int month, int year, bool weekdays) {
    const QDate first(year, month, 1);
    if (!first.isValid()) return 0;
    const QDate last(year, month, first.daysInMonth());
    QDate from = card.employed_from.isNull() ? first : std::max(first, card.employed_from.date());
    QDate to = card.employed_to.isNull() ? last : std::min(last, card.employed_to.date());
    // An employment wholly outside the month is clipped to a reversed range, which must give 0
    // before the subtraction below.
    if (to < from) return 0;
    if (!weekdays) return int(from.daysTo(to)) + 1;
    int count = 0;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (d.dayOfWeek() <= 5) ++count;
    return count;
}

} // namespace morvel::payroll
