#include "invoicing/core/interest/interest_invoices.h"

#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/interest/late_interest.h"
#include "invoicing/core/issued/partner_lookup.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

void close_interest_invoice(InterestInvoice& inv, const InterestRecord& record) {
    inv.interest = round_decimal(inv.interest, 2);
    inv.postage = std::fabs(record.postage) <= 0.001 ? 0 : record.postage;
    inv.sum = round_decimal(inv.interest + inv.postage, 2);
    inv.rounded = rounded_interest_total(inv.sum, record.total_rounding);
    inv.difference = round_decimal(inv.rounded - inv.sum, 2);
}

} // namespace

bool InterestInvoice::hasDifference() const { return std::fabs(difference) > 0.001; }

QList<InterestInvoice> build_interest_invoices(const QList<InterestItem>& items, const InterestRecord& record,
                                               const QString& first_number) {
    QList<InterestInvoice> invoices;
    QList<qint64> keys;
    QString number = first_number.trimmed();
    for (const InterestItem& item : items) {
        qsizetype at = keys.indexOf(item.payment.invoice_key);
        if (at < 0) {
            if (!invoices.isEmpty()) number = next_invoice_number(number, record.number_structure).left(12);
            InterestInvoice inv;
            inv.customer = item.payment.customer;
            inv.number = number;
            invoices << inv;
            keys << item.payment.invoice_key;
            at = invoices.size() - 1;
        }
        invoices[at].items << item;
        invoices[at].interest += item.total;
    }
    for (InterestInvoice& inv : invoices) close_interest_invoice(inv, record);
    return invoices;
}

void fill_interest_recipients(QList<InterestInvoice>& invoices, store::Database& ledger_db) {
    for (InterestInvoice& inv : invoices) {
        inv.recipient = {};
        if (inv.customer == 0) {
            for (int i = 0; i < 4; ++i) inv.recipient[size_t(i)] = inv.items.first().payment.address[size_t(i)];
            continue;
        }
        const std::optional<AddressEntry> partner = find_partner(ledger_db, inv.customer);
        if (!partner) continue;
        inv.recipient = {partner->radek1, partner->radek2,
                         partner->radek3, (partner->psc + QLatin1Char(' ') + partner->radek4).trimmed(),
                         partner->ico,    partner->dic};
    }
}

int mark_interest_billed(store::Database& ledger_db, const QList<qint64>& rows) {
    int marked = 0;
    ledger_db.transaction(
        [&] {
            marked = 0;
            for (const qint64 row : rows) {
                const QVariant text =
                    ledger_db.scalar(QStringLiteral("SELECT coalesce(Text, '') FROM Uctovano WHERE Pocitadlo = ?"), {row});
                if (!text.isValid()) continue;
                marked += ledger_db.exec(QStringLiteral("UPDATE Uctovano SET Text = ? WHERE Pocitadlo = ?"),
                                         {interest_marked_text(text.toString()), row});
            }
        },
        {ledger::journal_table_name});
    return marked;
}

} // namespace morvel::invoicing
