#pragma once
#include "platform/report/dataset.h"
#include "platform/store/query.h"

#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The rows of a statement as a report dataset, read as the pages are laid out and read again
// from the start by first(); the statement's values are bound.
class QueryDataset : public report::Dataset {
public:
    QueryDataset(store::Database& db, QString sql, QVariantList params);

    QStringList field_names() const override { return fields_; }
    bool first() override;
    bool next() override;
    QVariant value(int index) const override;

private:
    store::Database& db_;
    QString sql_;
    QVariantList params_;
    QStringList fields_;
    std::optional<store::Query> query_;
};

} // namespace morvel::ledger
