#pragma once
#include "ledger/core/posting/journal_row.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// "Only the differences": a run posts what it computes minus what its earlier runs of the month
// posted, so an unchanged month posts nothing and a reduced amount posts a negative amount on
// the same side. Sides are never swapped.
struct DifferenceRule {
    int year = 0;
    int month = 0;
    QString origin;           // earlier runs: rows whose `Puvod` is exactly the origin the run writes
    // A run that writes several origins (one per kind, with `Puvod` among the key columns) names
    // them all here; its earlier rows are those of any of them.
    QStringList origins;
    QStringList key_columns;  // journal columns that tell the amounts apart (`Su`, `Au`, `St`...)
    // Quantities netted per key like the amounts (`Nj1`, `Nj2`, 3 decimals). A key's quantity
    // difference rides on its first amount row only, so that a key with both a debit and a credit
    // difference does not count it twice; without an amount difference it gets a row of its own.
    QStringList unit_columns;
    // Whether a key whose amounts net to nothing still gets a row for its quantities alone.
    bool units_alone = true;
    JournalRow common;        // columns every difference row carries (`Doklad`, `Datum_Zuctovani`, `Text`)
};

// The rows that remain of `rows` after netting them per key and side against the journal's
// earlier rows of the rule. Call it inside the write transaction, as a posting's step before
// appending: `request.before_append = only_differences(rule)`.
QList<JournalRow> net_against_earlier(store::Database& ledger_db, const QList<JournalRow>& rows,
                                      const DifferenceRule& rule);
std::function<void(store::Database&, QList<JournalRow>&)> only_differences(const DifferenceRule& rule);

} // namespace morvel::ledger
