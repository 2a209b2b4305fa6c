#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace morvel::ledger {

// Conditions over journal rows that the search, the filter and the checks build from what the
// user typed. Every typed value is bound as a parameter; the SQL text holds column names only.

enum class AccountSide { Both, DebitOnly, CreditOnly };

// A range test of a column, a blank one counting as 0: within the bounds, both included; with
// `nearly` (`souhlasi_udaj`) within 0.001 of a bound or strictly between them.
struct RangeTest {
    QString column;
    QVariant from, to;
    bool nearly = false;
};

struct RowConditions {
    QStringList terms;
    QVariantList params;

    void add(const QString& term, const QVariantList& values = {});
    // " WHERE a AND b", empty without terms.
    QString where() const;

    // The side: "jen MD" wants a debit amount, "jen DAL" a credit amount (more than 0.001).
    void side(AccountSide side);
    // Rows of the accounting year in months 1-12, or the others (opening state, other years).
    void currentYear(int year, bool current);
    // `column` equal to the value; a blank column counts as 0.
    void equals(const QString& column, const QVariant& value);
    // `column` within the bounds, both included; a blank column counts as 0.
    void between(const QString& column, const QVariant& from, const QVariant& to);
    // `souhlasi_udaj`: within 0.001 of a bound or strictly between them.
    void nearlyBetween(const QString& column, double from, double to);
    void range(const RangeTest& test);
    // Every test as one term that asks them in one call (IN_BOUNDS) and in SQL only for the
    // values that the call leaves to SQLite's own rules: a dozen tests of a row in one step.
    void allInRange(const QList<RangeTest>& tests);
    // Text that holds `needle` as plain text (`%`, `_` and quotes are no wildcards). With
    // `czechCase` both sides are turned to Czech capitals; otherwise only A-Z match either case.
    void contains(const QString& column, const QString& needle, bool czechCase);
};

// Numbers typed into a field labelled `label`; a text that does not read stops the run with a
// Czech message that names the field.
qint64 read_whole(const QString& text, const QString& label);
double read_decimal(const QString& text, const QString& label);

} // namespace morvel::ledger
