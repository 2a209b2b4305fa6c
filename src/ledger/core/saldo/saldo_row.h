#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "platform/date_value.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

inline const QString saldo_received = QStringLiteral("PŘIJATÁ");
inline const QString saldo_issued = QStringLiteral("VYDANÁ");

// One journal row of an open-item account with what the saldokonto reads from it.
struct SaldoRow {
    qint64 polozka = 0;  // the journal's Pocitadlo
    int month = 0, year = 0;
    qint64 doklad = 0;
    int su = 0, au = 0, st = 0;
    int partner = 0;  // Dod_odb, 0 for small partners
    double cfa = 0;
    double md = 0, dal = 0;  // a blank side reads as 0
    DateValue posted, issued, due;
    std::array<QString, 4> address;
    QString text;

    // Computed from the above by `classify`.
    bool received = false;  // a supplier account: "PŘIJATÁ"; otherwise "VYDANÁ"
    bool invoice = false;   // "FA"; otherwise "PL"
    double amount = 0;      // the credit when not 0, else the debit
    double invoiced() const { return invoice ? amount : 0; }
    double paid() const { return invoice ? 0 : amount; }
    QString direction() const { return received ? saldo_received : saldo_issued; }
    QString row_type() const { return invoice ? QStringLiteral("FA") : QStringLiteral("PL"); }
};

// The amount, direction and row type of a row: on a customer account the debit is the invoice and
// the credit its payment, on a supplier account the reverse.
void classify(SaldoRow& row, const LedgerControlRecord& control);

// The twenty open-item accounts of the control record, customers first, without empty places.
QList<int> open_item_accounts(const LedgerControlRecord& control);

// Every journal row on an open-item account, in the order Su, Au, St, Dod_odb, Cfa, classified.
// `progress(done, total)` is asked every 25 rows; false stops the load and gives nothing.
std::optional<std::vector<SaldoRow>> load_saldo_rows(store::Database& db, const LedgerControlRecord& control,
                                                     const std::function<bool(qint64, qint64)>& progress = {});

} // namespace morvel::ledger
