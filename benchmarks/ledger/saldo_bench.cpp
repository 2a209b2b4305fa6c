#include "ledger/core/saldo/open_item_table.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kJournalRows = 1000000;
constexpr int kInvoices = 50000;

// A journal of a million rows: 50 000 invoices with a payment each, half of them paid in part,
// customers and suppliers alike, and other postings for the rest.
struct SaldoJournal {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db{firm.ledgerFolder()};
    ledger::LedgerControlRecord control;

    SaldoJournal() {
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
            for (int i = 0; i < kInvoices; ++i) {
                const bool supplier = i % 2;
                const double amount = 1000 + i % 777;
                const double paid = i < kInvoices / 2 ? amount / 3 : amount;
                post(supplier ? 321 : 311, supplier ? QVariant() : amount, supplier ? amount : QVariant(), 2026000 + i,
                     true);
                post(supplier ? 321 : 311, supplier ? paid : QVariant(), supplier ? QVariant() : paid, 2026000 + i,
                     false);
            }
            while (row < kJournalRows) post(501 + row % 90, 10.0, QVariant(), 0, false);
        });
    }
};

SaldoJournal& journal() {
    static SaldoJournal j;
    return j;
}

ledger::SaldoChoice current_state() {
    ledger::SaldoChoice c;
    c.output = ledger::SaldoOutput::CurrentPrint;
    c.day = DateValue::fromYmd(2026, 12, 31);
    c.year = 2026;
    return c;
}

// "Tisk" of the current state: the open invoices without matched items into the work table.
void BM_SaldoWorkTable(benchmark::State& state) {
    SaldoJournal& j = journal();
    for (auto _ : state) {
        auto table = ledger::build_open_item_table(j.db, j.control, current_state(), [](qint64, qint64) { return true; });
        const int rows = j.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table->name())).toInt();
        if (rows != kInvoices) state.SkipWithError("wrong number of open-item rows");
    }
}
BENCHMARK(BM_SaldoWorkTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Přerušit" pressed when a tenth of the open-item rows are read: how soon the run gives up.
void BM_SaldoWorkTableInterrupted(benchmark::State& state) {
    SaldoJournal& j = journal();
    for (auto _ : state) {
        auto table = ledger::build_open_item_table(j.db, j.control, current_state(),
                                                   [](qint64 done, qint64 total) { return done < total / 10; });
        if (table) state.SkipWithError("the run did not stop");
    }
}
BENCHMARK(BM_SaldoWorkTableInterrupted)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
