#pragma once
#include <QByteArray>
#include <QString>

namespace morvel::bank_files {

// Puts a payment file in place whole: it is built under a temporary name in the same folder and
// renamed on success, so a bank never receives half an order; on failure nothing is left. The file
// is readable by its owner only, as it may carry the firm's file code. Throws FileError.
void write_bank_file(const QString& path, const QByteArray& bytes);

} // namespace morvel::bank_files
