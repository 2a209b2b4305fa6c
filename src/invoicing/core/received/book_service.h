#pragma once
#include "ledger/core/run_progress.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The service runs over one book. Each changes its rows in one transaction: a run that fails
// part way (also by an error its progress raises) leaves the book as it was. Each returns the
// message the user is shown on success.

// "Srovnat číselnou řadu": the firm year's rows numbered 1, 2, 3 ... in book order.
QString renumber_book(store::Database& db, int book, int firm_year, const ledger::RunProgress& progress = {});
// "Vytvořit prostor": the firm year's rows numbered above `after` moved up by `count`.
QString make_room_in_book(store::Database& db, int book, int firm_year, int after, int count,
                          const ledger::RunProgress& progress = {});
// "Blokovat záznamy" / "Odblokovat záznamy": every row of any year.
QString block_book(store::Database& db, int book, bool blocked, const ledger::RunProgress& progress = {});

} // namespace morvel::invoicing
