#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::service {

// Column kinds of the tables the service program creates; the store routine maps them to its own types.
enum class FieldKind { AutoInc, SmallInt, Text };

struct FieldLayout {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0; // characters of a text column, 0 otherwise

    bool operator==(const FieldLayout&) const = default;
};

struct IndexLayout {
    QString name;
    QStringList fields;
    bool primary = false;
    bool caseInsensitive = false;
};

// A table as created: its file name and its columns and indexes in creation order.
struct TableLayout {
    QString fileName;
    QList<FieldLayout> fields;
    QList<IndexLayout> indexes;
};

} // namespace morvel::service
