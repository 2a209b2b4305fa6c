#pragma once
#include <QString>
#include <QStringList>

namespace morvel::invoicing {

// The ledger files the invoicing program needs in the firm's ledger folder, in the order the
// message lists them, and those it needs in the main computer's ledger folder.
const QStringList& needed_ledger_files();
const QStringList& main_computer_ledger_files();

// "V adresáři "…" nebyly nalezeny soubory pro účetnictví:" with a line for each of `files`
// missing in `folder`, then "Ve zpracování nelze pokračovat."; empty when none is missing.
QString missing_ledger_files_text(const QString& folder, const QStringList& files);

// The same for the stock program's files that stock billing and its cancellation need
// ("... soubory pro zásoby:"); empty when both are there.
QString missing_stock_files_text(const QString& stock_folder);

} // namespace morvel::invoicing
