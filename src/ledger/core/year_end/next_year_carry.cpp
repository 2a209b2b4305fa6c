#include "ledger/core/year_end/next_year_carry.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/table_backup.h"
#include "platform/wildcard.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::ledger {

namespace {

QString records(int rows) {
    if (rows == 1) return QStringLiteral("1 záznam");
    if (rows >= 2 && rows <= 4) return QStringLiteral("%1 záznamy").arg(rows);
    return QStringLiteral("%1 záznamů").arg(rows);
}

// Rows of the table file at `path`; -1 when it is no whole table.
int rows_of(const QString& path) {
    if (!store::holds_whole_table(path)) return -1;
    const QFileInfo file(path);
    return store::Database(file.absolutePath()).scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(file.completeBaseName())).toInt();
}

} // namespace

QString kept_table_line(const QString& table, int rows) {
    return QStringLiteral("%1 obsahuje %2, zůstává beze změny.").arg(table, records(rows));
}

void log_carry_end(bool carried, bool copy_failed, const std::function<void(const QString&)>& step) {
    step(QString());
    if (copy_failed)
        step(QStringLiteral("POZOR: KOPÍROVÁNÍ BYLO PŘERUŠENO. Převod nebyl proveden, nový rok zůstal beze změny."));
    else if (!carried)
        step(QStringLiteral("NEBYLO CO PŘEVÉST: nový rok již obsahuje všechna data."));
    else
        step(QStringLiteral("PŘEVOD BYL ÚSPĚŠNĚ UKONČEN."));
}

NextYearCarry::NextYearCarry(const QString& next_folder)
    : folder_(next_folder), db_(std::make_unique<store::Database>(next_folder)),
      change_(std::make_unique<store::FolderChange>(*db_)) {}

NextYearCarry::~NextYearCarry() {
    change_.reset();
    db_.reset();
}

int NextYearCarry::heldRows(const QString& table) const {
    if (!db_->tableExists(table) || !store::holds_whole_table(db_->tableFile(table))) return 0;
    return db_->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db_->qualifiedName(table))).toInt();
}

void NextYearCarry::buildTable(const store::TableDef& def, const std::function<void(store::Database&)>& fill) {
    change_->stageNewTable(def);
    change_->staged().transaction([&] { fill(change_->staged()); }, {def.name});
}

QStringList NextYearCarry::copyFiles(const QString& folder, std::initializer_list<CarriedFile> files,
                                     const std::function<void(const QString&)>& step) {
    QStringList failed;
    for (const CarriedFile& f : files) {
        const QString tested = QString::fromLatin1(f.tested);
        if (find_entry(folder, tested).isEmpty()) continue;
        const QString held = find_entry(folder_, tested);
        const QString shown = QStringLiteral("Soubor \"%1\"").arg(tested.toUpper());
        if (!held.isEmpty()) {
            if (store::is_table_file(tested)) {
                const QString table = QFileInfo(held).completeBaseName();
                const int rows = heldRows(table);
                if (rows > 0) {
                    step(QStringLiteral("%1 již existuje a obsahuje %2, zůstává beze změny.").arg(shown, records(rows)));
                    continue;
                }
                // Empty in both years: there is nothing to carry.
                if (store::holds_whole_table(held) && rows_of(find_entry(folder, tested)) == 0) continue;
            } else if (QFileInfo(held).size() > 0) {
                step(QStringLiteral("%1 již existuje, zůstává beze změny.").arg(shown));
                continue;
            }
        }
        for (const QString& name : matching_entries(folder, QString::fromLatin1(f.copied))) {
            if (store::is_store_work_file(name)) continue;
            try {
                change_->stageCopy(QDir(folder).filePath(name));
            } catch (const std::exception&) {
                failed << name;
            }
        }
    }
    return failed;
}

bool NextYearCarry::carries() const { return change_ ? change_->staging() : committed_; }

void NextYearCarry::commit() {
    committed_ = change_->staging();
    if (committed_) change_->commit();
    change_.reset();
}

} // namespace morvel::ledger
