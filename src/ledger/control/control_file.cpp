#include "ledger/control/control_file.h"

#include "platform/file_error.h"

#include <QFile>
#include <QFileInfo>

namespace morvel::ledger {

QByteArray read_control_file(const QString& path, int size) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Řídicí soubor %1 nelze otevřít: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.read(size);
    if (bytes.size() < size)
        throw FileError(QStringLiteral("Řídicí soubor %1 je poškozený: má %2 bajtů, záznam potřebuje %3.")
                            .arg(QFileInfo(path).fileName())
                            .arg(bytes.size())
                            .arg(size));
    return bytes;
}

} // namespace morvel::ledger
