#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/saldo_row.h"
#include "recap_journal_fixture.h"

#include <QDate>

namespace morvel::test {

// A firm of 2026 with customer account 311 and supplier account 321 and invoices of every kind:
// paid in full, in part, overpaid, reduced by a credit note, an advance before the invoice, one
// carried from 2025, a small partner's, an excluded "(x)" row, an invoice of two rows with one
// payment, a received and an issued invoice of one partner with the same number, and a partner
// whose open invoices net to nothing.
struct SaldoFixture : LedgerJournalFixture {
    ledger::LedgerControlRecord control;

    struct Posting {
        int year, month, su, partner;
        double cfa;
        QVariant md, dal;
        const char* posted;
        const char* due = nullptr;
        const char* text = "";
        const char* a1 = "";
    };

    SaldoFixture() {
        control.customer_vat_accounts[0] = 311;
        control.supplier_vat_accounts[0] = 321;
        session.control = control;
        const Posting postings[] = {
            {2026, 1, 311, 5, 101, 1000.0, {}, "2026-01-10", "2026-02-01"},   // paid in full
            {2026, 2, 311, 5, 101, {}, 1000.0, "2026-02-05"},
            {2026, 2, 311, 5, 102, 500.0, {}, "2026-02-10", "2026-03-01"},    // paid in part
            {2026, 3, 311, 5, 102, {}, 200.0, "2026-03-05"},
            {2026, 3, 311, 5, 103, 300.0, {}, "2026-03-10", "2026-04-01"},    // overpaid
            {2026, 4, 311, 5, 103, {}, 350.0, "2026-04-05"},
            {2026, 1, 311, 5, 104, 200.0, {}, "2026-01-15", "2026-02-15"},    // credit note
            {2026, 2, 311, 5, 104, -50.0, {}, "2026-02-15", "2026-02-15"},
            {2026, 1, 311, 7, 201, {}, 400.0, "2026-01-05"},                  // advance first
            {2026, 2, 311, 7, 201, 1000.0, {}, "2026-02-01", "2026-02-20"},
            {2025, 11, 321, 5, 301, {}, 250.0, "2025-11-20", "2025-12-20"},   // from last year
            {2026, 1, 321, 5, 301, 100.0, {}, "2026-01-20"},
            {2026, 2, 321, 5, 102, {}, 700.0, "2026-02-11"},                  // same number, received
            {2026, 1, 311, 0, 401, 80.0, {}, "2026-01-25", "2026-02-25", "", "Jan Novák"},
            {2026, 2, 311, 9, 501, 100.0, {}, "2026-02-02", "2026-03-02", "oprava (x)"},
            {2026, 2, 311, 5, 601, 100.0, {}, "2026-02-03", "2026-03-03"},    // two rows, one payment
            {2026, 2, 311, 5, 601, 100.0, {}, "2026-02-03", "2026-03-03"},
            {2026, 3, 311, 5, 601, {}, 100.0, "2026-03-03"},
            {2026, 2, 311, 8, 701, 100.0, {}, "2026-02-04", "2026-03-04"},    // partner nets to nothing
            {2026, 2, 311, 8, 702, 50.0, {}, "2026-02-04", "2026-03-04"},
            {2026, 3, 311, 8, 702, {}, 150.0, "2026-03-04"},
            {2026, 2, 501, 0, 0, 999.0, {}, "2026-02-04"},                    // not an open-item account
        };
        for (const Posting& p : postings) post(p);
    }

    qint64 post(const Posting& p) {
        QVariantHash more{{QStringLiteral("Dod_odb"), p.partner},
                          {QStringLiteral("Cfa"), p.cfa},
                          {QStringLiteral("Text"), QString::fromUtf8(p.text)},
                          {QStringLiteral("A1"), QString::fromUtf8(p.a1)},
                          {QStringLiteral("Doklad"), int(p.cfa)},
                          {QStringLiteral("Datum_Zuctovani"), QDate::fromString(QString::fromLatin1(p.posted), Qt::ISODate)}};
        const bool invoice_row = p.su == 321 ? p.dal.isValid() : p.md.isValid();
        if (invoice_row) more.insert(QStringLiteral("Datum_vystaveni"), more.value(QStringLiteral("Datum_Zuctovani")));
        if (p.due) more.insert(QStringLiteral("Datum_splatnosti"), QDate::fromString(QString::fromLatin1(p.due), Qt::ISODate));
        return add(JournalRow{p.month, p.year, 1, p.su, 0, p.md, p.dal, more});
    }
};

// A row's identity as the tests compare them: "VYDANÁ 5/102 FA 500".
inline QString row_key(const ledger::SaldoRow& r) {
    return QStringLiteral("%1 %2/%3 %4 %5")
        .arg(r.direction())
        .arg(r.partner)
        .arg(r.cfa)
        .arg(r.row_type())
        .arg(r.amount);
}

} // namespace morvel::test
