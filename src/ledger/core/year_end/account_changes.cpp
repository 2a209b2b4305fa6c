/*
 * Holds the user's list of account renames, reports malformed lines and applies the list to one
 * account. Lines are not checked on construction, so faults() should be consulted before apply().
 */
#include "ledger/core/year_end/account_changes.h"

#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

bool digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool digits(const QString& line, int from, int to, bool star_allowed = false) {
    for (int i = from; i <= to; ++i)
        if (!digit(line.at(i)) && !(star_allowed && line.at(i) == QLatin1Char('*'))) return false;
    return true;
}

} // namespace

// Empty lines inside the text stay, which keeps the reported line numbers true.
AccountChanges::AccountChanges(const QStringList& lines) : lines_(lines) {
    while (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

bool AccountChanges::line_valid(const QString& line) {
    // The length is tested first, so the fixed positions that follow exist.
    return line.size() == 15 && digits(line, 0, 2) && line.at(3) == QLatin1Char('/') && digits(line, 4, 6, true) &&
           line.at(7) == QLatin1Char(' ') && digits(line, 8, 10) && line.at(11) == QLatin1Char('/') &&
           digits(line, 12, 14);
}

QString AccountChanges::faults() const {
    QString out;
    for (int i = 0; i < lines_.size(); ++i)
        if (!line_valid(lines_.at(i))) out += QStringLiteral("- chybná struktura účtu na řádku %1\n").arg(i + 1);
    return out;
}

Account AccountChanges::apply(Account account) const {
    // A "*" of a line stands for the digit in its place on that line only.
    const QString account_text = zero_pad(account.su, 3) + QLatin1Char('/') + zero_pad(account.au, 3);
    // With "311/1** 311/500", account 311/150 is masked to "311/1**", matches and becomes 311/500.
    // The result is not run through the later lines again.
    for (const QString& line : lines_) {
        QString text = account_text;
        for (int i = 4; i <= 6 && i < line.size(); ++i)
            if (line.at(i) == QLatin1Char('*')) text[i] = QLatin1Char('*');
        if (line.left(7) == text) return {line.mid(8, 3).toInt(), line.mid(12, 3).toInt()};
    }
    return account;
}

QString account_change_refusal(const AccountChanges& changes) {
    return QStringLiteral("Nelze pokračovat, protože je:\n\n") + changes.faults();
}

} // namespace morvel::ledger
