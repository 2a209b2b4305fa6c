#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "platform/date_value.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// "Faktury k úhradě": the open items of the journal summed per invoice (account, analytic account,
// centre, partner and invoice number), listing every invoice whose invoiced and paid amounts differ.

struct OpenInvoice {
    int row = 0;    // order of finding, the last key of every sort
    bool incoming = false; // "PŘÍJEM" (money comes in), otherwise "VÝDEJ"
    qint64 doklad = 0;
    int su = 0, au = 0, st = 0;
    double cfa = 0;
    double invoiced = 0, paid = 0, remaining = 0;
    DateValue issued, due; // of the invoice's last invoicing row; none without one
    int partner = 0;
    std::array<QString, 4> address;

    QString type() const { return incoming ? QStringLiteral("PŘÍJEM") : QStringLiteral("VÝDEJ"); }
};

// Reads every open-item row of the journal once, in key order. `progress(done, total)` is asked
// every 25 rows; answering false stops the load (the partial list is then discarded: empty).
std::vector<OpenInvoice> load_open_invoices(store::Database& ledger_db, const LedgerControlRecord& control,
                                            const std::function<bool(int, int)>& progress = {});

// The window's filter: the kind, and the amount, partner and invoice number when typed.
struct OpenInvoiceFilter {
    bool incoming = true; // "Příjem"; false: "Výdej"
    QString amount, partner, invoice;
};
bool passes(const OpenInvoice& invoice, const OpenInvoiceFilter& filter);

// "Třídit podle".
enum class OpenInvoiceOrder { PartnerInvoice, PartnerRemaining, Invoice, Remaining };
QStringList open_invoice_order_names();
void sort_open_invoices(std::vector<OpenInvoice>& list, OpenInvoiceOrder order);

} // namespace morvel::ledger
