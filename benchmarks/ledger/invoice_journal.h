#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"

namespace morvel::bench {

// A ledger firm whose journal holds `invoices` invoices, customers and suppliers alike, each with
// one payment (a third of the amount for the first `partly_paid`, the whole amount for the rest),
// and other postings up to `rows` rows.
struct InvoiceJournal {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db{firm.ledgerFolder()};
    ledger::LedgerControlRecord control;

    InvoiceJournal(int rows, int invoices, int partly_paid) {
        control.customer_vat_accounts[0] = 311;
        control.supplier_vat_accounts[0] = 321;
        const QString insert = QStringLiteral(
            "INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, "
            "Kcs_MD, Kcs_Dal, Text, Cfa, Dod_odb, A1, A2, Datum_vystaveni, Datum_splatnosti) VALUES "
            "(?, 2026, 1, '2026-03-15', ?, ?, 0, 0, ?, ?, 'faktura', ?, ?, 'Zemědělské družstvo', 'Lhota 5', ?, ?)");
        db.transaction([&] {
            int row = 0;
            const auto post = [&](int su, QVariant md, QVariant dal, int invoice, bool dated) {
                const QVariant date = dated ? QVariant(QStringLiteral("2026-03-01")) : QVariant();
                db.exec(insert, {1 + row % 12, row / 2, su, md, dal, invoice, 100 + invoice % 900, date, date});
                ++row;
            };
            for (int i = 0; i < invoices; ++i) {
                const bool supplier = i % 2;
                const double amount = 1000 + i % 777;
                const double paid = i < partly_paid ? amount / 3 : amount;
                post(supplier ? 321 : 311, supplier ? QVariant() : amount, supplier ? amount : QVariant(), 2026000 + i,
                     true);
                post(supplier ? 321 : 311, supplier ? paid : QVariant(), supplier ? QVariant() : paid, 2026000 + i,
                     false);
            }
            while (row < rows) post(501 + row % 90, 10.0, QVariant(), 0, false);
        });
    }
};

} // namespace morvel::bench
