// Stock billing gives every invoice number once: two runs at once, a run killed between its
// writes, and a cancelled run billed again.
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/stock_billing/stock_billing_cancellation.h"
#include "invoicing/core/stock_billing/stock_billing_numbers.h"
#include "invoicing/core/stock_billing/stock_billing_selection.h"
#include "invoicing/core/stock_billing/stock_billing_write.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/tables/stock_tables.h"
#include "shared/core/user_dialogs.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

StockInvoicingRecord numbered_from(const QString& first) {
    StockInvoicingRecord r = StockInvoicingRecord::defaults(QStringLiteral("C"));
    r.revenue_rows[0] = {"1", "9", "604/100-00 000"};
    r.other_groups_account = QStringLiteral("604/900-00 000");
    r.rounding_account = QStringLiteral("648/001-00 000");
    r.customer_account = QStringLiteral("311/000-00");
    r.next_number = first;
    return r;
}

StockPostingSetup setup_for(int month) {
    StockPostingSetup s;
    s.month = month;
    s.year = 2026;
    s.taxable = s.issued = s.due = DateValue::fromYmd(2026, month, 28);
    s.vat_account = 343;
    s.rates = {21, 12};
    s.now = DateValue::now();
    return s;
}

// The stock and invoicing folders of one firm; no connection stays open, so that children forked
// from the test start with none.
struct NumberedFirm {
    test::TempFolder temp;
    QString stockFolder = temp.path() + QStringLiteral("/Zudodo");
    QString invoicingFolder = temp.path() + QStringLiteral("/Vuradur");
    QString ledgerFolder = temp.path() + QStringLiteral("/Ledgrix");
    stock::StockControlRecord control = stock::StockControlRecord::defaults("/");

    NumberedFirm() {
        for (const QString& f : {stockFolder, invoicingFolder, ledgerFolder}) QDir().mkpath(f);
        store::Database stock(stockFolder);
        stock::create_missing_stock_tables(stock);
        control.invoiced_codes = {50, 69};
        control.invoiced_groups = {stock::CodeRange{1, 9}, stock::CodeRange{0, 0}};
        numbered_from(QStringLiteral("2026500")).save(stock_invoicing_record_path(invoicingFolder));
    }

    InvoiceNumberSources sources() const { return {invoicingFolder, ledgerFolder, stockFolder}; }

    qint64 issue(int month, int customer, double price) {
        store::Database stock(stockFolder);
        return stock.insert(stock::movements_table,
                            {{"ucetni_obdobi", month}, {"pohyb", 60}, {"mat_sk", 1}, {"cis_fa", 0.0},
                             {"odberatel", customer}, {"odb_misto", 0},
                             {"datum", QVariant::fromValue(DateValue::fromYmd(2026, month, 5))}, {"Nazev", "Oves"},
                             {"MJ", "t"}, {"mnozstvi", -1.0}, {"prodejni_cena_bez_DPH", price}, {"procento_DPH", 0.0}});
    }

    // A run as the billing window makes it: numbered from what its field showed (`typed`), the
    // numbers reserved before the preview, then the movements and postings written.
    void bill(int month, QList<int> customers, const QString& typed = QStringLiteral("2026500"), int document = 8001) {
        QList<StockBillingLine> lines;
        {
            store::Database stock(stockFolder);
            lines = *select_stock_billing(stock, control, {month, customers});
        }
        const StockInvoicingRecord record = numbered_from(typed);
        QList<StockInvoice> invoices = build_stock_invoices(lines, record, {21, 12}, typed);
        const InvoiceNumberReservation reserved =
            reserve_stock_numbers(sources(), typed, invoices.size(), record.number_structure);
        number_stock_invoices(invoices, reserved.first, record.number_structure);
        StockBillingWrite run{invoicingFolder, stockFolder, invoices, {}, record};
        run.rows = stock_billing_rows(invoices, record, setup_for(month), document);
        run.record.next_number = reserved.after;
        write_stock_billing(run);
    }

    QList<double> query_numbers(const QString& folder, const QString& sql) {
        store::Database db(folder);
        QList<double> out;
        if (!db.tableExists(sql.section(QStringLiteral(" FROM "), 1).section(' ', 0, 0))) return out;
        store::Query q = db.query(sql);
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }
    // The invoice number on each billed movement.
    QList<double> movementNumbers() {
        return query_numbers(stockFolder, "SELECT cis_fa FROM Pohyby WHERE cis_fa > 0 ORDER BY cis_fa");
    }
    // The number on each provisional invoice's receivable: one row an invoice.
    QList<double> postedNumbers() {
        return query_numbers(invoicingFolder, "SELECT Cfa FROM Uctovano WHERE Su = 311 ORDER BY Cfa");
    }
    double revenuePosted() {
        const QList<double> r =
            query_numbers(invoicingFolder, "SELECT coalesce(sum(Kcs_Dal), 0) FROM Uctovano WHERE Su = 604");
        return r.value(0);
    }
    QString nextNumber() {
        return StockInvoicingRecord::load(stock_invoicing_record_path(invoicingFolder)).next_number.trimmed();
    }
};

bool all_distinct(QList<double> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

} // namespace

TEST(StockBillingNumbers, TwoBillingsAtOnceInTwoProcessesGiveDistinctNumbers) {
    NumberedFirm f;
    // Six runs each, every run of its own month, both started from the number their window showed.
    for (int month = 1; month <= 6; ++month) {
        f.issue(month, 10, 100);
        f.issue(month, 20, 200);
    }
    const bool done = test::run_in_processes(2, [&](int child) {
        install_user_dialogs({});  // a program without windows: the wait for the other's lock shows none
        for (int month = 1; month <= 6; ++month) f.bill(month, {child == 0 ? 10 : 20});
    });
    ASSERT_TRUE(done);
    const QList<double> billed = f.movementNumbers();
    ASSERT_EQ(billed.size(), 12);
    EXPECT_TRUE(all_distinct(billed));
    EXPECT_EQ(billed.first(), 2026500);
    EXPECT_EQ(billed.last(), 2026511);
    EXPECT_EQ(f.postedNumbers(), billed);
    EXPECT_EQ(f.nextNumber(), "2026512");
}

TEST(StockBillingNumbers, AKillBetweenTheBillingsWritesNeverRepeatsANumber) {
    NumberedFirm f;
    // Killed after the numbers were reserved and before the movements were written, then after
    // the write before the settings are saved: the next run numbers after them either way.
    for (const bool written : {false, true}) {
        f.issue(3, 10, 100);
        const bool killed = test::killed_at_step(
            1, [](const std::function<void()>&) {},
            [&] {
                store::Database stock(f.stockFolder);
                const QList<StockBillingLine> lines = *select_stock_billing(stock, f.control, {3, {10}});
                const StockInvoicingRecord record = numbered_from(QStringLiteral("2026500"));
                QList<StockInvoice> invoices = build_stock_invoices(lines, record, {21, 12}, record.next_number);
                const InvoiceNumberReservation reserved =
                    reserve_stock_numbers(f.sources(), record.next_number, invoices.size(), 1);
                number_stock_invoices(invoices, reserved.first, 1);
                if (written) {
                    StockBillingWrite run{f.invoicingFolder, f.stockFolder, invoices,
                                          stock_billing_rows(invoices, record, setup_for(3), 8001), record};
                    write_stock_billing(run);
                }
                raise(SIGKILL);
            });
        ASSERT_TRUE(killed);
        f.bill(3, {10});
    }
    EXPECT_TRUE(all_distinct(f.movementNumbers())) << f.movementNumbers().size();
    EXPECT_TRUE(all_distinct(f.postedNumbers()));

    // Killed at random moments of runs over and over: no number is ever on two invoices.
    for (int kill = 0; kill < 30; ++kill) {
        const test::KilledChild child = test::kill_during_rounds(
            [&] {
                f.issue(3, 30 + kill % 3, 10);
                f.bill(3, {30 + kill % 3});
                return true;
            },
            (kill % 10) * 700);
        ASSERT_TRUE(child.went_round);
        const QList<double> billed = f.movementNumbers();
        // Each run writes its movements' numbers with one receivable an invoice: a number given
        // twice would stand on two receivables or on two customers' movements.
        const QList<double> posted = f.postedNumbers();
        ASSERT_TRUE(all_distinct(posted)) << "kill " << kill;
        for (double n : billed) EXPECT_TRUE(posted.contains(n)) << "kill " << kill << " number " << n;
        store::Database stock(f.stockFolder);
        EXPECT_EQ(stock.scalar("SELECT count(*) FROM (SELECT cis_fa FROM Pohyby WHERE cis_fa > 0 GROUP BY cis_fa "
                               "HAVING count(DISTINCT odberatel) > 1)")
                      .toInt(),
                  0)
            << "kill " << kill;
        EXPECT_GT(f.nextNumber().toDouble(), billed.last()) << "kill " << kill;
    }
}

TEST(StockBillingNumbers, ACancelledPreviewGivesItsNumbersBackOnlyWhenNoneWasTakenSince) {
    NumberedFirm f;
    InvoiceNumberReservation first = reserve_stock_numbers(f.sources(), "2026500", 2, 1);
    EXPECT_EQ(first.first, "2026500");
    EXPECT_EQ(first.after, "2026502");
    EXPECT_EQ(f.nextNumber(), "2026502");  // saved at once: another run numbers after them
    InvoiceNumberReservation second = reserve_stock_numbers(f.sources(), "2026500", 1, 1);
    EXPECT_EQ(second.first, "2026502");
    EXPECT_EQ(release_stock_numbers(f.invoicingFolder, first), "2026503");  // a later run took one
    EXPECT_EQ(release_stock_numbers(f.invoicingFolder, second), "2026502");
    EXPECT_EQ(f.nextNumber(), "2026502");
    // A closing window's settings never take numbers back.
    EXPECT_EQ(save_stock_invoicing_record(f.invoicingFolder, numbered_from("2026400")).next_number, "2026502");
}

TEST(StockBillingNumbers, CancelAndRebillPostsEachMovementOnce) {
    NumberedFirm f;
    f.issue(3, 10, 100);
    f.issue(3, 20, 200);
    f.issue(3, 30, 300);
    f.bill(3, {});
    ASSERT_EQ(f.movementNumbers(), (QList<double>{2026500, 2026501, 2026502}));
    const int rows = f.query_numbers(f.invoicingFolder, "SELECT count(*) FROM Uctovano").value(0);
    EXPECT_DOUBLE_EQ(f.revenuePosted(), 600);

    // Customers 20 and 30 cancelled and billed again (their documents numbered as before).
    const StockCancellationFolders folders{f.invoicingFolder, f.stockFolder, {f.ledgerFolder}};
    EXPECT_EQ(cancel_stock_billing(folders, {3, "2026501", "2026502"}), 2);
    EXPECT_EQ(f.postedNumbers(), (QList<double>{2026500}));
    EXPECT_DOUBLE_EQ(f.revenuePosted(), 100);
    f.bill(3, {}, QStringLiteral("2026500"), 8002);
    EXPECT_DOUBLE_EQ(f.revenuePosted(), 600);
    EXPECT_EQ(f.query_numbers(f.invoicingFolder, "SELECT count(*) FROM Uctovano").value(0), rows);
    EXPECT_EQ(f.postedNumbers(), (QList<double>{2026500, 2026503, 2026504}));

    // Transferred into the ledger: the cancellation is refused, naming the invoices, and writes nothing.
    {
        store::Database ledger(f.ledgerFolder);
        ledger.exec("CREATE TABLE Uctovano (Pocitadlo INTEGER PRIMARY KEY, Puvod TEXT, Mesic_zuctovani INTEGER, Cfa REAL)");
        ledger.exec("INSERT INTO Uctovano (Puvod, Mesic_zuctovani, Cfa) VALUES (?, 3, 2026503)", {stock_invoice_origin});
    }
    try {
        cancel_stock_billing(folders, {3, "", ""});
        ADD_FAILURE() << "a transferred invoice was cancelled";
    } catch (const StockBillingConflict& refused) {
        EXPECT_TRUE(QString::fromUtf8(refused.what()).startsWith("Faktury č. 2026503 jsou už převedeny do účetnictví"))
            << refused.what();
    }
    EXPECT_EQ(f.movementNumbers(), (QList<double>{2026500, 2026503, 2026504}));
    EXPECT_DOUBLE_EQ(f.revenuePosted(), 600);
}
