#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The documents (`Doklad` of a month) a change of the journal rows whose `Pocitadlo` lies in
// lower-upper would break, one line each, for the question asked before the change is written.
// Deleting the block: the documents it cuts through whose remaining rows' debit and credit differ.
QStringList documents_unbalanced_without_block(store::Database& ledger, int lower, int upper);
// Moving the block into `month`: the documents it cuts through, whose rows would then lie in two
// months.
QStringList documents_split_by_month_change(store::Database& ledger, int lower, int upper, int month);

// The question over such lines ("Ne" is its default answer).
QString broken_documents_question(const QStringList& lines);

} // namespace morvel::service
