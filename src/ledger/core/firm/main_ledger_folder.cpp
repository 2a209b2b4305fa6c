#include "ledger/core/firm/main_ledger_folder.h"

#include "ledger/core/control/control_file.h"
#include "ledger/core/control/ledger_control_record.h"
#include "platform/drive_map.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace morvel::ledger {

QString missing_ledger_file_lines(const QString& folder, const QStringList& files) {
    QString lines;
    for (const QString& file : files)
        if (!QFileInfo::exists(resolve_path(folder + QLatin1Char('/') + file)))
            lines += QStringLiteral("\n- \"%1\"").arg(file.toUpper());
    return lines;
}

QString without_trailing_slash(QString folder) {
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))) folder.chop(1);
    return folder;
}

QString main_ledger_folder(const QString& local, const QString& firm, const QString& drive, const QString& install_root,
                           const DriveMap& drives) {
    const QString letter = drive.left(1).toUpper();
    if (letter.isEmpty() || letter == QLatin1String("/") || letter == install_root.left(1).toUpper()) return local;
    const QString mapped = drives.folder(letter.at(0));
    if (!mapped.isEmpty()) return QDir(mapped).filePath(firm + QStringLiteral("/Ucet"));
    return letter + QLatin1Char(':') + local;
}

bool ledger_elsewhere(const QString& local, const QString& main_folder) {
    return without_trailing_slash(local).toUpper() != without_trailing_slash(main_folder).toUpper();
}

QString main_ledger_files_fault(const QString& folder) {
    const QString lines =
        missing_ledger_file_lines(folder, {QStringLiteral("rid_ucet.idx"), QStringLiteral("uctovano.db")});
    if (lines.isEmpty()) return {};
    return QStringLiteral("V adresáři \"%1\" nebyly nalezeny soubory pro účetnictví:\n").arg(folder) + lines +
           QStringLiteral("\n\nVe zpracování nelze pokračovat.");
}

void copy_main_ledger_control(const QString& main_folder, const QString& local) {
    const QString source = resolve_path(main_folder + QStringLiteral("/rid_ucet.idx"));
    read_control_file(source, LedgerControlRecord::size);  // missing or short: its message
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) read_control_file(source, LedgerControlRecord::size);
    const QByteArray bytes = file.readAll();
    // Another computer's file of another size is no record of ours: the local one stays.
    if (bytes.size() != LedgerControlRecord::size)
        throw FileError(QStringLiteral("Řídicí soubor %1 je poškozený: má %2 bajtů, záznam má mít %3.")
                            .arg(source)
                            .arg(bytes.size())
                            .arg(LedgerControlRecord::size));
    save_control_file(local + QStringLiteral("/rid_ucet.idx"), bytes);
}

} // namespace morvel::ledger
