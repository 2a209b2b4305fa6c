#pragma once
#include "platform/store/database.h"
#include "platform/store/table_backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <string>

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
            store::Database db(folder);
            held = db.scalar("SELECT COUNT(*) FROM " + db.qualifiedName(QFileInfo(name).completeBaseName())).toString();
        } else {
            QFile file(QDir(folder).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                held = QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().left(12));
        }
        parts << name.toLower() + QLatin1Char('=') + held;
    }
    return parts.join(QStringLiteral(", "));
}

// Every file of a table folder whole, by its name in small letters, to compare two runs: a table's
// rows in their order with every column but those `ignored` (times of writing), another file's
// bytes in hex.
inline QMap<QString, QString> folder_contents(const QString& folder, const QStringList& ignored = {}) {
    QMap<QString, QString> contents;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (store::is_store_work_file(name)) continue;
        QStringList held;
        if (store::is_table_file(name)) {
            store::Database db(folder);
            store::Query q = db.query("SELECT * FROM " + db.qualifiedName(QFileInfo(name).completeBaseName()) + " ORDER BY rowid");
            while (q.next()) {
                QStringList row;
                const QStringList columns = q.columnNames();
                for (int i = 0; i < columns.size(); ++i)
                    if (!ignored.contains(columns[i], Qt::CaseInsensitive))
                        row << columns[i] + QLatin1Char('=') + q.value(i).toString();
                held << row.join(QLatin1Char(';'));
            }
        } else {
            QFile file(QDir(folder).filePath(name));
            if (file.open(QIODevice::ReadOnly)) held << QString::fromLatin1(file.readAll().toHex(' '));
        }
        contents.insert(name.toLower(), held.join(QLatin1Char('\n')));
    }
    return contents;
}

// The files `contents` holds otherwise than `reference` (or not at all), and those only it holds
// with something in them, comma separated: empty when it holds what `reference` does.
inline std::string differing_files(const QMap<QString, QString>& contents, const QMap<QString, QString>& reference) {
    QStringList names;
    for (auto it = reference.begin(); it != reference.end(); ++it)
        if (!contents.contains(it.key()) || contents.value(it.key()) != it.value()) names << it.key();
    for (auto it = contents.begin(); it != contents.end(); ++it)
        if (!reference.contains(it.key()) && !it.value().isEmpty()) names << it.key();
    return names.join(QStringLiteral(", ")).toStdString();
}

} // namespace morvel::test
