#pragma once
#include <QString>
#include <QStringList>

namespace morvel::invoicing {

// The archive browser "Archiv faktur": the printed invoices of `Archiv`, sorted by name.
QStringList archived_files(const QString& invoicing_folder);

// The question before deleting: an invoice by its number, a stock-invoicing run by its time
// (its name holds year, month, day, hour and minute at fixed places).
QString delete_question(const QString& file_name);

// Deletes the pages file and the invoice's data file when there is one; false when the pages
// file could not be deleted.
bool delete_archived(const QString& invoicing_folder, const QString& file_name);

} // namespace morvel::invoicing
