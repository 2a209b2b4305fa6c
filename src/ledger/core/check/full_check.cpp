/*
 * Checks a year's journal rows and gathers the faults as text in four lists. The run makes up to
 * two passes: one judges accounts with their cost centres and outputs, the other walks the
 * documents in order and handles double entry, open item dates and calculation units together.
 * add_final_lines then marks the lists that stayed empty, and it has to run before
 * direct_print_lines if those marks are to be printed. Apart from this, two functions count and
 * fill blank amounts; the filling is the only write.
 */
#include "ledger/core/check/full_check.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace morvel::ledger {

namespace {

constexpr int kAccountStep = 100;  // rows between two reports of the account check
constexpr int kCombinedStep = 25;  // of the combined pass

// Shared by both passes and their row counts, so that progress and total cover the same rows. Rows
// of month 0 are left out. The text starts with a blank because it is appended to a SELECT, and it
// takes one parameter, the year.
const QString current_rows =
    QStringLiteral(" FROM Uctovano WHERE Rok_zuctovani = ? AND Mesic_zuctovani <> 0");

// The fault words of one combination of account, analytic account, cost centre and output, and
// the part of the line that names it.
struct Combination {
    // Ends with a colon and two blanks, ready for a fault word to be appended.
    QString name;
    QStringList faults;
};

// For account 501, analytic 1, centre 5 and output 20 the name is "501/001  -  05  020:  "; the
// output part appears only for result accounts. The account and the output are judged separately,
// so one combination can carry two faults.
Combination judge(const FullCheckRules& r, int su, int au, int centre, int output) {
    const bool needsOutput = r.control.is_result_account(su);
    Combination c;
    c.name = zero_pad(su, 3) + QLatin1Char('/') + zero_pad(au, 3) + QStringLiteral("  -  ") + zero_pad(centre, 2);
    if (needsOutput) c.name += QStringLiteral("  ") + zero_pad(output, 3);
    c.name += QStringLiteral(":  ");
    const QString centreText = QString::number(centre);
    switch (check_account(r.chart, QString::number(su), QString::number(au), centreText)) {
    case Lookup::Missing: c.faults << QStringLiteral("účet"); break;
    case Lookup::CentreRefused: c.faults << QStringLiteral("účet-středisko"); break;
    case Lookup::Ok: break;
    }
    // A result account must have a known output, so 0 is looked up as well. Any other account must
    // have none, and a number other than 0 is itself the fault.
    if (needsOutput) {
        switch (check_output(r.outputs, QString::number(output), centreText)) {
        case Lookup::Missing: c.faults << QStringLiteral("výkon"); break;
        case Lookup::CentreRefused: c.faults << QStringLiteral("výkon-středisko"); break;
        case Lookup::Ok: break;
        }
    } else if (output != 0) {
        c.faults << QStringLiteral("účet-výkon");
    }
    return c;
}

// Both modes read the same first four columns; the fifth is the number of rows in the group when
// summarised and the row's counter otherwise. Returns false when the progress callback stops the
// run.
bool account_check(store::Database& db, const FullCheckRules& r, bool summarised, QStringList& lines,
                   const RunProgress& progress) {
    const QString where = current_rows + QStringLiteral(" AND Su > 0");
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*)") + where, {r.year}).toLongLong();
    // A blank number counts as 0, so blank and 0 fall into the same group and the same judgement.
    const QString columns = QStringLiteral("COALESCE(Su, 0), COALESCE(Au, 0), COALESCE(St, 0), COALESCE(Vykon, 0)");
    const QString sql = summarised
                            ? QStringLiteral("SELECT %1, COUNT(*)").arg(columns) + where +
                                  QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4")
                            : QStringLiteral("SELECT %1, Pocitadlo").arg(columns) + where +
                                  QStringLiteral(" ORDER BY Pocitadlo");
    store::Query q = db.query(sql, {r.year});
    QHash<qint64, Combination> judged; // row by row, each combination is judged once
    qint64 done = 0;
    while (q.next()) {
        const int su = static_cast<int>(q.int64(0)), au = static_cast<int>(q.int64(1));
        const int centre = static_cast<int>(q.int64(2)), output = static_cast<int>(q.int64(3));
        // Gives each of the last three numbers three decimal digits: 501, 1, 5, 20 becomes
        // 501001005020. Keys stay distinct while those three lie within 0-999, and the value needs
        // 64 bits.
        const qint64 key = ((qint64(su) * 1000 + au) * 1000 + centre) * 1000 + output;
        auto found = judged.find(key);
        if (found == judged.end()) found = judged.insert(key, judge(r, su, au, centre, output));
        const QString prefix = summarised ? QString::number(q.int64(4)) + QStringLiteral(" krát:  ")
                                          : QStringLiteral("Položka ") + QString::number(q.int64(4)) + QStringLiteral(":  ");
        // One line for each fault, so a row with a wrong account and a wrong output is listed
        // twice; without faults nothing is added.
        for (const QString& fault : found->faults)
            lines << prefix + found->name + fault;
        // Counts journal rows, not groups, so that it ends at the total in both modes.
        done += summarised ? q.int64(4) : 1;
        // Group sizes can jump over the multiples of the step, for example from 98 to 103, so the
        // summarised mode reports after every group.
        if (done % kAccountStep == 0 || summarised)
            if (!go_on(progress, done, total)) return false;
    }
    return true;
}

// Text that is not a number becomes 0, which changes nothing, as the pass never looks up unit 0.
QSet<int> permitted_units(const QStringList& lines) {
    QSet<int> units;
    for (const QString& line : lines)
        units.insert(line.toInt());
    return units;
}

// `proved_kontrolu_podvojnosti_salda_jednotek`: one pass in the order of By_Tr3.
bool combined_pass(store::Database& db, const FullCheckRules& r, const FullCheckOptions& o, FullCheckLists& out,
                   const RunProgress& progress) {
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*)") + current_rows, {r.year}).toLongLong();
    // The rows of one document must follow each other, because the pass compares a row only with
    // the one before it. Without this order a document would be judged in pieces and reported as
    // unbalanced.
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Mesic_zuctovani, COALESCE(Doklad, 0), COALESCE(Su, 0), "
                                             "Kcs_MD, Kcs_Dal, Datum_Zuctovani, COALESCE(Kalk_jed, 0)") +
                                  current_rows +
                                  QStringLiteral(" ORDER BY Rok_zuctovani, Mesic_zuctovani, Doklad, Pocitadlo"),
                              {r.year});
    const QSet<int> units = permitted_units(r.calcUnits);
    // -1 means that no document has been started, so the first call of judge_document reports
    // nothing.
    int month = -1;
    qint64 document = -1;
    AmountSum debit, credit;
    // Closes the document read so far and clears the sums for the next. The tolerance of 0.001
    // absorbs the rest of binary fractions, while a difference of one hundredth is still reported.
    const auto judge_document = [&] {
        if (o.doubleEntry && month >= 0 && std::fabs(debit.value() - credit.value()) > 0.001)
            out.doubleEntry << QStringLiteral("Měsíc: %1,  doklad: %2").arg(month).arg(document);
        debit = AmountSum();
        credit = AmountSum();
    };
    qint64 done = 0;
    while (q.next()) {
        const qint64 row = q.int64(0);
        const int rowMonth = static_cast<int>(q.int64(1));
        const qint64 rowDocument = q.int64(2);
        // The month is part of the key: document 15 of March and document 15 of April are balanced
        // separately.
        if (rowMonth != month || rowDocument != document) {
            judge_document();
            month = rowMonth;
            document = rowDocument;
        }
        debit.add(q.value(4).toDouble());
        credit.add(q.value(5).toDouble());
        if (o.openItemDates && r.control.is_open_item_account(static_cast<int>(q.int64(3)))) {
            const QDate date = q.value(6).toDate();
            // Only the month is compared, not the year. A missing date is a fault too and leaves
            // the text after the dash empty.
            if (!date.isValid() || date.month() != rowMonth)
                out.openItemDates << QStringLiteral("Položka %1 : %2 - %3")
                                         .arg(row)
                                         .arg(zero_pad(rowMonth, 2), date.toString(QStringLiteral("d.M.yyyy")));
        }
        // 0 or blank means that the row has no calculation unit, which is allowed.
        const qint64 unit = q.int64(7);
        if (o.calcUnits && unit != 0 && !units.contains(static_cast<int>(unit)))
            out.calcUnits << QStringLiteral("Pol.%1 : %2 nepovol.kalk.jed.").arg(row).arg(unit);
        if (++done % kCombinedStep == 0 && !go_on(progress, done, total)) return false;
    }
    // No later row closes the last document, so it is judged here.
    judge_document();
    return true;
}

// A list with faults stays untouched. A second call changes nothing either, since the first has
// filled the list.
void final_line(QStringList& list, bool ran, int okIndent, int skippedIndent) {
    if (!list.isEmpty()) return;
    list << QString();
    list << (ran ? spaces(okIndent) + QStringLiteral("BEZ  CHYBY") : spaces(skippedIndent) + QStringLiteral("NEKONTROLOVÁNO"));
}

void print_section(QStringList& lines, const QString& heading, const QStringList& list, bool emptyAfter) {
    lines << heading;
    for (const QString& line : list)
        lines << spaces(5) + line;
    if (emptyAfter) lines << QString();
}

} // namespace

// A stopped run gives up the lists gathered so far, so a partial result cannot be taken for a full
// one. The second pass runs once if any of its three options is on.
std::optional<FullCheckLists> run_full_check(store::Database& db, const FullCheckRules& rules,
                                             const FullCheckOptions& options, const RunProgress& progress) {
    FullCheckLists lists;
    if (options.accounts != AccountCheck::None &&
        !account_check(db, rules, options.accounts == AccountCheck::Summarised, lists.accounts, progress))
        return std::nullopt;
    if ((options.doubleEntry || options.openItemDates || options.calcUnits) &&
        !combined_pass(db, rules, options, lists, progress))
        return std::nullopt;
    return lists;
}

void add_final_lines(FullCheckLists& lists, const FullCheckOptions& o) {
    final_line(lists.accounts, o.accounts != AccountCheck::None, 25, 20);
    final_line(lists.doubleEntry, o.doubleEntry, 15, 10);
    final_line(lists.openItemDates, o.openItemDates, 15, 10);
    final_line(lists.calcUnits, o.calcUnits, 15, 10);
}

// Headings keep their numbers when others are left out: with double entry alone, the print starts
// with "2. PODVOJNOST".
QStringList direct_print_lines(const FullCheckLists& lists, const FullCheckOptions& o) {
    QStringList lines{QStringLiteral("ZJIŠTĚNÉ  NESROVNALOSTI"), QString()};
    if (o.accounts != AccountCheck::None) print_section(lines, QStringLiteral("1. ÚČTY - VÝKONY"), lists.accounts, true);
    if (o.doubleEntry) print_section(lines, QStringLiteral("2. PODVOJNOST"), lists.doubleEntry, true);
    if (o.openItemDates) print_section(lines, QStringLiteral("3. MĚSÍC V SALDOKONTU"), lists.openItemDates, true);
    if (o.calcUnits) print_section(lines, QStringLiteral("4. KALKULAČNÍ  JEDNOTKY"), lists.calcUnits, false);
    return lines;
}

// Covers the whole table, including other years and month 0, which the checks above leave out.
int count_blank_amounts(store::Database& db) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) POCET FROM UCTOVANO WHERE KCS_MD IS NULL OR KCS_DAL IS NULL"))
        .toInt();
}

int fill_blank_amounts(store::Database& db) {
    int rows = 0;
    db.transaction(
        [&] {
            // Counted before the updates, as afterwards nothing would be left to count. A row with
            // both amounts blank is changed by both updates but counts once.
            rows = count_blank_amounts(db);
            db.exec(QStringLiteral("UPDATE UCTOVANO SET KCS_MD=0 WHERE KCS_MD IS NULL"));
            db.exec(QStringLiteral("UPDATE UCTOVANO SET KCS_DAL=0 WHERE KCS_DAL IS NULL"));
        },
        {QStringLiteral("Uctovano")});
    return rows;
}

} // namespace morvel::ledger
