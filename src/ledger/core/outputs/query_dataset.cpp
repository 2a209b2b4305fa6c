/*
 * Runs a bound statement once for its column names and again at each first(), then hands out rows
 * straight from the live query.
 */
#include "ledger/core/outputs/query_dataset.h"

#include "platform/store/database.h"

namespace morvel::ledger {

QueryDataset::QueryDataset(store::Database& db, QString sql, QVariantList params)
    : db_(db), sql_(std::move(sql)), params_(std::move(params)) {
    query_.emplace(db_.query(sql_, params_));
    fields_ = query_->columnNames();
}

bool QueryDataset::first() {
    // Drops the old query before the same statement runs again.
    query_.reset();
    query_.emplace(db_.query(sql_, params_));
    return query_->next();
}

bool QueryDataset::next() {
    return query_ && query_->next();
}

QVariant QueryDataset::value(int index) const {
    return query_ ? query_->value(index) : QVariant();
}

} // namespace morvel::ledger
