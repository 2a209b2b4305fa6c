#pragma once
#include "platform/store/database.h"
#include "platform/store/table_backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace morvel::test {

// What a table folder holds, to compare it with an undisturbed run: each file with its rows (a
// table; its rows may carry the time they were written) or a digest of its bytes; empty for no
// file at all.
inline QString folder_state(const QString& folder) {
    QStringList parts;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (store::is_store_work_file(name)) continue;
        QString held;
        if (store::is_table_file(name)) {
            held = store::Database(folder).scalar("SELECT COUNT(*) FROM " + QFileInfo(name).completeBaseName()).toString();
        } else {
            QFile file(QDir(folder).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                held = QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().left(12));
        }
        parts << name.toLower() + QLatin1Char('=') + held;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace morvel::test
