/*
 * Builds a condition from the typed search values and moves the journal cursor to a row that meets
 * it. find_in_journal asks the database for the matching row ids in one statement, then walks the
 * cursor, so the hit is the first one in the cursor's own order from the starting position. On a
 * miss the cursor goes back to the row it stood on.
 */
#include "ledger/core/browse/journal_search.h"

#include "platform/store/table_cursor.h"

#include <unordered_set>

namespace morvel::ledger {

// search_conditions pairs entry i with numbers[i], so reordering this table would assign typed
// values to other columns.
const std::array<SearchField, search_number_fields>& search_fields() {
    static const std::array<SearchField, search_number_fields> fields{{
        {"Pocitadlo", "pořadové číslo", false},
        {"Mesic_zuctovani", "měsíc", false},
        {"Davka", "dávka", false},
        {"Doklad", "doklad", false},
        {"Su", "SU", false},
        {"Au", "AU", false},
        {"St", "středisko", false},
        {"Vykon", "výkon", false},
        {"Kcs", "účtovaná částka v Kč", true},
        {"Cfa", "číslo faktury", true},
        {"Nj1", "Naturální jednotka 1", true},
        {"Nj2", "Naturální jednotka 2", true},
    }};
    return fields;
}

bool JournalSearch::hasCondition() const {
    if (!text.isEmpty()) return true;
    for (const QString& n : numbers)
        if (!n.isEmpty()) return true;
    return false;
}

RowConditions search_conditions(const JournalSearch& search, int accounting_year) {
    RowConditions c;
    c.side(search.side);
    if (search.period != SearchPeriod::Both)
        c.currentYear(accounting_year, search.period == SearchPeriod::CurrentYear);
    if (!search.text.trimmed().isEmpty()) c.contains(QStringLiteral("Text"), search.text, false);
    for (int i = 0; i < search_number_fields; ++i) {
        const QString& typed = search.numbers[i];
        if (typed.trimmed().isEmpty()) continue;
        const SearchField& f = search_fields()[i];
        const QString column = QString::fromLatin1(f.column), label = QString::fromUtf8(f.label);
        if (f.decimal) {
            const double value = read_decimal(typed, label);
            // Both ends are the same value: decimals are matched closely around it, since exact
            // equality of doubles is unreliable.
            c.nearlyBetween(column, value, value);
        } else {
            c.equals(column, read_whole(typed, label));
        }
    }
    return c;
}

bool find_in_journal(store::TableCursor& journal, const JournalSearch& search, int accounting_year) {
    // Built before the cursor moves, so a number that does not read throws with the cursor still
    // in place.
    const RowConditions c = search_conditions(search, accounting_year);
    const qint64 remembered = journal.bookmark();
    int start = 0;
    // Starting one past the current row lets a repeated search advance. At the end of the journal
    // the start equals recordCount and the walk is empty.
    if (search.fromCursor) start = journal.eof() ? journal.recordCount() : journal.position() + 1;

    // The matching rows are picked by one statement; the walk then keeps the cursor's order.
    std::unordered_set<qint64> matching;
    store::Query q = journal.database().query(
        QStringLiteral("SELECT rowid FROM %1").arg(journal.tableName()) + c.where(), c.params);
    while (q.next())
        matching.insert(q.int64(0));
    if (!matching.empty()) {
        for (int position = start; position < journal.recordCount(); ++position) {
            journal.moveTo(position);
            // Relies on the cursor's bookmark being the same number as the rowid selected above.
            if (matching.count(journal.bookmark())) return true;
        }
    }
    if (remembered) journal.gotoBookmark(remembered);
    return false;
}

} // namespace morvel::ledger
