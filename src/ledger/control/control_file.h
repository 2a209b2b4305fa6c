#pragma once
#include <QByteArray>
#include <QString>

namespace morvel::ledger {

// The first `size` bytes of a control file that must hold at least one record; throws FileError
// with a Czech message when the file is missing, cannot be read or is shorter than one record.
QByteArray read_control_file(const QString& path, int size);

} // namespace morvel::ledger
