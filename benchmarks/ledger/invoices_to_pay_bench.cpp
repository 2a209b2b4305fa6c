#include "ledger/core/payments/open_invoices.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"

#include <benchmark/benchmark.h>

using namespace morvel;

namespace {

constexpr int kJournalRows = 300000;
constexpr int kOpenInvoices = 20000;

// A journal of 300 000 rows: 20 000 invoices still open (invoice row and a part payment),
// 20 000 paid in full, customers and suppliers alike, and other postings for the rest.
struct OpenItemJournal {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db{firm.ledgerFolder()};
    ledger::LedgerControlRecord control;

    OpenItemJournal() {
        control.customer_vat_accounts[0] = 311;
        control.supplier_vat_accounts[0] = 321;
        const QString insert = QStringLiteral(
            "INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Datum_Zuctovani, Doklad, Su, Au, St, "
            "Kcs_MD, Kcs_Dal, Text, Cfa, Dod_odb, A1, A2, Datum_vystaveni, Datum_splatnosti) VALUES "
            "(?, 2026, 1, '2026-03-15', ?, ?, 0, 0, ?, ?, 'faktura', ?, ?, 'Zemědělské družstvo', 'Lhota 5', ?, ?)");
        db.transaction([&] {
            int row = 0;
            const auto post = [&](int su, double md, double dal, int invoice, bool dated) {
                const QVariant date = dated ? QVariant(QStringLiteral("2026-03-01")) : QVariant();
                db.exec(insert, {1 + row % 12, row / 2, su, md, dal, invoice, 100 + invoice % 900, date, date});
                ++row;
            };
            for (int i = 0; i < 2 * kOpenInvoices; ++i) {
                const bool supplier = i % 2;
                const bool open = i < kOpenInvoices;
                const double amount = 1000 + i % 777;
                const double paid = open ? amount / 3 : amount;
                post(supplier ? 321 : 311, supplier ? 0 : amount, supplier ? amount : 0, 2026000 + i, true);
                post(supplier ? 321 : 311, supplier ? paid : 0, supplier ? 0 : paid, 2026000 + i, false);
            }
            while (row < kJournalRows)
                post(501 + row % 90, 10, 0, 0, false);
        });
    }
};

// "Faktury k úhradě" from the journal to the list the window shows: the load, its kind filter
// and the first sort.
void BM_InvoicesToPay(benchmark::State& state) {
    OpenItemJournal journal;
    for (auto _ : state) {
        std::vector<ledger::OpenInvoice> all = ledger::load_open_invoices(journal.db, journal.control);
        if (all.size() != size_t(kOpenInvoices)) state.SkipWithError("wrong number of open invoices");
        std::vector<ledger::OpenInvoice> shown;
        const ledger::OpenInvoiceFilter filter;
        for (const ledger::OpenInvoice& i : all)
            if (ledger::passes(i, filter)) shown.push_back(i);
        ledger::sort_open_invoices(shown, ledger::OpenInvoiceOrder::PartnerInvoice);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_InvoicesToPay)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
