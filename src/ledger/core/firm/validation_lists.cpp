/*
 * Turns the code tables into lists of text lines whose leading parts are padded to set widths, so
 * that a reader can cut them by position. The builders for chart, outputs and texts share one
 * table walk and differ only in the function that formats a row. The session loaders replace the
 * session's list with the result, while calculation units come from a filtered statement instead.
 */
#include "ledger/core/firm/validation_lists.h"

#include "ledger/core/ledger_session.h"
#include "platform/store/table_cursor.h"
#include "shared/core/text_format.h"

#include <functional>

namespace morvel::ledger {

namespace {

// St1..St10, Stod, Stdo: the cost centres a chart row or an output allows.
QString allowed_centres(const store::Record& row) {
    // Twelve codes of two characters make 24, so in a chart line the name starts at offset 30 (3 +
    // 3 + 24). The order of the columns is part of the line format.
    QString text;
    for (int i = 1; i <= 10; ++i) text += centre_code(row.integer(QStringLiteral("St%1").arg(i)));
    text += centre_code(row.integer(QStringLiteral("Stod")));
    text += centre_code(row.integer(QStringLiteral("Stdo")));
    return text;
}

// Every row of the table in the order of the named index (empty: the order of writing).
QStringList lines_of(store::Database& db, const QString& table, const QString& index,
                     const std::function<QString(const store::Record&)>& line) {
    QStringList lines;
    if (!db.tableExists(table)) return lines;
    store::TableCursor cursor(db, table);
    cursor.setIndex(index);
    for (bool more = cursor.first(); more; more = cursor.next()) lines << line(cursor.record());
    return lines;
}

} // namespace

// The two dots keep the width of a two-digit code, so the parts behind it do not shift; 5 becomes
// "05".
QString centre_code(int value) { return value == -1 ? QStringLiteral("..") : zero_pad(value, 2); }

QStringList chart_lines(store::Database& db, const QString& chart_index) {
    return lines_of(db, QStringLiteral("Osnova"), chart_index, [](const store::Record& r) {
        return zero_pad(r.integer(QStringLiteral("Su")), 3) + zero_pad(r.integer(QStringLiteral("Au")), 3) +
               allowed_centres(r) + r.text(QStringLiteral("Nazev"));
    });
}

QStringList output_lines(store::Database& ledger_db) {
    return lines_of(ledger_db, QStringLiteral("Vykony"), QStringLiteral("By_Vykon"), [](const store::Record& r) {
        return zero_pad(r.integer(QStringLiteral("Vykon")), 3) + allowed_centres(r);
    });
}

// The padding puts the start of the text at offset 22 however short the accounts are.
QStringList text_lines(store::Database& db) {
    return lines_of(db, QStringLiteral("Texty"), QStringLiteral("By_Ucty"), [](const store::Record& r) {
        return pad_text(r.text(QStringLiteral("Ucty")), 22, QLatin1Char('*'), false) + r.text(QStringLiteral("Text"));
    });
}

void Nacti_osnovu(LedgerSession& session) { session.chartLines = chart_lines(session.database()); }

void Nacti_vykony(LedgerSession& session) { session.outputLines = output_lines(session.database()); }

void Nacti_texty(LedgerSession& session) { session.textLines = text_lines(session.database()); }

void Nacti_kalkulacni_jednotky(LedgerSession& session) {
    // Cleared before the table check, so a missing table cannot leave the units of an earlier
    // load.
    session.calculationUnitLines.clear();
    store::Database& db = session.database();
    if (!db.tableExists(QStringLiteral("Kalk_jed"))) return;
    // The upper bound keeps the numbers within the eight digits they are padded to: 42 becomes
    // "00000042".
    store::Query q = db.query(
        QStringLiteral("SELECT Cislo FROM Kalk_jed WHERE Cislo > 0 AND Cislo < 99999999 ORDER BY Cislo"));
    while (q.next()) session.calculationUnitLines << zero_pad(q.value(0).toLongLong(), 8);
}

} // namespace morvel::ledger
