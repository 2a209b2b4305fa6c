#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

// An index the reindexing rebuilds: kind 1 is the table's key (unique, named by the table),
// kind 2 a case-insensitive secondary index; fields as "A;B;C" (blanks allowed around names).
struct ListedIndex {
    const char* folder;
    const char* table;
    const char* name;  // empty for the key
    int kind;
    const char* fields;
};
const QList<ListedIndex>& reindexed_indexes();

// Rebuilds the listed indexes of the firm's tables: per table one transaction that drops each
// listed index the table has and builds it again from its own definition, and builds a listed
// index the table lacks from the list. A table whose file is missing is passed over; a table whose
// rebuild fails (held by another program, damaged, a key that is not unique) keeps its indexes as
// they were and is reported to `failed` (told as `table_index_failure`), and the run goes on with
// the next table.
void reindex_firm(const QString& firm_folder, const std::function<void(const QString& table)>& failed);

} // namespace morvel::service
