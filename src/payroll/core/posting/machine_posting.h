#pragma once
#include "ledger/core/posting/journal_posting.h"

#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The machine hours of a month's gross wages as cost postings: hours x the machine's rate charged
// to the centre and output worked for (the machine's account less 100) and credited to the
// machine's own account, centre and output.

// One line of "ZÚČTOVÁNÍ  MECHANIZACE": consecutive hour rows of a machine with the same accounts.
struct MachineCostRow {
    int machine = 0;
    double hours = 0;
    double rate = 0;
    double amount = 0;   // hours x rate to hallers, halves to the even neighbour
    QString debit;       // "548/001-03 110"
    QString credit;      // "648/001-05 000"
};

struct MachineCosts {
    QList<MachineCostRow> rows;
    QStringList errors;  // machines missing from Stroje or listed twice; nothing may be posted then
};

MachineCosts compute_machine_costs(store::Database& payroll, int month);

// "V měsíci 03/2026 nebyly odpracovány žádné hodiny na strojích, není co zúčtovat." for a month
// without machine hours.
QString no_machine_hours_text(int month, int year);
// "Mesic 03/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování mechanizace spustit."
QString machine_closed_month_text(int month, int year);

// Posts `costs` into the journal of `ledger_folder` as the difference against the month's earlier
// machine rows (read inside the write), under the month's highest batch + 1.
ledger::PostingResult post_machine_costs(const QString& ledger_folder, int year, int month, const MachineCosts& costs,
                                         qint64 document,
                                         std::optional<store::Database::LockWait> lock_wait = std::nullopt);

} // namespace morvel::payroll
