#pragma once
#include "platform/store/field_def.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// `rid-dph.db`: which ledger accounts feed those rows of the VAT return that are account
// turnovers rather than VAT-coded postings. Several records of one row add up.
inline const QString vat_row_table_name = QStringLiteral("rid-dph");

struct VatRowAccount {
    qint64 id = 0;  // Pocitadlo
    int row = 0;    // radek
    int su = 0;
    QString au;     // digits and "*" for any one digit; blank = every analytic account
};

store::TableDef vat_row_table_def();
// Creates the table empty when the ledger folder has none. True when it created it.
bool ensure_vat_row_table(store::Database& db);
// In the order of By_radek (row, SU, AU, counter).
QList<VatRowAccount> read_vat_row_accounts(store::Database& db);
qint64 add_vat_row_account(store::Database& db, const VatRowAccount& account);
void update_vat_row_account(store::Database& db, const VatRowAccount& account);
void delete_vat_row_account(store::Database& db, qint64 id);

// The faults of the row dialog's entry, in the dialog's order; empty when it may be saved.
// An empty AU is allowed: it stands for every analytic account of the SU, as the dialog's note
// promises.
QStringList vat_row_entry_faults(const QString& row, const QString& su, const QString& au);

// Whether the account su/au matches the synthetic account and analytic pattern: the pattern is
// padded to three characters with leading "0" (blank = "***"), each "*" stands for one digit.
// So "1**" takes 100-199, "5" only 5 and "0**" 0-99. Synthetic account 0 never matches.
bool vat_account_matches(int pattern_su, const QString& pattern_au, int su, int au);

} // namespace morvel::ledger
