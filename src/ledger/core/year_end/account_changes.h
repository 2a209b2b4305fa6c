#pragma once
#include <QString>
#include <QStringList>

namespace morvel::ledger {

struct Account {
    int su = 0;  // synthetic
    int au = 0;  // analytic
    friend bool operator==(const Account&, const Account&) = default;
};

// The accounts a year-end transfer renames on the way into the next year, one line each:
// "sss/aaa sss/aaa" (old, a blank, new). The old analytic part may hold "*" for any digit.
class AccountChanges {
public:
    AccountChanges() = default;
    // The lines of the memo; a trailing empty line (the last line's break) is not a line.
    explicit AccountChanges(const QStringList& lines);

    static bool line_valid(const QString& line);
    // "- chybná struktura účtu na řádku n" and a line break for each faulty line; empty when all are valid.
    QString faults() const;
    // The account after the first line whose old account matches; the account itself without one.
    Account apply(Account account) const;

    const QStringList& lines() const { return lines_; }
    bool empty() const { return lines_.isEmpty(); }

private:
    QStringList lines_;
};

// What stops the transfer when `changes` has faulty lines.
QString account_change_refusal(const AccountChanges& changes);

} // namespace morvel::ledger
