#pragma once
#include <QString>

namespace morvel::ledger {

// Replacing the firm's statement table by the model VykazyH_2016 of the templates folder. The
// old table is kept under a backup name; when anything fails, it stays in place and `error` says
// why in Czech.
struct StatementModelLoad {
    bool loaded = false;
    QString backup;  // the old table's new file, when it was renamed
    QString error;
};

StatementModelLoad load_statement_model(const QString& ledger_folder, const QString& templates_folder);

// A statement table lost by a load the old program killed between its two renames (the table
// renamed to a backup, the model not yet in place): the newest backup is put back. True when it was.
bool restore_statement_table(const QString& ledger_folder);

// A table without a single account row cannot give any figure: it is replaced by the model, the
// old one kept as VykazyH.bak. An existing VykazyH.bak leaves the table alone.
StatementModelLoad ensure_statement_structure(const QString& ledger_folder, const QString& templates_folder);

} // namespace morvel::ledger
