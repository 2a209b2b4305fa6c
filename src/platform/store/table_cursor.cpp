#include "platform/store/table_cursor.h"

#include "platform/store/row_cells.h"
#include "platform/store/sql_tokens.h"
#include "platform/store/sql_value.h"

#include <algorithm>

namespace morvel::store {

namespace {
// Rows read by one statement, and how many such blocks a cursor keeps.
constexpr int kFetchBlock = 256;
constexpr int kBlocksKept = 16;
} // namespace

TableCursor::TableCursor(Database& db, const QString& table)
    : db_(&db), table_(table), quoted_(quote_identifier(table)), def_(db.tableDef(table)), rows_(kFetchBlock, kBlocksKept) {
    fields_ = std::make_shared<const FieldList>(def_.fields);
    order_ = CursorOrder(def_, IndexDef());
    QStringList columns{QStringLiteral("rowid")};
    for (const FieldDef& f : def_.fields) columns << quote_identifier(f.name);
    fetchSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                    .arg(columns.join(QStringLiteral(", ")), quoted_,
                         QStringList(kFetchBlock, QStringLiteral("?")).join(QLatin1Char(',')));
}

// --- order, range and filter: the keys are read again when next needed ---

void TableCursor::setIndex(const QString& indexName) {
    if (indexName.isEmpty()) {
        reorder(IndexDef());
        return;
    }
    const auto find = [&] {
        return std::find_if(def_.indexes.begin(), def_.indexes.end(),
                            [&](const IndexDef& ix) { return ix.name.compare(indexName, Qt::CaseInsensitive) == 0; });
    };
    auto it = find();
    if (it == def_.indexes.end()) {  // work tables build an order when it is first shown
        def_.indexes = db_->tableDef(table_).indexes;
        it = find();
    }
    if (it == def_.indexes.end())
        throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Tabulka %1 nemá index %2.").arg(def_.name, indexName));
    reorder(*it);
}

void TableCursor::setOrder(const QStringList& fields) {
    IndexDef order;
    order.fields = fields;
    reorder(order);
}

void TableCursor::reorder(const IndexDef& index) {
    invalidate(Landing::Current);
    order_ = CursorOrder(def_, index);
    rangeFrom_.clear();
    rangeTo_.clear();
}

void TableCursor::setRange(const QVariantList& from, const QVariantList& to) {
    rangeFrom_ = from;
    rangeTo_ = to;
    invalidate(Landing::First);
}

void TableCursor::clearRange() { setRange({}, {}); }

void TableCursor::setFilter(const QString& condition, const QVariantList& params) {
    filter_ = condition;
    filterParams_ = params;
    invalidate(Landing::First);
}

void TableCursor::clearFilter() { setFilter(QString()); }

void TableCursor::refresh() { invalidate(Landing::Current); }

void TableCursor::invalidate(Landing landing) {
    if (landing == Landing::Current) {
        if (!keysStale_) {
            landingRow_ = bookmark();
        } else if (landing_ == Landing::First) {
            // never read in the present order: its first row is the current one
            QVariantList params;
            const QString sql = QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3 LIMIT 1").arg(quoted_, where(params), order_.orderBy());
            landingRow_ = db_->scalar(sql, params).toLongLong();
            pos_ = 0;
        }
    }
    landing_ = landing;
    keysStale_ = true;
}

QString TableCursor::where(QVariantList& params) const {
    return order_.where(rangeFrom_, rangeTo_, filter_, filterParams_, params);
}

const std::vector<qint64>& TableCursor::keys() const {
    if (keysStale_) loadKeys();
    return keys_;
}

void TableCursor::loadKeys() const {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2 ORDER BY %3").arg(quoted_, where(params), order_.orderBy());
    Query q = db_->query(sql, params);
    keys_.clear();
    rows_.clear();
    while (q.next()) keys_.push_back(q.int64(0));
    keysStale_ = false;
    if (landing_ == Landing::First) {
        setPosition(0);
        return;
    }
    const int found = landingRow_ ? indexOfKey(landingRow_) : -1;
    setPosition(found >= 0 ? found : pos_);
}

// --- position ---

void TableCursor::setPosition(int position) const {
    if (keys_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
        return;
    }
    pos_ = std::clamp(position, 0, static_cast<int>(keys_.size()) - 1);
    eof_ = bof_ = false;
}

int TableCursor::position() const {
    keys();
    return pos_;
}

bool TableCursor::eof() const {
    keys();
    return eof_;
}

bool TableCursor::bof() const {
    keys();
    return bof_;
}

bool TableCursor::first() {
    keys();
    setPosition(0);
    return !keys_.empty();
}

bool TableCursor::last() {
    keys();
    setPosition(recordCount() - 1);
    return !keys_.empty();
}

bool TableCursor::next() {
    if (keys().empty() || pos_ >= recordCount() - 1) {
        eof_ = true;
        return false;
    }
    setPosition(pos_ + 1);
    return true;
}

bool TableCursor::prior() {
    if (keys().empty() || pos_ <= 0) {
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

qint64 TableCursor::bookmark() const {
    keys();
    return pos_ >= 0 && pos_ < recordCount() ? keys_[pos_] : 0;
}

int TableCursor::indexOfKey(qint64 rowId) const {
    const auto it = std::find(keys_.begin(), keys_.end(), rowId);
    return it == keys_.end() ? -1 : static_cast<int>(it - keys_.begin());
}

bool TableCursor::gotoBookmark(qint64 rowId) {
    keys();
    const int found = indexOfKey(rowId);
    if (found < 0) return false;
    setPosition(found);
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
    QVariantList bound;
    const QString base = where(bound);
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2%3 ORDER BY %4 LIMIT 1")
                            .arg(quoted_, base,
                                 (base.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                                     conditions.join(QStringLiteral(" AND ")),
                                 order_.orderBy());
    const QVariant id = db_->scalar(sql, bound + params);
    return id.isValid() && gotoBookmark(id.toLongLong());
}

bool TableCursor::findNearest(const QVariantList& key) {
    const IndexDef& index = order_.index();
    if (index.fields.isEmpty()) return false;
    const int n = static_cast<int>(std::min(key.size(), index.fields.size()));
    QVariantList params;
    const QString base = where(params);
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2%3 %4 %5 (%6) ORDER BY %7 LIMIT 1")
                            .arg(quoted_, base, base.isEmpty() ? QStringLiteral(" WHERE") : QStringLiteral(" AND"),
                                 order_.keyTuple(n), index.descending ? QStringLiteral("<=") : QStringLiteral(">="),
                                 QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")), order_.orderBy());
    const QVariant id = db_->scalar(sql, params + key.mid(0, n));
    if (!id.isValid()) {
        last();
        eof_ = true;
        return false;
    }
    return gotoBookmark(id.toLongLong());
}

// --- rows ---

void TableCursor::fetchBlock(int first) const {
    const int to = std::min(recordCount(), first + kFetchBlock);
    QVariantList ids;
    ids.reserve(to - first);
    std::vector<std::pair<qint64, int>> slotOf;  // row id and its place in the block, by row id
    slotOf.reserve(static_cast<size_t>(to - first));
    for (int i = first; i < to; ++i) {
        ids << keys_[i];
        slotOf.emplace_back(keys_[i], i - first);
    }
    std::sort(slotOf.begin(), slotOf.end());
    std::vector<Record> rows(static_cast<size_t>(to - first));
    auto block = std::make_shared<RowCells>(fields_->size());
    Query q = db_->query(fetchSql_, ids);  // places of the statement left over stay NULL and match nothing
    while (q.next()) {
        const qint64 id = q.int64(0);
        const auto at = std::lower_bound(slotOf.begin(), slotOf.end(), std::make_pair(id, 0));
        if (at != slotOf.end() && at->first == id)
            rows[static_cast<size_t>(at->second)] = Record(fields_, block, q.appendTo(*block, 1, *fields_));
    }
    for (Record& row : rows)
        if (row.isEmpty()) row = Record(fields_, QVariantList(fields_->size()));  // deleted meanwhile
    rows_.keep(first, std::move(rows));
}

Record TableCursor::recordAt(int position) const {
    if (position < 0 || position >= recordCount()) return Record();
    const Record* row = rows_.find(position);
    if (!row) {
        fetchBlock(rows_.blockStart(position));
        row = rows_.find(position);
    }
    return row ? *row : Record(fields_, QVariantList(fields_->size()));
}

Record TableCursor::record() const {
    if (state_ != State::Browse) return editing_;
    return recordAt(position());
}

// --- changes ---

void TableCursor::append() {
    state_ = State::Insert;
    editing_ = Record(fields_, QVariantList(fields_->size()));
    changed_.clear();
}

void TableCursor::edit() {
    if (position() < 0)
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
    keys();
    QList<int> changed = changed_.values();
    std::sort(changed.begin(), changed.end());  // one statement text per set of fields, kept compiled
    QStringList columns;
    QVariantList values;
    bool touchesOrder = state_ == State::Insert;
    for (int i : changed) {
        columns << quote_identifier(fields_->at(i).name);
        values << editing_.value(i);
        touchesOrder = touchesOrder || order_.involves(fields_->at(i).name);
    }
    qint64 id = 0;
    int oldIndex = -1;
    if (state_ == State::Insert) {
        db_->exec(columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted_)
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoted_, columns.join(QStringLiteral(", ")),
                                               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  values);
        id = db_->lastInsertId();
    } else {
        id = bookmark();
        oldIndex = pos_;
        if (!columns.isEmpty())
            db_->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quoted_, columns.join(QStringLiteral(" = ?, "))),
                      values << id);
    }
    state_ = State::Browse;
    changed_.clear();
    const bool ranged = !rangeFrom_.isEmpty() || !rangeTo_.isEmpty();
    place(id, oldIndex, touchesOrder, !filter_.isEmpty() || (ranged && touchesOrder));
}

bool TableCursor::belongs(qint64 rowId) const {
    QVariantList params;
    const QString base = where(params);
    const QString sql = QStringLiteral("SELECT rowid FROM %1%2%3rowid = ?")
                            .arg(quoted_, base, base.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
    return db_->scalar(sql, params << rowId).isValid();
}

// Whether `rowId` comes before `other` in the cursor's order, decided by SQLite itself so that
// collations, descending order and blank values compare exactly as when the keys were read.
bool TableCursor::sortsBefore(qint64 rowId, qint64 other) const {
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid IN (?, ?) ORDER BY %2 LIMIT 1").arg(quoted_, order_.orderBy());
    return db_->scalar(sql, {rowId, other}).toLongLong() != other;
}

void TableCursor::place(qint64 rowId, int oldIndex, bool orderMayChange, bool membershipMayChange) {
    if (oldIndex >= 0) rows_.forget(oldIndex);
    if (membershipMayChange && !belongs(rowId)) {
        if (oldIndex >= 0) {
            keys_.erase(keys_.begin() + oldIndex);
            rows_.clear();
        }
        setPosition(pos_);
        return;
    }
    if (oldIndex >= 0 && !orderMayChange) {
        setPosition(oldIndex);
        return;
    }
    if (oldIndex >= 0) keys_.erase(keys_.begin() + oldIndex);
    size_t low = 0, high = keys_.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (sortsBefore(rowId, keys_[middle])) high = middle;
        else low = middle + 1;
    }
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(low), rowId);
    rows_.clear();  // positions after the row moved
    setPosition(static_cast<int>(low));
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
    keys_.erase(keys_.begin() + oldPos);
    rows_.clear();
    setPosition(std::min(oldPos, recordCount() - 1));
}

} // namespace morvel::store
