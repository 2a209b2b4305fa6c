#include "platform/store/field_def.h"

#include <QRegularExpression>

namespace morvel::store {

const FieldDef* TableDef::field(const QString& fieldName) const {
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[i];
}

int TableDef::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TableDef::autoIncField() const {
    for (const FieldDef& f : fields)
        if (f.type == FieldType::AutoInc) return f.name;
    return QString();
}

TableBuilder& TableBuilder::primaryIndex(const QString& name, const QStringList& fields) {
    def_.indexes.append({name, fields, true, true, false, false});
    return *this;
}

TableBuilder& TableBuilder::index(const QString& name, const QStringList& fields, bool caseInsensitive) {
    def_.indexes.append({name, fields, false, false, false, caseInsensitive});
    return *this;
}

TableBuilder& TableBuilder::uniqueIndex(const QString& name, const QStringList& fields) {
    def_.indexes.append({name, fields, false, true, false, false});
    return *this;
}

// Declared types are chosen so that SQLite's type affinity stores each kind correctly
// ("MONEY REAL" keeps REAL affinity so 5/2 is 2.5, not 2) and the kind can be read back.
QString cut_to_width(const FieldDef& field, const QString& expression) {
    if (field.type != FieldType::Text || field.size <= 0) return expression;
    return QStringLiteral("substr(%1, 1, %2)").arg(expression).arg(field.size);
}

QString declared_type(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(field.size);
    case FieldType::Number: return QStringLiteral("DOUBLE");
    case FieldType::Money: return QStringLiteral("MONEY REAL");
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::Logical: return QStringLiteral("BOOLEAN");
    case FieldType::Date: return QStringLiteral("DATE");
    case FieldType::Time: return QStringLiteral("TIME");
    case FieldType::Timestamp: return QStringLiteral("TIMESTAMP");
    case FieldType::AutoInc: return QStringLiteral("INTEGER");
    case FieldType::Memo: return QStringLiteral("MEMO TEXT");
    case FieldType::Blob: return QStringLiteral("BLOB");
    case FieldType::None: break;
    }
    return QString();
}

FieldDef field_from_declared(const QString& name, const QString& declared) {
    static const QRegularExpression withSize(QStringLiteral(R"(^\s*([A-Za-z_ ]+?)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    const auto m = withSize.match(declared);
    const QString kind = m.hasMatch() ? m.captured(1).trimmed().toUpper() : declared.trimmed().toUpper();
    const int size = m.hasMatch() ? m.captured(2).toInt() : 0;
    const int second = m.hasMatch() ? m.captured(3).toInt() : 0;

    if (kind == QLatin1String("VARCHAR") || kind == QLatin1String("CHAR") || kind == QLatin1String("ALPHA") ||
        kind == QLatin1String("CHARACTER") || kind == QLatin1String("STRING"))
        return {name, FieldType::Text, size > 0 ? size : 255};
    if (kind == QLatin1String("DOUBLE") || kind == QLatin1String("NUMERIC") || kind == QLatin1String("FLOAT") ||
        kind == QLatin1String("DECIMAL") || kind == QLatin1String("NUMBER") || kind == QLatin1String("REAL") ||
        kind == QLatin1String("DOUBLE PRECISION"))
        return {name, FieldType::Number, 0};
    if (kind == QLatin1String("MONEY REAL") || kind == QLatin1String("MONEY") || kind == QLatin1String("CURRENCY"))
        return {name, FieldType::Money, 0};
    if (kind == QLatin1String("SMALLINT") || kind == QLatin1String("SHORT")) return {name, FieldType::SmallInt, 0};
    if (kind == QLatin1String("INTEGER") || kind == QLatin1String("INT") || kind == QLatin1String("LONGINT"))
        return {name, FieldType::Integer, 0};
    if (kind == QLatin1String("BOOLEAN") || kind == QLatin1String("LOGICAL") || kind == QLatin1String("BOOL"))
        return {name, FieldType::Logical, 0};
    if (kind == QLatin1String("DATE")) return {name, FieldType::Date, 0};
    if (kind == QLatin1String("TIME")) return {name, FieldType::Time, 0};
    if (kind == QLatin1String("TIMESTAMP") || kind == QLatin1String("DATETIME"))
        return {name, FieldType::Timestamp, 0};
    if (kind == QLatin1String("AUTOINC") || kind == QLatin1String("AUTOINCREMENT"))
        return {name, FieldType::AutoInc, 0};
    if (kind == QLatin1String("MEMO TEXT") || kind == QLatin1String("MEMO") || kind == QLatin1String("TEXT") ||
        kind == QLatin1String("CLOB") || (kind == QLatin1String("BLOB") && second == 1))
        return {name, FieldType::Memo, 0};
    if (kind == QLatin1String("BLOB") || kind == QLatin1String("BINARY") || kind == QLatin1String("GRAPHIC"))
        return {name, FieldType::Blob, 0};
    return {name, FieldType::None, 0};
}

QString field_type_name(FieldType type) {
    switch (type) {
    case FieldType::Text: return QStringLiteral("text");
    case FieldType::Number: return QStringLiteral("number");
    case FieldType::Money: return QStringLiteral("money");
    case FieldType::SmallInt: return QStringLiteral("smallint");
    case FieldType::Integer: return QStringLiteral("integer");
    case FieldType::Logical: return QStringLiteral("logical");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::Time: return QStringLiteral("time");
    case FieldType::Timestamp: return QStringLiteral("timestamp");
    case FieldType::AutoInc: return QStringLiteral("autoinc");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::Blob: return QStringLiteral("blob");
    case FieldType::None: return QStringLiteral("none");
    }
    return QString();
}

} // namespace morvel::store
