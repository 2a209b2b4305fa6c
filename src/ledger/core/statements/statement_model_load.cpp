#include "ledger/core/statements/statement_model_load.h"

#include "ledger/core/statements/business_statement_model.h"
#include "ledger/core/statements/statement_table.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <unistd.h>

namespace morvel::ledger {

namespace {

// The model is copied beside the table first and renamed over it in one step, so that a kill
// leaves the old table or the new one, never none; the old one is kept under the backup name
// (a second name of the same file, made before the rename).
StatementModelLoad replace_by_model(const QString& ledger_folder, const QString& templates_folder,
                                    const QString& backup) {
    StatementModelLoad result;
    const QString model = find_entry(templates_folder, statement_model_name + QStringLiteral(".db"));
    if (model.isEmpty()) {
        result.error = QStringLiteral("Vzorová struktura %1 nebyla nalezena.")
                           .arg(QDir::toNativeSeparators(QDir(templates_folder).filePath(statement_model_name + ".db")));
        return result;
    }
    const QDir dir(ledger_folder);
    QString table = find_entry(ledger_folder, statement_table_name + QStringLiteral(".db"));
    if (table.isEmpty()) table = dir.filePath(statement_table_name + QStringLiteral(".db"));
    const QString part = dir.filePath(statement_table_name + QStringLiteral(".db.part"));
    QFile::remove(part);
    if (!copy_file_private(model, part)) {
        result.error = QStringLiteral("Vzorovou strukturu nelze zkopírovat do složky %1.")
                           .arg(QDir::toNativeSeparators(ledger_folder));
        return result;
    }
    if (QFile::exists(table)) {
        const bool kept = !QFile::exists(backup) &&
                          (::link(QFile::encodeName(table).constData(), QFile::encodeName(backup).constData()) == 0 ||
                           copy_file_private(table, backup));
        if (!kept) {
            QFile::remove(part);
            result.error = QStringLiteral("Původní strukturu nelze uložit jako %1; zůstává beze změny.")
                               .arg(QDir::toNativeSeparators(backup));
            return result;
        }
        result.backup = backup;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(table).constData()) != 0) {
        QFile::remove(part);
        if (!result.backup.isEmpty()) QFile::remove(result.backup);
        result.backup.clear();
        result.error = QStringLiteral("Vzorovou strukturu nelze uložit jako %1; původní zůstává.")
                           .arg(QDir::toNativeSeparators(table));
        return result;
    }
    result.loaded = true;
    return result;
}

} // namespace

StatementModelLoad load_statement_model(const QString& ledger_folder, const QString& templates_folder) {
    const QDir dir(ledger_folder);
    QString backup;
    do {
        const int n = static_cast<int>(QRandomGenerator::global()->bounded(99999999));
        backup = dir.filePath(QStringLiteral("VykazyH_%1.bak").arg(n));
    } while (QFile::exists(backup));
    return replace_by_model(ledger_folder, templates_folder, backup);
}

bool restore_statement_table(const QString& ledger_folder) {
    if (!find_entry(ledger_folder, statement_table_name + QStringLiteral(".db")).isEmpty()) return false;
    const QFileInfoList backups = QDir(ledger_folder).entryInfoList(
        {statement_table_name + QStringLiteral(".bak"), statement_table_name + QStringLiteral("_*.bak")}, QDir::Files, QDir::Time);
    if (backups.isEmpty()) return false;
    const QString table = QDir(ledger_folder).filePath(statement_table_name + QStringLiteral(".db"));
    const QString part = table + QStringLiteral(".part");  // the model's copy of the killed load, maybe cut short
    QFile::remove(part);
    return copy_file_private(backups.first().absoluteFilePath(), part) &&
           std::rename(QFile::encodeName(part).constData(), QFile::encodeName(table).constData()) == 0;
}

StatementModelLoad ensure_statement_structure(const QString& ledger_folder, const QString& templates_folder) {
    {
        store::Database db(ledger_folder);
        if (!db.tableExists(statement_table_name)) return {};
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VykazyH WHERE UPPER(TRIM(Typ)) = 'U'")).toInt() > 0)
            return {};
    }
    return replace_by_model(ledger_folder, templates_folder, QDir(ledger_folder).filePath("VykazyH.bak"));
}

} // namespace morvel::ledger
