// The trial balance as a process of its own: every account's balance at the end of a year, read
// from a ledger folder and printed one account a line. The ledger benchmark sets it beside the
// sqlite3 shell running the same statement on the same file.
#include "ledger/core/recap/account_balances.h"
#include "platform/store/database.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <ledger folder> <year>\n", argv[0]);
        return 2;
    }
    using namespace morvel;
    store::Database db(QString::fromLocal8Bit(argv[1]));
    const auto balances = ledger::account_balances(db, 12, std::atoi(argv[2]), {}, false);
    for (const ledger::AccountBalance& b : balances) std::printf("%d|%d|%.2f\n", b.su, b.au, b.balance);
    return balances.isEmpty() ? 1 : 0;
}
