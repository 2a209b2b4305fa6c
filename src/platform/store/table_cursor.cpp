#include "platform/store/table_cursor.h"

#include "platform/store/sql_tokens.h"
#include "platform/store/sql_value.h"

namespace morvel::store {

namespace {
constexpr int kFetchBlock = 64;
constexpr int kCacheLimit = 4096;
} // namespace

TableCursor::TableCursor(Database& db, const QString& table)
    : db_(&db), table_(table), quoted_(quote_identifier(table)), def_(db.tableDef(table)) {
    QList<FieldDef> fields = def_.fields;
    fields_ = std::make_shared<const FieldList>(fields);
    loadKeys();
    first();
}

void TableCursor::setIndex(const QString& indexName) {
    if (indexName.isEmpty()) {
        index_ = IndexDef();
    } else {
        const auto it = std::find_if(def_.indexes.begin(), def_.indexes.end(), [&](const IndexDef& ix) {
            return ix.name.compare(indexName, Qt::CaseInsensitive) == 0;
        });
        if (it == def_.indexes.end())
            throw StoreError(StoreError::Kind::BadStatement,
                             QStringLiteral("Tabulka %1 nemá index %2.").arg(def_.name, indexName));
        index_ = *it;
    }
    rangeFrom_.clear();
    rangeTo_.clear();
    refresh();
}

void TableCursor::setOrder(const QStringList& fields) {
    index_ = IndexDef();
    index_.fields = fields;
    rangeFrom_.clear();
    rangeTo_.clear();
    refresh();
}

void TableCursor::setRange(const QVariantList& from, const QVariantList& to) {
    rangeFrom_ = from;
    rangeTo_ = to;
    loadKeys();
    first();
}

void TableCursor::clearRange() { setRange({}, {}); }

void TableCursor::setFilter(const QString& condition, const QVariantList& params) {
    filter_ = condition;
    filterParams_ = params;
    loadKeys();
    first();
}

void TableCursor::clearFilter() { setFilter(QString()); }

QString TableCursor::orderBy() const {
    QStringList parts;
    for (const QString& f : index_.fields) {
        QString part = quote_identifier(f) + (index_.caseInsensitive ? QLatin1String(" COLLATE CS_CI") : QLatin1String(""));
        if (index_.descending) part += QLatin1String(" DESC");
        parts << part;
    }
    parts << QStringLiteral("rowid");
    return parts.join(QStringLiteral(", "));
}

QString TableCursor::whereClause(QVariantList& params) const {
    QStringList conditions;
    auto tuple = [&](int n) {
        QStringList cols, marks;
        for (int i = 0; i < n && i < index_.fields.size(); ++i) {
            cols << quote_identifier(index_.fields[i]) +
                        (index_.caseInsensitive ? QLatin1String(" COLLATE CS_CI") : QLatin1String(""));
            marks << QStringLiteral("?");
        }
        return std::make_pair(QStringLiteral("(%1)").arg(cols.join(QStringLiteral(", "))),
                              QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", "))));
    };
    if (!rangeFrom_.isEmpty()) {
        const auto [cols, marks] = tuple(static_cast<int>(rangeFrom_.size()));
        conditions << QStringLiteral("%1 >= %2").arg(cols, marks);
        params << rangeFrom_.mid(0, index_.fields.size());
    }
    if (!rangeTo_.isEmpty()) {
        const auto [cols, marks] = tuple(static_cast<int>(rangeTo_.size()));
        conditions << QStringLiteral("%1 <= %2").arg(cols, marks);
        params << rangeTo_.mid(0, index_.fields.size());
    }
    if (!filter_.isEmpty()) {
        conditions << QStringLiteral("(%1)").arg(filter_);
        params << filterParams_;
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void TableCursor::loadKeys() {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3").arg(quoted_, whereClause(params), orderBy());
    Query q = db_->query(sql, params);
    keys_.clear();
    positionOf_.clear();
    cache_.clear();
    while (q.next()) keys_.push_back(q.value(0).toLongLong());
    positionOf_.reserve(static_cast<qsizetype>(keys_.size()));
    for (size_t i = 0; i < keys_.size(); ++i) positionOf_.insert(keys_[i], static_cast<int>(i));
}

void TableCursor::refresh() {
    const qint64 current = bookmark();
    const int oldPos = pos_;
    loadKeys();
    if (current && positionOf_.contains(current)) setPosition(positionOf_.value(current));
    else if (!keys_.empty()) setPosition(std::clamp(oldPos, 0, recordCount() - 1));
    else setPosition(-1);
}

void TableCursor::setPosition(int position) {
    if (keys_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
        return;
    }
    pos_ = std::clamp(position, 0, recordCount() - 1);
    eof_ = bof_ = false;
}

bool TableCursor::first() {
    setPosition(0);
    return !keys_.empty();
}

bool TableCursor::last() {
    setPosition(recordCount() - 1);
    return !keys_.empty();
}

bool TableCursor::next() {
    if (keys_.empty() || pos_ >= recordCount() - 1) {
        eof_ = true;
        return false;
    }
    setPosition(pos_ + 1);
    return true;
}

bool TableCursor::prior() {
    if (keys_.empty() || pos_ <= 0) {
        bof_ = true;
        return false;
    }
    setPosition(pos_ - 1);
    return true;
}

bool TableCursor::moveTo(int position) {
    if (position < 0 || position >= recordCount()) return false;
    setPosition(position);
    return true;
}

qint64 TableCursor::bookmark() const { return pos_ >= 0 && pos_ < recordCount() ? keys_[pos_] : 0; }

bool TableCursor::gotoBookmark(qint64 rowId) {
    const auto it = positionOf_.find(rowId);
    if (it == positionOf_.end()) return false;
    setPosition(*it);
    return true;
}

bool TableCursor::locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive, bool partialKey) {
    QStringList conditions;
    QVariantList params;
    for (int i = 0; i < fields.size() && i < values.size(); ++i) {
        const FieldDef* f = def_.field(fields[i]);
        const bool text = f && (f->type == FieldType::Text || f->type == FieldType::Memo);
        QString col = quote_identifier(fields[i]);
        if (text && caseInsensitive) col += QLatin1String(" COLLATE CS_CI");
        if (values[i].isNull()) {
            conditions << QStringLiteral("%1 IS NULL").arg(quote_identifier(fields[i]));
        } else if (text && partialKey) {
            conditions << QStringLiteral("substr(%1, 1, ?) = ?").arg(col);
            params << values[i].toString().size() << values[i].toString();
        } else {
            conditions << QStringLiteral("%1 = ?").arg(col);
            params << (f ? normalize_for_field(*f, values[i], def_.name) : values[i]);
        }
    }
    QVariantList where;
    const QString base = whereClause(where);
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2%3 ORDER BY %4 LIMIT 1")
                            .arg(quoted_, base, (base.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                                                    conditions.join(QStringLiteral(" AND ")),
                                 orderBy());
    const QVariant id = db_->scalar(sql, where + params);
    return id.isValid() && gotoBookmark(id.toLongLong());
}

bool TableCursor::findNearest(const QVariantList& key) {
    if (index_.fields.isEmpty()) return false;
    QStringList cols, marks;
    for (int i = 0; i < key.size() && i < index_.fields.size(); ++i) {
        cols << quote_identifier(index_.fields[i]) + (index_.caseInsensitive ? QLatin1String(" COLLATE CS_CI") : QLatin1String(""));
        marks << QStringLiteral("?");
    }
    QVariantList params;
    const QString base = whereClause(params);
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2%3 (%4) %5 (%6) ORDER BY %7 LIMIT 1")
                            .arg(quoted_, base, base.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND"),
                                 cols.join(QStringLiteral(", ")), index_.descending ? QStringLiteral("<=") : QStringLiteral(">="),
                                 marks.join(QStringLiteral(", ")), orderBy());
    const QVariant id = db_->scalar(sql, params + key.mid(0, cols.size()));
    if (!id.isValid()) {
        last();
        eof_ = true;
        return false;
    }
    return gotoBookmark(id.toLongLong());
}

void TableCursor::fetchAround(int position) const {
    if (cache_.size() > kCacheLimit) cache_.clear();
    const int from = std::max(0, position - kFetchBlock / 4);
    const int to = std::min(recordCount(), from + kFetchBlock);
    QStringList marks;
    QVariantList ids;
    for (int i = from; i < to; ++i) {
        if (cache_.contains(keys_[i])) continue;
        marks << QStringLiteral("?");
        ids << keys_[i];
    }
    if (ids.isEmpty()) return;
    QStringList columns{QStringLiteral("rowid")};
    for (const FieldDef& f : def_.fields) columns << quote_identifier(f.name);
    Query q = db_->query(QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                             .arg(columns.join(QStringLiteral(", ")), quoted_, marks.join(QStringLiteral(", "))),
                         ids);
    while (q.next()) {
        QVariantList values;
        values.reserve(fields_->size());
        for (int i = 0; i < fields_->size(); ++i) {
            QVariant v = q.value(i + 1);
            // Query types come from declared types; make them exact for this table.
            values << v;
        }
        cache_.insert(q.value(0).toLongLong(), Record(fields_, values));
    }
}

Record TableCursor::recordAt(int position) const {
    if (position < 0 || position >= recordCount()) return Record();
    const qint64 id = keys_[position];
    auto it = cache_.constFind(id);
    if (it == cache_.constEnd()) {
        fetchAround(position);
        it = cache_.constFind(id);
        if (it == cache_.constEnd()) return Record(fields_, QVariantList(fields_->size()));  // deleted meanwhile
    }
    return *it;
}

Record TableCursor::record() const {
    if (state_ != State::Browse) return editing_;
    return recordAt(pos_);
}

void TableCursor::append() {
    state_ = State::Insert;
    editing_ = Record(fields_, QVariantList(fields_->size()));
    changed_.clear();
}

void TableCursor::edit() {
    if (pos_ < 0)
        throw StoreError(StoreError::Kind::General, QStringLiteral("Tabulka %1 nemá žádný záznam k úpravě.").arg(def_.name));
    state_ = State::Edit;
    editing_ = recordAt(pos_);
    changed_.clear();
}

void TableCursor::setValue(const QString& field, const QVariant& value) {
    if (state_ == State::Browse) edit();
    const int i = fields_->indexOf(field);
    if (i < 0) throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(field, def_.name));
    editing_.setValue(i, normalize_for_field(fields_->at(i), value, def_.name));
    changed_.insert(i);
}

void TableCursor::post() {
    if (state_ == State::Browse) return;
    qint64 id = 0;
    if (state_ == State::Insert) {
        QVariantHash values;
        for (int i : std::as_const(changed_)) values.insert(fields_->at(i).name, editing_.value(i));
        id = db_->insert(table_, values);
    } else {
        id = bookmark();
        if (!changed_.isEmpty()) {
            QStringList sets;
            QVariantList params;
            for (int i : std::as_const(changed_)) {
                sets << QStringLiteral("%1 = ?").arg(quote_identifier(fields_->at(i).name));
                params << editing_.value(i);
            }
            params << id;
            db_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted_, sets.join(QStringLiteral(", "))), params);
        }
    }
    state_ = State::Browse;
    changed_.clear();
    cache_.remove(id);
    loadKeys();
    if (!gotoBookmark(id)) setPosition(pos_);
}

void TableCursor::cancel() {
    state_ = State::Browse;
    changed_.clear();
}

void TableCursor::remove() {
    const qint64 id = bookmark();
    if (!id) return;
    const int oldPos = pos_;
    db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted_), {id});
    loadKeys();
    setPosition(std::min(oldPos, recordCount() - 1));
}

} // namespace morvel::store
