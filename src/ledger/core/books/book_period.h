#pragma once
#include <QString>

namespace morvel::ledger {

// Year × 100 + month as one number; month 0 holds the opening balances, so a row of an earlier
// year falls before every month of the open year.
constexpr int period_number(int year, int month) {
    return year * 100 + month;
}

// The months a book covers, with the month texts as the user typed them: the headings repeat
// them as typed ("3" and "03" are different texts of the same month).
struct BookPeriod {
    int year = 0;
    int first_month = 1;
    int last_month = 1;
    QString first_text;
    QString last_text;

    static BookPeriod of(int year, const QString& first_text, const QString& last_text);
    static BookPeriod of(int year, int first_month, int last_month);

    int first() const { return period_number(year, first_month); }
    int last() const { return period_number(year, last_month); }
    bool single_month() const { return first() == last(); }
    // Rows before the period enter the opening state; rows after the last month never count.
    bool before(int period) const { return period < first() && period <= last(); }
    bool within(int period) const { return period >= first() && period <= last(); }
};

// Long runs over the journal tell their progress, and may be stopped, every this many rows.
inline constexpr int book_progress_step = 25;

// Both month texts hold a month 1-12 (a blank text counts as 0): the run may start.
bool months_allow_run(const QString& first_text, const QString& last_text);

// "leden" … "prosinec"; "???" for any other number.
QString obdobi_slovy(int month);

// "za účetní období březen 2026", or "za účetní období leden - březen 2026".
QString period_heading(const BookPeriod& period);

// The last day of the last month, "31.3.2026:" (the month as typed).
QString end_date_text(const BookPeriod& period);

} // namespace morvel::ledger
