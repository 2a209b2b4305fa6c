#include "invoicing/core/firm/main_computer.h"

#include "platform/drive_map.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::invoicing {

QString local_drive_letter(const DriveMap& drives, const QString& install_root) {
    const QChar letter = drive_letter_of(drives.to_stored(install_root));
    return letter.isNull() ? QStringLiteral("C") : QString(letter.toUpper());
}

QString main_computer_folder(const QString& ledger_folder, const QString& data_root, const QString& drive,
                             const QString& local_drive, const DriveMap& drives) {
    const QString letter = drive.trimmed().left(1).toUpper();
    if (letter.isEmpty() || letter == local_drive.toUpper()) return ledger_folder;
    const QString below = QDir(QFileInfo(data_root).absolutePath()).relativeFilePath(ledger_folder);
    const QString mapped = drives.folder(letter.at(0));
    if (mapped.isEmpty()) return letter + QStringLiteral(":\\") + QDir::toNativeSeparators(below).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QDir(mapped).filePath(below);
}

} // namespace morvel::invoicing
