#pragma once
#include "ledger/core/cash/cash_voucher.h"
#include "platform/store/field_def.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The stored cash vouchers `pokladna.db` of the ledger folder: printable records only, nothing
// here touches the journal.

inline const QString cash_voucher_table = QStringLiteral("pokladna");

store::TableDef cash_voucher_table_def();
// Zaloz_pokladnu: creates the table when the folder has none.
void ensure_cash_voucher_table(store::Database& ledger_db);

struct StoredVoucher {
    qint64 id = 0; // `Pocitadlo`
    CashVoucher voucher;
    QString amount; // `Kcs` as stored
};

// Zapis_vetu_pokladny: appends the voucher (the amount without the last three characters of its
// label, every line cut to its column); returns its `Pocitadlo`.
qint64 store_cash_voucher(store::Database& ledger_db, const CashVoucher& voucher);

// The eleven orders of the voucher list, "netříděno" first.
QStringList voucher_order_names();
QList<StoredVoucher> cash_vouchers(store::Database& ledger_db, int order);
// Vouchers whose number lies in [from, to], by number (several may share one).
QList<StoredVoucher> cash_vouchers_in_range(store::Database& ledger_db, qint64 from, qint64 to);

// The fields the correction window changes.
struct VoucherCorrection {
    QString number, invoice, partner, name_line, purpose;
};
// False when the row is gone (another program removed it): no other row is touched.
bool correct_cash_voucher(store::Database& ledger_db, qint64 id, const VoucherCorrection& correction);
bool delete_cash_voucher(store::Database& ledger_db, qint64 id);

} // namespace morvel::ledger
