#pragma once
#include <QString>

namespace morvel::service {

// The merges that append a branch firm's rows to the result firm of a consolidation. Each takes
// the branch folder and the result folder and changes only the result; a branch file that is
// missing changes nothing. The rows keep the branch's values (employee, document and batch
// numbers, months, accounts, links between rows) and get new counters; each table is appended
// in one transaction. Errors throw StoreError or FileError (Czech).

// Mzdy/ispv_ind.ini: the branch's lines after the result's.
void merge_ispv_settings(const QString& branch, const QString& result);
// Ucet/Uctovano.db: every column but the counter and the check field, through the ledger's posting.
void merge_journal(const QString& branch, const QString& result);
// Ucet/Osnova.db: the account, its name and statement settings.
void merge_chart_of_accounts(const QString& branch, const QString& result);
// Mzdy/Hrube<MM>.db and Mzdy/Listin<MM>.db for every month: a month the result lacks takes the
// branch's table whole.
void merge_gross_wages(const QString& branch, const QString& result);
void merge_pay_lists(const QString& branch, const QString& result);
// Mzdy/Os_karty.db, Inv_maj/Daz.db, Mzdy/Nahrady.db.
void merge_employee_cards(const QString& branch, const QString& result);
void merge_fixed_assets(const QString& branch, const QString& result);
void merge_wage_compensations(const QString& branch, const QString& result);

} // namespace morvel::service
