#include "platform/store/cursor_order.h"

#include "platform/store/sql_tokens.h"

namespace morvel::store {

bool CursorOrder::involves(const QString& field) const {
    return index_.fields.contains(field, Qt::CaseInsensitive);
}

CursorOrder::CursorOrder(const TableDef& def, const IndexDef& index) : index_(index) {
    for (const QString& name : index_.fields) {
        const FieldDef* f = def.field(name);
        const bool text = f && (f->type == FieldType::Text || f->type == FieldType::Memo);
        columns_ << quote_identifier(name) + (text && index_.caseInsensitive ? QLatin1String(" COLLATE CS_CI") : QLatin1String(""));
    }
}

QString CursorOrder::orderBy() const {
    QStringList parts;
    for (int i = 0; i < columns_.size(); ++i) parts << columns_[i] + (index_.descending ? QLatin1String(" DESC") : QLatin1String(""));
    parts << QStringLiteral("rowid");
    return parts.join(QStringLiteral(", "));
}

QString CursorOrder::keyTuple(int count) const {
    QStringList cols;
    for (int i = 0; i < count && i < columns_.size(); ++i) cols << columns_[i];
    return QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString CursorOrder::where(const QVariantList& from, const QVariantList& to, const QString& filter,
                           const QVariantList& filterParams, QVariantList& params) const {
    QStringList conditions;
    auto bound = [&](const QVariantList& key, const char* op) {
        const int n = static_cast<int>(std::min(key.size(), index_.fields.size()));
        conditions << QStringLiteral("%1 %2 (%3)")
                          .arg(keyTuple(n), QLatin1String(op), QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")));
        params << key.mid(0, n);
    };
    if (!from.isEmpty()) bound(from, ">=");
    if (!to.isEmpty()) bound(to, "<=");
    if (!filter.isEmpty()) {
        conditions << QStringLiteral("(%1)").arg(filter);
        params << filterParams;
    }
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace morvel::store
