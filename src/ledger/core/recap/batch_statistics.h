#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The entered data of one batch of a month: its rows, their debit and credit sums (to the haller)
// and the origin of its last row.
struct BatchStatistics {
    int batch = 0;
    int rows = 0;
    double debit = 0;
    double credit = 0;
    QString origin;
};

struct MonthStatistics {
    int month = 0;
    int year = 0;
    QList<BatchStatistics> batches; // by batch number; batches without rows of the month are absent
    int rows = 0;
    double debit = 0;
    double credit = 0;
};

// The statistics of entered data of one month of one year, over every row of that month
// (rows without an account included). A missing journal gives empty statistics.
MonthStatistics month_statistics(store::Database& db, int year, int month);

} // namespace morvel::ledger
