#pragma once
#include "ledger/core/books/book_runs.h"
#include "ledger/core/books/debit_credit.h"

#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct FirmSetup;

enum class MonthSort { Batch, Document, Date, Centre, Output };

// "Tisk" of the older account-movement window: the boxes as typed.
struct AccountMovementRequest {
    int year = 0;
    QString su, au;                    // au blank: every analytic account of the synthetic one
    QString month_from, month_to;      // blank: 1 and 12
    bool each_centre = false;          // "každé samostatně"
    MonthSort sort = MonthSort::Batch;
};

// A balance as the older print shows it: "AKT" debit minus credit on the debit side (also when
// negative), "PAS" credit minus debit on the credit side, anything else (or no chart row) on the
// larger side.
DebitCredit movement_balance(const QString& aktivni, const DebitCredit& totals);

// The print over the account's rows of the months, month by month with opening balance,
// turnovers and balance; nothing when no row matches ("Pro zadanou kombinaci nebyl nalezen žádný
// zápis na účtě."). Throws ActionError when the SU box is empty or a box is not a number.
std::optional<PreparedBook> account_movement_book(store::Database& db, const FirmSetup& firm,
                                                  const AccountMovementRequest& request);

// The quick filter of the chart list: 1 digit d takes Su div 100 = d, 2 digits Su div 10, 3 the
// account itself; a blank box takes every account.
bool su_passes_quick_filter(const QString& box, int su);

// The monthly turnovers of the whole year of one account: "stav k 1.1." and twelve month lines.
QStringList monthly_turnover_lines(store::Database& db, int year, int su, int au);

} // namespace morvel::ledger
