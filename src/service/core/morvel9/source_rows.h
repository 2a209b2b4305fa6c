#pragma once
#include "platform/store/database.h"

#include <QString>
#include <QVariant>

#include <unordered_map>

namespace morvel::service {

// One table of a firm folder walked in table order for the export. Fields are named as the
// steps name them (any case); each name is looked up once, so a long journal costs no lookups.
class SourceRows {
public:
    // Throws StoreError when the table does not exist.
    SourceRows(store::Database& db, const QString& table);

    int count() const { return count_; }
    bool next() { return query_.next(); }
    // A field of the current row; ActionError when the table has no such field.
    QVariant operator()(const char* field) const;
    QString text(const char* field) const { return (*this)(field).toString(); }
    int integer(const char* field) const { return (*this)(field).toInt(); }
    double number(const char* field) const { return (*this)(field).toDouble(); }

private:
    int column_of(const char* field) const;

    QString table_;
    int count_ = 0;
    store::Query query_;
    QStringList columns_;
    mutable std::unordered_map<const char*, int> columns_by_name_;
};

} // namespace morvel::service
