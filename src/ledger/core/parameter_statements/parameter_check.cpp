/*
 * Runs six checks over a parameter table and gathers their messages as text lines.
 * entries_and_syntax splits the parameter texts into entries sorted by key, and the other five
 * checks work on that one vector. chart_without_parameters marks the entries it pairs with a chart
 * account, and parameters_without_chart reports the unmarked ones, so their order is fixed. The
 * headings, the slots of the findings and the printed lines share one index.
 */
#include "ledger/core/parameter_statements/parameter_check.h"

#include "ledger/core/parameter_statements/parameter_text.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <algorithm>

namespace morvel::ledger {

namespace {

// One item of a parameter text as the checks compare it.
struct CheckEntry {
    QString key;   // digits, '*' and '/', at least 10 characters
    QString item;  // as written, at least 10 characters
    QChar statement;
    QString row;  // zero-padded to three digits
    bool matched = false;

    bool annex() const { return statement == u'P'; }
    // Only brackets and signs count against an item, so "K311" is plain as well.
    bool plain() const {
        for (const QChar c : {u'(', u')', u'+', u'-'})
            if (item.contains(c)) return false;
        return true;
    }
};

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// Keeps the span from the first digit to the last digit or '*', which drops brackets, signs and a
// leading letter: "(311/005)" and "K311/005" both give "311/005". The start must be a digit, so a
// leading '*' is cut off too.
QString check_key(const QString& item) {
    int from = 0, to = int(item.size());
    while (from < to && !is_digit(item[from])) ++from;
    while (to > from && !is_digit(item[to - 1]) && item[to - 1] != u'*') --to;
    QString key = item.mid(from, to - from);
    if (key.size() == 3) key += QStringLiteral("/***");
    return key.leftJustified(10, u' ');
}

bool same_account(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i] != u'*' && b[i] != u'*') return false;
    return true;
}

std::vector<CheckEntry> entries_and_syntax(const QList<ParameterRow>& rows, StatementLayout layout, QStringList& out) {
    std::vector<CheckEntry> entries;
    for (const ParameterRow& r : rows) {
        const QChar letter = statement_letter(r.jaky_vykaz);
        const QString row3 = zero_pad(r.radek, 3);
        // A fault is only noted; the items of the faulty row still go through the other checks.
        if (const auto fault = parameter_syntax_fault(r.jaky_vykaz, r.radek, r.parametr, layout))
            out << QStringLiteral("%1:   řádek %2:   chyba na posici %3").arg(letter).arg(row3).arg(*fault);
        for (const ParameterPiece& piece : parameter_pieces(r.parametr)) {
            QString item = piece.text;
            if (item.startsWith(u',')) item.remove(0, 1);
            if (item.endsWith(u',')) item.chop(1);
            item = trim_text(item);
            // A piece made of a comma alone ends up empty here.
            if (item.isEmpty()) continue;
            CheckEntry e{check_key(item), item.leftJustified(10, u' '), letter, row3};
            // The place after all equal keys, so entries with the same key stay in the order of
            // the table.
            const auto after = std::upper_bound(entries.begin(), entries.end(), e.key,
                                                [](const QString& key, const CheckEntry& x) { return key < x.key; });
            entries.insert(after, e);
        }
    }
    return entries;
}

// Reports each pair once, because the second index starts behind the first; an account named three
// times therefore gives three pairs. Wildcards count, so "311" in one row and "311/005" in another
// are a repetition, also across statements.
void repeated_accounts(const std::vector<CheckEntry>& entries, QStringList& out) {
    const auto line = [](const CheckEntry& e) { return e.item.left(10) + u' ' + e.statement + QStringLiteral("  ř. ") + e.row; };
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const CheckEntry &a = entries[i], &b = entries[j];
            if (a.annex() || b.annex() || !a.plain() || !b.plain() || !same_account(a.key, b.key)) continue;
            out << line(a) << line(b) << repeat_char(u'-', 28);
        }
}

void bracketed_accounts(const std::vector<CheckEntry>& entries, QStringList& out) {
    for (const CheckEntry& e : entries) {
        if (e.annex() || !e.item.contains(u'(')) continue;
        int count = 0;
        for (const CheckEntry& other : entries)
            if ((other.statement != e.statement || other.row != e.row) && other.plain() && other.key == e.key) ++count;
        if (count != 1)
            out << QStringLiteral("%1:   ř. %2: počet účtů bez závorky %3").arg(e.statement).arg(e.row).arg(count);
    }
}

// Looks for the counterpart of each signed item: "311+" is turned into "311-" and must be found
// exactly once among all entries, in whatever statement or row. The mirror keeps the padding, so
// it can be compared with the item as it stands.
void plus_minus(const std::vector<CheckEntry>& entries, QStringList& out) {
    const auto mirror_check = [&](const CheckEntry& e, QChar from, QChar to) {
        const QString mirror = QString(e.item.left(10)).replace(from, to);
        int count = 0;
        for (const CheckEntry& other : entries)
            if (other.item == mirror) ++count;
        if (count != 1)
            out << QStringLiteral("%1:   ř. %2:   účet %3:    počet účtů %4:   %5")
                       .arg(e.statement)
                       .arg(e.row, trim_side(2, e.item), trim_side(2, mirror))
                       .arg(count);
    };
    for (const CheckEntry& e : entries) {
        if (!e.annex() && e.item.contains(u'+')) mirror_check(e, u'+', u'-');
        if (e.item.contains(u'-')) mirror_check(e, u'-', u'+');
    }
}

// Counts for each chart account the items that take it and reports any count but one, so both 0
// and 2 are findings.
void chart_without_parameters(std::vector<CheckEntry>& entries, const QList<std::pair<int, int>>& chart, QStringList& out) {
    for (const auto& [su, au] : chart) {
        const QString account = zero_pad(su, 3) + u'/' + zero_pad(au, 3);
        const QString key = account.leftJustified(10, u' ');
        int count = 0;
        for (CheckEntry& e : entries) {
            if (e.annex() || !same_account(key, e.key)) continue;
            // Marked before the bracket test: an item such as "(311)" names a known account, yet
            // does not take it and is left out of the count.
            e.matched = true;
            if (!e.item.contains(u'(')) ++count;
        }
        if (count != 1) out << QStringLiteral("účet %1  načtený  %2 krát").arg(account).arg(count);
    }
}

void parameters_without_chart(const std::vector<CheckEntry>& entries, QStringList& out) {
    for (const CheckEntry& e : entries)
        if (!e.matched)
            out << QStringLiteral("%1  řádek  %2  účet  %3  není v osnově.").arg(e.statement).arg(e.row, trim_side(2, e.item));
}

} // namespace

// The order must follow the slots that check_parameter_table fills, since
// parameter_check_print_lines picks a heading by the slot's index.
QStringList parameter_check_headings() {
    return {QStringLiteral("KONTROLA LOGICKÝCH VAZEB"), QStringLiteral("TEST NA OPAKOVANÝ ÚČET"),
            QStringLiteral("TEST NA ÚČTY V ZÁVORCE"),   QStringLiteral("TEST ÚČTŮ \"PLUS-MINUS\""),
            QStringLiteral("OSNOVA ANO - PARAMETRY NE"), QStringLiteral("PARAMETRY ANO - OSNOVA NE")};
}

ParameterCheck check_parameter_table(const QList<ParameterRow>& rows, StatementLayout layout,
                                     const QList<std::pair<int, int>>& chart) {
    ParameterCheck check;
    std::vector<CheckEntry> entries = entries_and_syntax(rows, layout, check.findings[0]);
    repeated_accounts(entries, check.findings[1]);
    bracketed_accounts(entries, check.findings[2]);
    plus_minus(entries, check.findings[3]);
    chart_without_parameters(entries, chart, check.findings[4]);
    parameters_without_chart(entries, check.findings[5]);
    // The empty first line is also a signal: parameter_check_print_lines skips a list that begins
    // with a blank one, so a finding must never start with an empty line.
    for (QStringList& list : check.findings)
        if (list.isEmpty()) list << QString() << QString() << spaces(28) + QStringLiteral("BEZ  CHYBY");
    return check;
}

// An account stored twice in the chart comes twice, and chart_without_parameters then tests it
// twice.
QList<std::pair<int, int>> chart_accounts(store::Database& db) {
    QList<std::pair<int, int>> accounts;
    store::Query q = db.query(QStringLiteral("SELECT Su, Au FROM Osnova ORDER BY Su, Au, Pocitadlo"));
    while (q.next()) accounts.append({q.value(0).toInt(), q.value(1).toInt()});
    return accounts;
}

// When no check found anything, only the two title lines and the empty line after them remain.
QStringList parameter_check_print_lines(const ParameterCheck& check) {
    QStringList lines{QStringLiteral("DIFERENCE ZADANÝCH PARAMETRŮ"), QStringLiteral("  (rozvaha a výkaz zisku)"), QString()};
    const QStringList headings = parameter_check_headings();
    for (size_t i = 0; i < check.findings.size(); ++i) {
        const QStringList& list = check.findings[i];
        if (list.isEmpty() || is_blank(list.first())) continue;
        lines << headings[int(i)];
        for (const QString& l : list) lines << QStringLiteral("  ") + l;
        lines << QStringLiteral("  ") + repeat_char(u'-', 47) << QString();
    }
    return lines;
}

} // namespace morvel::ledger
