#pragma once
#include <QString>
#include <QStringList>

namespace morvel::ledger {

// The check of a ledger folder before another module works with it: "V adresáři "…" nebyly
// nalezeny soubory pro účetnictví:" and a line for each of `files` that is missing, in capitals;
// empty when all are there.
QString missing_ledger_files_message(const QString& ledger_folder, const QStringList& files);

} // namespace morvel::ledger
