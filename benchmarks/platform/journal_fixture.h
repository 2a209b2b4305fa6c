#pragma once
#include "platform/store/field_def.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace morvel::bench {

// A table of the journal's shape: 47 columns, five indexes.
store::TableDef journal_shape();

// What one appended row holds; the store gets it as the suite's callers pass values, raw SQLite
// through its own binding calls.
struct JournalRow {
    int month, year, batch;
    QDate posted;
    int document, su, au;
    double debit, amount;
    QDateTime written;  // the two rows of a document share it
};
JournalRow journal_row(int i);
QVariantList journal_row_values(const JournalRow& row);
extern const char* const journal_insert_sql;  // parameters in the order of journal_row_values

// The columns the walks read and the order of the index `By_Tr4`, for raw statements.
extern const char* const journal_by_tr4_order;

// A folder holding `Uctovano.db` of `rows` rows, written once per run and shared by the benchmarks.
QString shared_journal_folder(int rows);

// A plain SQLite connection to a table file with the suite's collations and the store's cache
// settings, so that raw figures stand beside the store's on equal terms.
sqlite3* open_raw(const QString& file);
void close_raw(sqlite3* db);
// Appends `count` rows from number `first` through a prepared statement in one transaction.
void append_raw(sqlite3* db, int first, int count);

} // namespace morvel::bench
