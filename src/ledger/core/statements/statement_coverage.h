#pragma once
#include "ledger/core/statements/business_statements.h"

#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// An account of the journal with a balance at the statements' month that the statement table
// takes on no row, or on more than one, of the balance sheet (its accounts and their corrections,
// a "+" or "-" item only for a balance of its side) or, a cost or revenue, of the profit-and-loss
// statement: the results of the two statements then differ, or an item counts twice.
struct MistakenAccount {
    int su = 0, au = 0;
    double balance = 0;          // debit minus credit
    int balance_sheet_rows = 0;  // rows of the sections A and P that take it
    int profit_and_loss_rows = 0;
    bool taken_by_profit_and_loss() const { return su >= 500 && su <= 699; }
};

QList<MistakenAccount> accounts_not_taken_once(store::Database& db, const StatementRequest& request);

// One line a fault: "Účet 611 se zůstatkem -319 470,50 Kč není v žádném řádku výkazu zisku a ztráty."
QStringList mistaken_account_texts(const QList<MistakenAccount>& accounts);

} // namespace morvel::ledger
