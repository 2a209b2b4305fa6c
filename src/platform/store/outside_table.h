#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

namespace morvel::store {

// Table files that come from outside the firm (another computer, a flash drive): SQLite files
// whose schema nobody here wrote. A crafted file can carry views or triggers that change what a
// statement over it does, so such files are never attached to the firm's connection.

// The rows of the one table of the file at `path`, each with the `columns` asked for, read
// through a read-only connection of its own that trusts nothing in the file's schema. Throws
// StoreError (Czech, naming the file) when the file cannot be read, holds a view or a trigger,
// holds no table or more than one, or its table lacks one of `columns`.
QList<QVariantHash> read_outside_table(const QString& path, const QStringList& columns);

// Copies the table file `source` to `target` for another computer to read back with
// read_outside_table: one state of it, without the store's triggers, made by copy_table_file
// (built under a hidden name, synced and renamed over `target`). Throws StoreError when any step
// fails.
void export_table_file(const QString& source, const QString& target);

} // namespace morvel::store
