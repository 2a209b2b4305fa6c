#pragma once
#include <QByteArray>
#include <QString>

namespace morvel::report {

// Writes bytes under a temporary name beside path and renames it over path.
void save_file(const QString& path, const QByteArray& bytes);
// Czech message for a file that cannot be written.
QString cannot_write(const QString& path, const QString& reason);

} // namespace morvel::report
