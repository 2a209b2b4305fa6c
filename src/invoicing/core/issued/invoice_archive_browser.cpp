#include "invoicing/core/issued/invoice_archive_browser.h"

#include "invoicing/core/issued/invoice_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel::invoicing {

QStringList archived_files(const QString& invoicing_folder) {
    return QDir(pages_folder(invoicing_folder)).entryList(QDir::Files, QDir::Name);
}

QString delete_question(const QString& file_name) {
    const QString name = QFileInfo(file_name).completeBaseName();
    if (name.startsWith(QStringLiteral("FA"), Qt::CaseInsensitive))
        return QStringLiteral("Opravdu chcete vymazat v archivu fakturu číslo %1 ?").arg(name.right(12).trimmed());
    return QStringLiteral("Opravdu chcete vymazat v archivu fakturaci ze dne %1.%2.20%3, %4 hod.%5 min. ?")
        .arg(name.mid(6, 2), name.mid(3, 2), name.mid(0, 2), name.mid(9, 2), name.mid(12, 2));
}

bool delete_archived(const QString& invoicing_folder, const QString& file_name) {
    const QString pages = QDir(pages_folder(invoicing_folder)).filePath(file_name);
    if (QFile::exists(pages) && !QFile::remove(pages)) return false;
    QFile::remove(QDir(data_folder(invoicing_folder)).filePath(QFileInfo(file_name).completeBaseName() + QStringLiteral(".txt")));
    return true;
}

} // namespace morvel::invoicing
