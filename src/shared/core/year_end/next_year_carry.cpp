#include "shared/core/year_end/next_year_carry.h"

#include "platform/descriptor_files.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/table_backup.h"
#include "platform/wildcard.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace morvel {

namespace {

QString records(int rows) {
    if (rows == 1) return QStringLiteral("1 záznam");
    if (rows >= 2 && rows <= 4) return QStringLiteral("%1 záznamy").arg(rows);
    return QStringLiteral("%1 záznamů").arg(rows);
}

// Equal as a whole to the rows the opening seeds: as many, each as often as seeded, every column
// but the counter. A layout other than the opening's is a user's.
bool holds_only_seeds(store::Database& db, const QString& table, int rows, const OpeningContent& opening) {
    for (const OpeningContent::SeededTable& seeded : opening.tables) {
        if (seeded.def.name.compare(table, Qt::CaseInsensitive) != 0) continue;
        if (rows != int(seeded.rows.size())) return false;
        QStringList columns;
        for (const store::FieldDef& f : seeded.def.fields)
            if (f.type != store::FieldType::AutoInc) columns << QStringLiteral("\"%1\" IS ?").arg(f.name);
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(db.qualifiedName(table), columns.join(QStringLiteral(" AND ")));
        try {
            for (const QVariantList& row : seeded.rows) {
                if (row.size() != columns.size()) return false;
                const auto seeded_times = std::count(seeded.rows.begin(), seeded.rows.end(), row);
                if (db.scalar(sql, row).toInt() != seeded_times) return false;
            }
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    return false;
}

// Rows of `db`'s `table` beyond what the opening writes: 0 when it is missing, cut short, empty
// or holds only the seeded rows.
int rows_beyond_opening(store::Database& db, const QString& table, const OpeningContent& opening) {
    if (!db.tableExists(table) || !store::holds_whole_table(db.tableFile(table))) return 0;
    const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualifiedName(table))).toInt();
    return holds_only_seeds(db, table, rows, opening) ? 0 : rows;
}

QString file_shown(const QString& name) { return QStringLiteral("Soubor \"%1\"").arg(name.toUpper()); }

QString kept_table(const QString& shown, int rows) { return QStringLiteral("%1 (%2)").arg(shown, records(rows)); }

} // namespace

NextYearCarry::NextYearCarry(const QString& next_folder, OpeningContent opening)
    : folder_(next_folder), opening_(std::move(opening)), db_(std::make_unique<store::Database>(next_folder)),
      change_(std::make_unique<store::FolderChange>(*db_)) {}

NextYearCarry::~NextYearCarry() {
    change_.reset();
    db_.reset();
}

int NextYearCarry::heldRows(const QString& table) const { return rows_beyond_opening(*db_, table, opening_); }

const QByteArray* NextYearCarry::defaultRecord(const QString& name) const {
    for (const auto& [file, bytes] : opening_.records)
        if (file.compare(name, Qt::CaseInsensitive) == 0) return &bytes;
    return nullptr;
}

bool NextYearCarry::heldFile(const QString& name) const {
    const QString held = find_entry(folder_, name);
    if (held.isEmpty()) return false;
    if (store::is_table_file(name)) return heldRows(QFileInfo(held).completeBaseName()) > 0;
    const QByteArray bytes = regular_file_bytes(held);
    if (bytes.isEmpty()) return false;
    const QByteArray* opening_default = defaultRecord(name);
    return !opening_default || bytes != *opening_default;
}

void NextYearCarry::keepTable(const QString& shown, int rows, const Step& step) {
    step(QStringLiteral("%1 obsahuje %2, zůstává beze změny.").arg(shown, records(rows)));
    kept_ << kept_table(shown, rows);
}

void NextYearCarry::keepFile(const QString& shown, const Step& step) {
    step(QStringLiteral("%1 již existuje, zůstává beze změny.").arg(file_shown(shown)));
    kept_ << shown.toUpper();
}

std::vector<QVariantList> NextYearCarry::seedsOf(const QString& table) const {
    for (const OpeningContent::SeededTable& seeded : opening_.tables)
        if (seeded.def.name.compare(table, Qt::CaseInsensitive) == 0) return seeded.rows;
    return {};
}

QString NextYearCarry::referringRows(const QString& code, const QStringList& referred_by) const {
    QStringList found;
    for (const QString& reference : referred_by) {
        const QString table = reference.section(QLatin1Char('.'), 0, 0), column = reference.section(QLatin1Char('.'), 1);
        const auto carried = carried_.constFind(table.toLower());
        if (carried == carried_.cend()) continue;
        QStringList keys;
        for (const QVariantHash& row : carried->rows) {
            QVariant held;
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(column, Qt::CaseInsensitive) == 0) held = it.value();
            if (held.toString().trimmed() != code) continue;
            QStringList key;
            for (const QString& k : carried->key) key << row.value(k).toString().trimmed();
            keys << key.join(QLatin1Char('/'));
        }
        if (!keys.isEmpty()) found << QStringLiteral("%1 %2").arg(table.toUpper(), keys.join(QStringLiteral(", ")));
    }
    return found.join(QStringLiteral("; "));
}

KeyedRows NextYearCarry::carryByKey(const store::TableDef& def, const QStringList& key,
                                    const std::vector<QVariantHash>& rows, const KeyShown& shown, const Step& step,
                                    DifferingRows differing, const QStringList& referred_by) {
    if (heldRows(def.name) == 0) {
        buildTable(def, [&](store::Database& staged) {
            for (const QVariantHash& row : rows) staged.insert(def.name, row);
        });
        KeyedRows all;
        all.missing = rows;
        carried_.insert(def.name.toLower(), {key, rows});
        return all;
    }
    KeyedRows laid = lay_beside(*db_, def, key, rows, seedsOf(def.name));
    if (!laid.missing.empty()) {
        changeTable(def.name, [&](store::Database& staged) {
            for (qint64 seeded : std::as_const(laid.seeded))
                staged.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(def.name), {seeded});
            for (const QVariantHash& row : laid.missing) staged.insert(def.name, row);
        });
    }
    carried_.insert(def.name.toLower(), {key, laid.missing});
    const auto keys = [&shown](const QStringList& list) {
        return QStringLiteral("%1 %2").arg(shown.key, list.join(QStringLiteral(", ")));
    };
    if (differing == DifferingRows::Kept && !laid.differing.isEmpty()) {
        QStringList named;
        for (const QString& code : std::as_const(laid.differing)) {
            const QString referring = referringRows(code, referred_by);
            named << (referring.isEmpty() ? code
                                          : QStringLiteral("%1 (odkazy z převedených záznamů: %2)").arg(code, referring));
        }
        step(QStringLiteral("%1: v novém roce zapsáno jinak, zůstává beze změny a nepřevádí se: %2.")
                 .arg(shown.table, keys(named)));
        kept_ << QStringLiteral("%1 (%2)").arg(shown.table, keys(laid.differing));
    }
    if (!laid.typed.isEmpty())
        step(QStringLiteral("%1: zapsáno jen v novém roce, zůstává vedle převedených: %2.").arg(shown.table, keys(laid.typed)));
    // Rows left to the caller's comparison are carried as far as this run can tell.
    already_ += laid.already + (differing == DifferingRows::ComparedByCaller ? int(laid.differing.size()) : 0);
    return laid;
}

void NextYearCarry::carryListByKey(store::Database& from, const QString& table, const CarriedFile& list,
                                   const Step& step) {
    const store::TableDef def = db_->tableDef(table);
    const QString counter = def.autoIncField();
    std::vector<QVariantHash> rows;
    store::Query q = from.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(from.qualifiedName(table)));
    while (q.next()) {
        const store::Record source = q.record();
        QVariantHash row;
        for (const store::FieldDef& f : def.fields)
            if (f.name.compare(counter, Qt::CaseInsensitive) != 0 && source.contains(f.name))
                row.insert(f.name, source.value(f.name));
        rows.push_back(row);
    }
    carryByKey(def, QString::fromLatin1(list.key).split(QLatin1Char(',')), rows,
               {QString::fromLatin1(list.tested).toUpper(), QString::fromUtf8(list.key_shown)}, step, DifferingRows::Kept,
               list.referred_by ? QString::fromLatin1(list.referred_by).split(QLatin1Char(',')) : QStringList());
}

void NextYearCarry::changeTable(const QString& table, const std::function<void(store::Database&)>& change) {
    if (!staged_tables_.contains(table, Qt::CaseInsensitive)) {
        change_->stageTable(table);
        staged_tables_ << table;
    }
    change_->staged().transaction([&] { change(change_->staged()); }, {table});
}

void NextYearCarry::buildTable(const store::TableDef& def, const std::function<void(store::Database&)>& fill) {
    change_->stageNewTable(def);
    staged_tables_ << def.name;
    change_->staged().transaction([&] { fill(change_->staged()); }, {def.name});
}

void NextYearCarry::writeFile(const QString& name, const QByteArray& contents) { change_->stageFile(name, contents); }

void NextYearCarry::copyFile(const QString& source) { change_->stageCopy(source); }

CopiedFiles NextYearCarry::copyFiles(const QString& folder, std::initializer_list<CarriedFile> files, const Step& step) {
    CopiedFiles result;
    store::Database from(folder);
    for (const CarriedFile& f : files) {
        const QString tested = QString::fromLatin1(f.tested);
        const QString source = find_entry(folder, tested);
        if (source.isEmpty()) continue;
        const QString held = find_entry(folder_, tested);
        if (store::is_table_file(tested)) {
            const QString table = QFileInfo(held).completeBaseName();
            const int rows = heldRows(table);
            if (f.key && rows) {
                carryListByKey(from, table, f, step);
                continue;
            }
            if (rows) {
                step(QStringLiteral("%1 již existuje a obsahuje %2, zůstává beze změny.").arg(file_shown(tested), records(rows)));
                kept_ << kept_table(tested.toUpper(), rows);
                continue;
            }
            // This year holds no more than an opening writes: nothing to carry over a whole table.
            if (!held.isEmpty() && store::holds_whole_table(held) &&
                rows_beyond_opening(from, QFileInfo(source).completeBaseName(), opening_) == 0)
                continue;
        } else if (!held.isEmpty() && regular_file_bytes(held) == regular_file_bytes(source)) {
            continue;  // already carried
        } else if (heldFile(tested)) {
            keepFile(tested, step);
            continue;
        }
        for (const QString& name : matching_entries(folder, QString::fromLatin1(f.copied))) {
            if (store::is_store_work_file(name)) continue;
            try {
                change_->stageCopy(QDir(folder).filePath(name));
                result.copied << name;
            } catch (const std::exception&) {
                result.failed << name;
            }
        }
    }
    return result;
}

bool NextYearCarry::carries() const { return change_ ? change_->staging() : committed_; }

void NextYearCarry::commit() {
    committed_ = change_->staging();
    if (committed_) change_->commit();
    change_.reset();
}

void NextYearCarry::logEnd(bool copy_failed, const Step& step) const {
    step(QString());
    const QString kept = kept_.join(QStringLiteral(", "));
    if (copy_failed)
        step(QStringLiteral("POZOR: KOPÍROVÁNÍ BYLO PŘERUŠENO. Převod nebyl proveden, nový rok zůstal beze změny."));
    else if (!carries() && kept.isEmpty() && already_ > 0)
        step(QStringLiteral("NEBYLO CO PŘEVÉST: nový rok již obsahuje vše, co převáděný rok obsahuje."));
    else if (!carries() && kept.isEmpty())
        step(QStringLiteral("NEBYLO CO PŘEVÉST: převáděný rok nic neobsahuje."));
    else if (!carries())
        step(QStringLiteral("NEBYLO CO PŘEVÉST: nový rok již obsahuje data, ponechána beze změny: %1.").arg(kept));
    else if (!kept.isEmpty())
        step(QStringLiteral("POZOR: PŘEVOD NEBYL ÚPLNÝ. Nepřevedeno, protože nový rok již obsahuje data, ponechána beze "
                            "změny: %1.").arg(kept));
    else
        step(QStringLiteral("PŘEVOD BYL ÚSPĚŠNĚ UKONČEN."));
}

} // namespace morvel
