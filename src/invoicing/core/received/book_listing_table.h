#pragma once
#include "invoicing/core/received/book_listing.h"
#include "ledger/core/work_table.h"

namespace morvel::invoicing {

// The work table K<n> of one listing run: the chosen rows with their dates and order number as
// numbers, sorted by the index By_Tr1 over the chosen sort keys; dropped with the object.
class ListingWorkTable {
public:
    ListingWorkTable(store::Database& db, const std::array<QString, 3>& sort);

    void append(int book, const store::Record& row);
    int rows() const { return rows_; }
    // The rows in the index's order as the listing's data, with the firm's heading.
    report::DataSources sources(store::Database& ledger, ListingLayout layout, int firm_year, const QString& sort,
                                const QString& restriction);

private:
    store::Database& db_;
    QStringList order_;
    ledger::WorkTable table_;
    int rows_ = 0;
};

// The columns of the listing's dataset "radky".
QStringList listing_fields();

} // namespace morvel::invoicing
