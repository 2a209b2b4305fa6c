#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {

// Column types with the meaning the suite's tables have always had.
enum class FieldType {
    Text,       // text of at most `size` characters; longer values are cut
    Number,     // 8-byte floating point
    Money,      // 8-byte floating point shown as an amount
    SmallInt,   // 16-bit signed, range checked
    Integer,    // 32-bit signed
    Logical,
    Date,
    Time,
    Timestamp,
    AutoInc,    // numbered on append, never reused
    Memo,
    Blob,
    None,       // "no such column" in metadata answers
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters of a text column; 0 elsewhere

    static FieldDef text(const QString& name, int size) { return {name, FieldType::Text, size}; }
    static FieldDef of(const QString& name, FieldType type) { return {name, type, 0}; }
    bool operator==(const FieldDef&) const = default;
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;           // the table's key: unique
    bool unique = false;
    bool descending = false;
    bool caseInsensitive = false;   // text fields compare without regard to case

    bool operator==(const IndexDef&) const = default;
};

struct TableDef {
    QString name;  // file stem: "Uctovano" lives in "Uctovano.db"
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const;
    int fieldIndex(const QString& fieldName) const;  // -1 when missing; names ignore case
    QString autoIncField() const;                    // empty when the table has none
};

// Builds a table definition in the order the code lists columns and indexes.
class TableBuilder {
public:
    explicit TableBuilder(const QString& name) { def_.name = name; }
    TableBuilder& text(const QString& name, int size) { return add({name, FieldType::Text, size}); }
    TableBuilder& field(const QString& name, FieldType type) { return add({name, type, 0}); }
    TableBuilder& autoInc(const QString& name) { return field(name, FieldType::AutoInc); }
    TableBuilder& smallInt(const QString& name) { return field(name, FieldType::SmallInt); }
    TableBuilder& integer(const QString& name) { return field(name, FieldType::Integer); }
    TableBuilder& number(const QString& name) { return field(name, FieldType::Number); }
    TableBuilder& money(const QString& name) { return field(name, FieldType::Money); }
    TableBuilder& logical(const QString& name) { return field(name, FieldType::Logical); }
    TableBuilder& date(const QString& name) { return field(name, FieldType::Date); }
    TableBuilder& timestamp(const QString& name) { return field(name, FieldType::Timestamp); }
    TableBuilder& memo(const QString& name) { return field(name, FieldType::Memo); }
    TableBuilder& primaryIndex(const QString& name, const QStringList& fields);
    TableBuilder& index(const QString& name, const QStringList& fields, bool caseInsensitive = true);
    TableBuilder& uniqueIndex(const QString& name, const QStringList& fields);
    TableDef build() const { return def_; }
    operator TableDef() const { return def_; }

private:
    TableBuilder& add(FieldDef f) {
        def_.fields.append(std::move(f));
        return *this;
    }
    TableDef def_;
};

// The declared SQL type that stores a field type and can be read back ("VARCHAR(30)", "SMALLINT").
QString declared_type(const FieldDef& field);
// The SQL `expression` cut as a table's width trigger cuts a value written into the field:
// substr(x, 1, width) for a text of a width, else unchanged.
QString cut_to_width(const FieldDef& field, const QString& expression);
// The field type of a declared SQL type, also accepting the usual synonyms of table-definition
// statements ("CHAR(15)", "NUMERIC", "AUTOINC", "BLOB(0,1)").
FieldDef field_from_declared(const QString& name, const QString& declared);
QString field_type_name(FieldType type);

} // namespace morvel::store
