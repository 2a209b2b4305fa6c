// One series of invoice numbers across the firm: the issued invoices and the stock billing skip
// each other's numbers, the ledger's customer invoices count as given, and after the carry-over
// the old and the new year draw from the series together.
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/issued/free_invoice_number.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/issued/invoice_issuing.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/received/carry_over.h"
#include "invoicing/core/stock_billing/stock_billing_numbers.h"
#include "invoicing/core/stock_billing/stock_billing_selection.h"
#include "invoicing/core/stock_billing/stock_billing_write.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "invoicing_install.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/co_worker.h"
#include "../shared/ui_helpers.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/tables/stock_tables.h"
#include "support/child_processes.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"
#include "typed_invoice.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

using Outcome = InvoiceIssueResult::Outcome;

// One year of a firm: its ledger (customers 311, suppliers 321), stock and invoicing folders, the
// issued invoices numbered from `issued_next`, the stock billing from `stock_next`. No connection
// stays open, so that children forked from the test start with none.
struct SeriesYear {
    test::FirmFixture firm;
    stock::StockControlRecord control = stock::StockControlRecord::defaults("/");
    int billed_customers = 0;

    SeriesYear(const test::TempFolder& temp, const QString& name, const QString& issued_next, const QString& stock_next)
        : firm(test::make_ledger_firm(temp, name)) {
        test::InvoicingInstall::control().save(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        store::Database stock(sources().stock_folder);
        stock::create_missing_stock_tables(stock);
        control.invoiced_codes = {50, 69};
        control.invoiced_groups = {stock::CodeRange{1, 9}, stock::CodeRange{0, 0}};
        setIssuedNext(issued_next);
        setStockNext(stock_next);
    }

    // Each folder in whatever letter case it now has.
    InvoiceNumberSources sources() const {
        return {resolve_path(firm.moduleFolder(QStringLiteral("Vuradur"))), resolve_path(firm.ledgerFolder()),
                resolve_path(firm.moduleFolder(QStringLiteral("Zudodo")))};
    }
    void setIssuedNext(const QString& next) const {
        IssuedInvoiceRecord r = IssuedInvoiceRecord::defaults(QStringLiteral("C"));
        r.next_number = next;
        r.save(issued_invoice_record_path(sources().invoicing_folder));
    }
    void setStockNext(const QString& next) const {
        StockInvoicingRecord r = StockInvoicingRecord::defaults(QStringLiteral("C"));
        r.next_number = next;
        r.save(stock_invoicing_record_path(sources().invoicing_folder));
    }

    // An issued invoice as the window issues it with the number it offers: archived (or not) and
    // its receivable posted into the provisional journal.
    InvoiceIssueResult issue(bool archive = true, const QString& typed = QString()) const {
        IssuedInvoice inv = test::typed_invoice(typed, 1);
        InvoiceIssueSteps steps;
        steps.preview = [](const IssuedInvoice&) { return PreviewAnswer::Confirmed; };
        steps.ask = [](const QString&) { return true; };
        steps.post = [this](const IssuedInvoice& numbered) {
            append_provisional_rows(sources().invoicing_folder,
                                    {{{"Doklad", 600}, {"Su", 311}, {"Kcs_MD", 140.0}, {"Cfa", numbered.number.toDouble()},
                                      {"Puvod", invoice_posting_origin}, {"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2026}}});
        };
        const QString number = typed.isEmpty() ? next_free_invoice_number(sources(), QString(), 1) : typed;
        return issue_invoice(sources(), inv, {number, !typed.isEmpty(), archive, 1}, steps);
    }

    // One stock billing run of `invoices` customers' sales of `month`, numbered from the record's
    // number; its numbers written onto the movements unless `write` is off (the preview still open).
    InvoiceNumberReservation bill(int month, int invoices, bool write = true) {
        {
            store::Database stock(sources().stock_folder);
            for (int i = 0; i < invoices; ++i)
                stock.insert(stock::movements_table,
                             {{"ucetni_obdobi", month}, {"pohyb", 60}, {"mat_sk", 1}, {"cis_fa", 0.0},
                              {"odberatel", ++billed_customers}, {"odb_misto", 0},
                              {"datum", QVariant::fromValue(DateValue::fromYmd(2026, month, 5))}, {"Nazev", "Oves"},
                              {"MJ", "t"}, {"mnozstvi", -1.0}, {"prodejni_cena_bez_DPH", 100.0}, {"procento_DPH", 0.0}});
        }
        QList<StockBillingLine> lines;
        {
            store::Database stock(sources().stock_folder);
            lines = *select_stock_billing(stock, control, {month, {}});
        }
        const StockInvoicingRecord record =
            StockInvoicingRecord::load(stock_invoicing_record_path(sources().invoicing_folder));
        QList<StockInvoice> billed = build_stock_invoices(lines, record, {21, 12}, record.next_number);
        InvoiceNumberReservation reserved = reserve_stock_numbers(sources(), record.next_number, billed.size(), 1);
        number_stock_invoices(billed, reserved.first, 1);
        if (write) {
            StockBillingWrite run{sources().invoicing_folder, sources().stock_folder, billed, {}, record};
            run.record.next_number = reserved.after;
            write_stock_billing(run);
        }
        return reserved;
    }

    // Moves the provisional journal's rows into the ledger's journal, as the transfer does.
    void transfer() const {
        store::Database provisional(sources().invoicing_folder);
        store::Database ledger(firm.ledgerFolder());
        store::Query q = provisional.query(QStringLiteral("SELECT Doklad, Su, Cfa, Puvod FROM Uctovano"));
        while (q.next())
            ledger.insert(QStringLiteral("Uctovano"), {{"Doklad", q.value(0)}, {"Su", q.value(1)}, {"Cfa", q.value(2)},
                                                       {"Puvod", q.value(3)}, {"Mesic_zuctovani", 1}});
        provisional.exec(QStringLiteral("DELETE FROM Uctovano"));
    }

    // A row of the ledger's own journal entry: invoice `number` on account `su`.
    void ledgerRow(int su, double number, const QString& origin = QString()) const {
        store::Database(firm.ledgerFolder())
            .insert(QStringLiteral("Uctovano"), {{"Doklad", 900}, {"Su", su}, {"Cfa", number}, {"Puvod", origin},
                                                 {"Mesic_zuctovani", 1}});
    }

    // Every number the year gave: archived, on a billed movement or posted in either journal, each
    // once however many places hold it.
    QSet<qint64> given() const {
        QSet<qint64> numbers;
        for (const QString& folder : {data_folder(sources().invoicing_folder), pages_folder(sources().invoicing_folder)})
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                numbers.insert(QFileInfo(name).completeBaseName().right(12).trimmed().toLongLong());
        const auto add = [&](const QString& folder, const QString& sql) {
            store::Database db(folder);
            if (!db.tableExists(sql.section(QStringLiteral(" FROM "), 1).section(' ', 0, 0))) return;
            store::Query q = db.query(sql);
            while (q.next()) numbers.insert(std::llround(q.value(0).toDouble()));
        };
        add(sources().stock_folder, QStringLiteral("SELECT cis_fa FROM Pohyby WHERE cis_fa > 0"));
        add(sources().invoicing_folder, QStringLiteral("SELECT Cfa FROM Uctovano WHERE Cfa > 0"));
        add(firm.ledgerFolder(), QStringLiteral("SELECT Cfa FROM Uctovano WHERE Cfa > 0 AND Su = 311"));
        return numbers;
    }
};

QStringList numbers_from(const QString& first, int count) {
    QStringList numbers;
    for (qint64 n = first.toLongLong(); n < first.toLongLong() + count; ++n) numbers << QString::number(n);
    return numbers;
}

} // namespace

TEST(InvoiceSeries, EachSeriesSkipsWhatTheOtherHoldsInItsArchiveMovementsJournalsOrOpenWindow) {
    enum class Series { Issued, Stock };
    enum class State { Written, Held, Transferred };  // Transferred: not archived, the rows in the ledger's journal
    struct Case {
        const char* what;
        Series first;
        const char* first_start;
        int first_count;
        State state;
        const char* second_start;
        int second_count;
        QStringList first_numbers, second_numbers;
    };
    const Case cases[] = {
        {"the stock billing first, the issued invoices behind it cross it", Series::Stock, "2026500", 3, State::Written,
         "2026499", 3, {"2026500", "2026501", "2026502"}, {"2026499", "2026503", "2026504"}},
        {"the issued invoices first, across the stock billing's start", Series::Issued, "2026499", 3, State::Written,
         "2026500", 3, {"2026499", "2026500", "2026501"}, {"2026502", "2026503", "2026504"}},
        {"the issued invoices first, meeting the stock billing's start", Series::Issued, "2026497", 3, State::Written,
         "2026500", 3, {"2026497", "2026498", "2026499"}, {"2026500", "2026501", "2026502"}},
        {"the stock billing first, the issued invoices meeting it", Series::Stock, "2026500", 2, State::Written, "2026498",
         2, {"2026500", "2026501"}, {"2026498", "2026499"}},
        {"both from one number, the issued invoices first", Series::Issued, "2026500", 2, State::Written, "2026500", 2,
         {"2026500", "2026501"}, {"2026502", "2026503"}},
        {"the stock billing's preview still open", Series::Stock, "2026500", 3, State::Held, "2026499", 3,
         {"2026500", "2026501", "2026502"}, {"2026499", "2026503", "2026504"}},
        {"an issued invoice's preview still open, a run of three in a row after it", Series::Issued, "2026500", 1,
         State::Held, "2026499", 3, {"2026500"}, {"2026501", "2026502", "2026503"}},
        {"the issued invoices not archived, transferred into the ledger", Series::Issued, "2026500", 2,
         State::Transferred, "2026500", 2, {"2026500", "2026501"}, {"2026502", "2026503"}},
    };
    for (const Case& c : cases) {
        test::TempFolder temp;
        SeriesYear year(temp, QStringLiteral("FIRMA26"), "1", "1");
        QStringList first, second;
        std::vector<InvoiceNumberReservation> open_runs;
        std::vector<IssuedNumberReservation> open_previews;
        if (c.first == Series::Stock) {
            year.setStockNext(c.first_start);
            open_runs.push_back(year.bill(1, c.first_count, c.state != State::Held));
            first = numbers_from(open_runs.back().first, c.first_count);
            year.setIssuedNext(c.second_start);
            for (int i = 0; i < c.second_count; ++i) second << year.issue().number;
        } else {
            year.setIssuedNext(c.first_start);
            for (int i = 0; i < c.first_count; ++i) {
                if (c.state == State::Held) {
                    open_previews.push_back(reserve_issued_number(year.sources(), {QString(), false, true, 1}));
                    first << open_previews.back().number;
                } else {
                    first << year.issue(c.state != State::Transferred).number;
                }
            }
            if (c.state == State::Transferred) year.transfer();
            year.setStockNext(c.second_start);
            const InvoiceNumberReservation run = year.bill(2, c.second_count);
            second = numbers_from(run.first, c.second_count);
        }
        EXPECT_EQ(first, c.first_numbers) << c.what;
        EXPECT_EQ(second, c.second_numbers) << c.what;
    }
}

TEST(InvoiceSeries, TheLedgersCustomerInvoicesAreGivenWhoeverEnteredThemAndASuppliersNumberNever) {
    test::TempFolder temp;
    SeriesYear year(temp, QStringLiteral("FIRMA26"), "2026001", "2026001");
    year.ledgerRow(311, 2026001);                                   // entered in the journal entry
    year.ledgerRow(311, 2026002, QStringLiteral("FA úroky"));       // posted by another program
    year.ledgerRow(321, 2026003);                                   // a supplier's invoice
    year.ledgerRow(321, 2026005);
    EXPECT_EQ(next_free_invoice_number(year.sources(), QString(), 1), "2026003");
    EXPECT_EQ(year.issue().number, "2026003");

    const InvoiceIssueResult typed = year.issue(true, "2026002");
    EXPECT_EQ(typed.outcome, Outcome::Refused);
    EXPECT_EQ(typed.warning, "Faktura č. 2026002 nebyla vystavena ani zaúčtována: toto číslo už má faktura odběratele "
                             "zaúčtovaná v účetnictví. Další volné číslo je 2026004.");
    EXPECT_FALSE(QFileInfo::exists(data_file_path(year.sources().invoicing_folder, "2026002")));

    EXPECT_EQ(year.bill(1, 2).first, "2026004");  // 2026005 is the supplier's
    EXPECT_EQ(year.issue().number, "2026006");
}

namespace {

// A firm's 2026 carried into 2027 by the invoicing carry-over: both years' issued invoices then go
// on from 2026001, the stock billing from 2026500.
struct CarriedYears {
    test::TempFolder temp;
    SeriesYear old_year{temp, QStringLiteral("FIRMA26"), "2026001", "2026500"};
    SeriesYear new_year{temp, QStringLiteral("FIRMA27"), "1", "1"};
    QStringList protocol;

    CarriedYears() {
        for (const QString& record : {issued_invoice_file_name, stock_invoicing_file_name})
            QFile::remove(QDir(new_year.sources().invoicing_folder).filePath(record));
        carryOver();
    }
    void carryOver() {
        SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
        carry_over_invoicing({old_year.firm.dataRoot(), QStringLiteral("FIRMA26"), old_year.sources().invoicing_folder},
                             secrets, [this](const QString& line) { protocol << line; });
    }
};

} // namespace

TEST(InvoiceSeries, AfterTheCarryOverTheOldAndTheNewYearNeverGiveOneNumberTwice) {
    CarriedYears f;
    EXPECT_TRUE(f.protocol.contains("Čísla faktur mají oba roky v jedné řadě: číslo vydané v jednom roce druhý rok už nedá."))
        << f.protocol.join('\n').toStdString();
    EXPECT_TRUE(f.protocol.contains("Vydané faktury pokračují v novém roce číslem 2026001."));

    // December's invoices issued in January in the old year, the new year's own meanwhile.
    EXPECT_EQ(f.old_year.issue().number, "2026001");
    EXPECT_EQ(f.new_year.issue().number, "2026002");
    EXPECT_EQ(f.new_year.issue().number, "2026003");
    EXPECT_EQ(f.old_year.issue().number, "2026004");
    EXPECT_EQ(f.new_year.bill(1, 2).first, "2026500");
    EXPECT_EQ(f.old_year.bill(12, 2).first, "2026502");
    // A run kept open in one year holds its numbers against the other.
    InvoiceNumberReservation open = f.old_year.bill(12, 1, false);
    EXPECT_EQ(open.first, "2026504");
    EXPECT_EQ(f.new_year.bill(2, 1).first, "2026505");
    // A number the other year gave is refused when typed.
    const InvoiceIssueResult typed = f.new_year.issue(true, "2026004");
    EXPECT_EQ(typed.outcome, Outcome::Refused);
    EXPECT_EQ(typed.warning, "Faktura č. 2026004 nebyla vystavena ani zaúčtována: toto číslo už má faktura druhého roku, "
                             "který pokračuje ve stejné číselné řadě. Další volné číslo je 2026005.");

    const QSet<qint64> both = f.old_year.given() & f.new_year.given();
    EXPECT_TRUE(both.isEmpty()) << *both.begin();
    EXPECT_EQ((f.old_year.given() | f.new_year.given()).size(), 4 + 5);
}

TEST(InvoiceSeries, TwoProgramsOneInEachYearIssuingAtOnceGiveNoNumberTwice) {
    CarriedYears f;
    constexpr int per_program = 30;
    ASSERT_TRUE(test::run_in_processes(2, [&](int program) {
        install_user_dialogs({});  // a program without windows: the wait for the other's lock shows none
        SeriesYear& year = program == 0 ? f.old_year : f.new_year;
        year.billed_customers = 100 * (program + 1);
        for (int i = 0; i < per_program; ++i) {
            if (i % 5 == 4) {
                year.bill(1 + i / 5, 2);
            } else if (year.issue().outcome != Outcome::Issued) {
                throw std::runtime_error("not issued");
            }
        }
    }));
    const QSet<qint64> old_numbers = f.old_year.given(), new_numbers = f.new_year.given();
    const int per_year = per_program / 5 * 4 + per_program / 5 * 2;  // the issued invoices and the stock runs' two each
    EXPECT_EQ(old_numbers.size(), per_year);
    EXPECT_EQ(new_numbers.size(), per_year);
    const QSet<qint64> both = old_numbers & new_numbers;
    EXPECT_TRUE(both.isEmpty()) << both.size() << " numbers in both years, " << *both.begin();
}

// The hold files of the windows at work: a program of another computer or container can carry
// this program's process number, so a name it holds is passed over and its numbers stay held; a
// file its program left when it died holds nothing and is cleared.
TEST(InvoiceSeries, AHoldOfAnotherProgramWithThisProcessNumberIsPassedOverAndOneLeftByADeadProgramCleared) {
    test::TempFolder temp;
    SeriesYear year(temp, QStringLiteral("FIRMA26"), "2026001", "2026500");
    const QDir folder(year.sources().invoicing_folder);
    const QString own = QStringLiteral("cisla_fa_%1_").arg(::getpid());
    // A preview open on 2026001.
    const IssuedNumberReservation first = reserve_issued_number(year.sources(), {QString(), false, true, 1});
    ASSERT_EQ(first.number, "2026001");
    const QStringList holds = folder.entryList({own + QStringLiteral("*.lock")}, QDir::Files);
    ASSERT_EQ(holds.size(), 1) << holds.join(' ').toStdString();
    const int serial = holds[0].mid(own.size()).section('.', 0, 0).toInt();

    // The next name this program takes, held by the other program; the file of a dead one beside it.
    const auto plant = [&](const QString& name, const QByteArray& numbers) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(numbers);
        file.close();
        return folder.filePath(name);
    };
    const QByteArray live_path =
        QFile::encodeName(plant(own + QString::number(serial + 1) + QStringLiteral(".lock"), "Z\n2026002\n"));
    const int live = ::open(live_path.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    const QString dead = plant(QStringLiteral("cisla_fa_4194999_0.lock"), "Z\n2026003\n");

    const IssuedNumberReservation second = reserve_issued_number(year.sources(), {QString(), false, true, 1});
    EXPECT_EQ(second.number, "2026003");
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(live_path)));
    ::close(live);
}

namespace {

// An issued invoice confirmed in its preview, `cancel` it instead, neither archived nor posted.
InvoiceIssueResult issue_bare(const SeriesYear& year, const QString& typed, bool cancel = false) {
    InvoiceIssueSteps steps;
    steps.preview = [cancel](const IssuedInvoice&) { return cancel ? PreviewAnswer::Cancelled : PreviewAnswer::Confirmed; };
    steps.ask = [](const QString&) { return true; };
    const QString number = typed.isEmpty() ? next_free_invoice_number(year.sources(), QString(), 1) : typed;
    return issue_invoice(year.sources(), test::typed_invoice(typed, 1), {number, !typed.isEmpty(), false, 1}, steps);
}

// The warnings a core shows, kept instead.
struct KeptWarnings {
    QStringList warnings;
    KeptWarnings() {
        UserDialogs dialogs;
        dialogs.warn = [this](const QString& text) { warnings << text; };
        install_user_dialogs(dialogs);
    }
    ~KeptWarnings() { install_widget_dialogs(); }
};

} // namespace

// An invoice issued without its data archive and without a posting still holds its number: typed
// again it is refused, in this year and in the other of the series; a cancel's gap is issued.
TEST(InvoiceSeries, AnInvoiceIssuedUnarchivedAndUnpostedKeepsItsNumberWhileACancelsGapIsIssued) {
    CarriedYears f;
    ASSERT_EQ(issue_bare(f.old_year, QString()).number, "2026001");
    ASSERT_EQ(issue_bare(f.old_year, QString(), true).outcome, Outcome::Cancelled);  // 2026002 given back
    IssuedNumberReservation open = reserve_issued_number(f.old_year.sources(), {QString(), false, true, 1});
    ASSERT_EQ(open.number, "2026002");
    ASSERT_EQ(issue_bare(f.old_year, QString()).number, "2026003");
    give_back_issued_number(f.old_year.sources().invoicing_folder, open);  // cancelled after 2026003: a gap

    const InvoiceIssueResult again = issue_bare(f.old_year, "2026001");
    EXPECT_EQ(again.outcome, Outcome::Refused);
    EXPECT_EQ(again.warning, "Faktura č. 2026001 nebyla vystavena ani zaúčtována: toto číslo už má vystavená faktura.");
    const InvoiceIssueResult other = issue_bare(f.new_year, "2026003");
    EXPECT_EQ(other.outcome, Outcome::Refused);
    EXPECT_EQ(other.warning, "Faktura č. 2026003 nebyla vystavena ani zaúčtována: toto číslo už má faktura druhého roku, "
                             "který pokračuje ve stejné číselné řadě. Další volné číslo je 2026002.");
    EXPECT_EQ(issue_bare(f.new_year, "2026002").outcome, Outcome::Issued);  // the gap
    EXPECT_EQ(issue_bare(f.new_year, QString()).number, "2026004");
}

// A hold that is no hold of ours (a sparse file of gigabytes, a FIFO), each locked by a living
// program, is neither read whole nor waited on: the reservation goes on with the right number and
// the warning names the file.
TEST(InvoiceSeries, AHugeOrFifoHoldHeldByAnotherProgramIsSkippedAndNamed) {
    test::TempFolder temp;
    SeriesYear year(temp, QStringLiteral("FIRMA26"), "2026001", "2026500");
    const QDir folder(year.sources().invoicing_folder);
    const QByteArray huge = QFile::encodeName(folder.filePath(QStringLiteral("cisla_fa_4194001_0.lock")));
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("cisla_fa_4194002_0.lock")));
    {
        const int fd = ::open(huge.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "Z\n2026001\n", 10), 10);
        ASSERT_EQ(::ftruncate(fd, off_t(6) << 30), 0);  // 6 GiB, almost all of it a hole
        ::close(fd);
    }
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    test::HoldingChild other([&] {
        for (const QByteArray& path : {huge, fifo}) {
            const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) throw std::runtime_error("not held");
        }
    });
    ASSERT_TRUE(other.ready());

    KeptWarnings kept;
    EXPECT_EQ(reserve_issued_number(year.sources(), {QString(), false, true, 1}).number, "2026001");
    ASSERT_EQ(kept.warnings.size(), 1);
    const QString& warning = kept.warnings[0];
    EXPECT_TRUE(warning.contains(QStringLiteral("cisla_fa_4194001_0.lock je příliš velký"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("cisla_fa_4194002_0.lock není obyčejný soubor"))) << warning.toStdString();
    EXPECT_EQ(year.bill(1, 1).first, "2026500");
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(huge)) && QFileInfo::exists(QFile::decodeName(fifo)));
}

namespace {

// What a reservation was refused with; empty when it took a number.
QString reservation_refusal(const SeriesYear& year) {
    try {
        reserve_issued_number(year.sources(), {QString(), false, true, 1});
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

// Answers the wait window for the invoice lock with "Nečekat", keeping what it said.
void stop_waiting(QString& shown) {
    test::on_modal_named(QStringLiteral("TFCekani"), [&shown](QWidget* window) {
        shown = window->findChild<QLabel*>(QStringLiteral("lbCekani"))->text();
        QPushButton* necekat = window->findChild<QPushButton*>(QStringLiteral("btNecekat"));
        ASSERT_TRUE(necekat && necekat->text() == QStringLiteral("&Nečekat"));
        QTest::mouseClick(necekat, Qt::LeftButton);
    });
}

QString record_next(const SeriesYear& year) {
    return IssuedInvoiceRecord::load(issued_invoice_record_path(year.sources().invoicing_folder)).next_number.trimmed();
}

} // namespace

// Another program holding the invoice lock: the reservation waits in the wait window, which names
// that program; "Nečekat" gives up saying who holds the numbers, with nothing taken; once the other
// program ends, the reservation goes on.
TEST(InvoiceSeries, AReservationWaitsForTheInvoiceLockInTheWaitWindowNamingItsHolder) {
    test::TempFolder temp;
    SeriesYear year(temp, QStringLiteral("FIRMA26"), "2026001", "2026500");
    const QString folder = year.sources().invoicing_folder;
    test::HoldingChild other([folder] {
        QCoreApplication::setApplicationName(QStringLiteral("Zudodo"));
        new InvoiceNumberLock(folder);  // held until the child is killed
    });
    ASSERT_TRUE(other.ready());
    const QString holder = QStringLiteral("program Zudodo (uživatel ");
    const QString process = QStringLiteral("proces %1)").arg(other.pid());

    QString shown;
    stop_waiting(shown);
    const QString refusal = reservation_refusal(year);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Čekám, až ") + holder)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(process + QStringLiteral(" dokončí vydání čísel faktur ve složce Vuradur firmy FIRMA26.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("z nejvýše 3 min 20 s."))) << shown.toStdString();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Program Zudodo (uživatel "))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(process + QStringLiteral(" právě vydává čísla faktur ve složce Vuradur firmy FIRMA26. "
                                                          "Čekání jste ukončili po ")))
        << refusal.toStdString();
    EXPECT_EQ(record_next(year), "2026001");

    bool waited = false;
    test::on_modal_named(QStringLiteral("TFCekani"), [&](QWidget*) {
        waited = true;
        other.end();
    });
    EXPECT_EQ(reserve_issued_number(year.sources(), {QString(), false, true, 1}).number, "2026001");
    EXPECT_TRUE(waited);
    EXPECT_EQ(record_next(year), "2026002");
}

// A co-worker of the group removing what he can of the invoice lock while a program holds it (its
// holder's record, its folder, the lock file programs took before) lets no second program in.
TEST(InvoiceSeries, WhatACoWorkerUnlinksWhileTheInvoiceLockIsHeldLetsNoSecondProgramIn) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs root to run the co-worker as another account";
    struct GroupMode {
        GroupMode() { set_data_sharing(DataSharing::Group); }
        ~GroupMode() { set_data_sharing(DataSharing::Owner); }
    } group_mode;
    test::TempFolder temp;
    SeriesYear year(temp, QStringLiteral("FIRMA26"), "2026001", "2026500");
    const QString folder = year.sources().invoicing_folder;
    for (QString f = folder; f != QFileInfo(temp.path()).path(); f = QFileInfo(f).path())
        ::chmod(QFile::encodeName(f).constData(), 0770);
    test::HoldingChild holder([folder] { new InvoiceNumberLock(folder); });
    ASSERT_TRUE(holder.ready());
    const QByteArray lock = QFile::encodeName(QDir(folder).filePath(invoice_lock_folder_name));
    const bool removed = test::as_co_worker([&] {
        const bool record = ::unlink((lock + "/.holder").constData()) == 0;
        const bool lock_folder = ::rmdir(lock.constData()) == 0;
        const bool old_file = ::unlink(QFile::encodeName(QDir(folder).filePath("rid_fa_z.idx.lock")).constData()) == 0;
        return record || lock_folder || old_file;
    });
    EXPECT_FALSE(removed);

    QString shown;
    stop_waiting(shown);
    EXPECT_FALSE(reservation_refusal(year).isEmpty());
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(record_next(year), "2026001");
}

namespace {

// Every folder and file under `path` open to the group as the firm's are in group mode (`write`),
// or readable only, as an office freezes a closed year.
void open_to_group(const QString& path, bool write) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode)) return;
    if (S_ISDIR(info.st_mode)) {
        ::chmod(name.constData(), write ? 0770 : 0550);
        for (const QString& entry : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            open_to_group(QDir(path).filePath(entry), write);
    } else if (S_ISREG(info.st_mode)) {
        ::chmod(name.constData(), write ? 0660 : 0440);
    }
}

// What `work` returned, run as the clerk issuing the invoices: an account of the test's group
// other than root where the test runs as root (root's bypass of every permission would hide a
// read-only year), else the test's own. A refusal comes back as its message.
QString as_clerk(const std::function<QString()>& work) {
    int out[2];
    if (::pipe(out) != 0) return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (test::co_worker_is_another_account()) test::co_worker_detail::become_co_worker();
        QString result;
        try {
            result = work();
        } catch (const std::exception& e) {
            result = QStringLiteral("refused: ") + QString::fromUtf8(e.what());
        }
        const QByteArray bytes = result.toUtf8();
        ::_exit(::write(out[1], bytes.constData(), size_t(bytes.size())) == bytes.size() ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return QString::fromUtf8(bytes);
}

} // namespace

// Whatever the other year's folder holds after the carry-over, the clerk's next invoice in the new
// year takes no number the old year gave, or is refused saying to run the carry-over again, after
// which it does; never a silent split of the series.
TEST(InvoiceSeries, WhateverTheOtherYearsFolderHoldsNoNumberIsGivenInBothYearsOrTheRefusalSaysWhatToDo) {
    struct GroupMode {
        GroupMode() { set_data_sharing(DataSharing::Group); }
        ~GroupMode() { set_data_sharing(DataSharing::Owner); }
    } group_mode;
    const auto record_in = [](const SeriesYear& year, const QString& name) {
        return QDir(year.sources().invoicing_folder).filePath(name);
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile::remove(path);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    struct Case {
        const char* what;
        std::function<void(CarriedYears&)> damage;
        enum { Issued, RecordRefused, FolderRefused } outcome;
    };
    const Case cases[] = {
        {"the same spelling", [](CarriedYears&) {}, Case::Issued},
        {"another letter case",
         [](CarriedYears& f) {
             for (const char* module : {"Vuradur", "Ucet", "Zudodo"})
                 QDir(f.old_year.firm.firmFolder()).rename(QString::fromLatin1(module), QString::fromLatin1(module).toUpper());
         },
         Case::Issued},
        {"read-only, its lock folder not made yet",
         [](CarriedYears& f) {
             const QString lock = QDir(f.old_year.sources().invoicing_folder).filePath(invoice_lock_folder_name);
             QFile::remove(QDir(lock).filePath(QStringLiteral(".holder")));
             QDir().rmdir(lock);
             open_to_group(f.old_year.firm.firmFolder(), false);
         },
         Case::Issued},
        {"rada_fa.txt missing", [&](CarriedYears& f) { QFile::remove(record_in(f.new_year, carried_series_file_name)); }, Case::RecordRefused},
        {"rada_fa.txt empty", [&](CarriedYears& f) { write(record_in(f.new_year, carried_series_file_name), ""); }, Case::RecordRefused},
        {"rada_fa.txt naming another year",
         [&](CarriedYears& f) { write(record_in(f.new_year, carried_series_file_name), "FIRMA24\n"); }, Case::RecordRefused},
        {"rada_fa.txt a link",
         [&](CarriedYears& f) {
             const QString elsewhere = f.temp.file(QStringLiteral("jinde.txt"));
             write(elsewhere, "FIRMA26\n");
             QFile::remove(record_in(f.new_year, carried_series_file_name));
             QFile::link(elsewhere, record_in(f.new_year, carried_series_file_name));
         },
         Case::RecordRefused},
        {"rada_fa.txt a FIFO",
         [&](CarriedYears& f) {
             QFile::remove(record_in(f.new_year, carried_series_file_name));
             const QByteArray fifo = QFile::encodeName(record_in(f.new_year, carried_series_file_name));
             ::mkfifo(fifo.constData(), 0660);
             ::chmod(fifo.constData(), 0660);
         },
         Case::RecordRefused},
        {"carried before the join was recorded",
         [&](CarriedYears& f) {
             QFile::remove(record_in(f.new_year, carried_series_file_name));
             QFile::remove(record_in(f.old_year, continued_series_file_name));
         },
         Case::Issued},
        {"unreadable",
         [](CarriedYears& f) { ::chmod(QFile::encodeName(f.old_year.sources().invoicing_folder).constData(), 0); },
         Case::FolderRefused},
    };
    for (const Case& c : cases) {
        CarriedYears f;
        ASSERT_TRUE(QFileInfo::exists(record_in(f.old_year, continued_series_file_name))) << c.what;
        ASSERT_EQ(f.old_year.issue().number, "2026001") << c.what;
        ASSERT_EQ(f.old_year.issue().number, "2026002") << c.what;
        open_to_group(f.temp.path(), true);
        c.damage(f);
        open_to_group(f.new_year.firm.firmFolder(), true);
        const auto issue_in_new_year = [&] { return as_clerk([&] { return f.new_year.issue().number; }); };
        QString issued = issue_in_new_year();
        if (c.outcome == Case::RecordRefused) {
            EXPECT_TRUE(issued.startsWith(QStringLiteral("refused: Záznam o společné řadě čísel faktur firem FIRMA26 a FIRMA27 není v pořádku: ")))
                << c.what << ": " << issued.toStdString();
            EXPECT_TRUE(issued.contains(QStringLiteral("ve firmě FIRMA26 znovu „Roční převod“"))) << c.what;
            f.carryOver();
        } else if (c.outcome == Case::FolderRefused) {
            EXPECT_TRUE(issued.startsWith(QStringLiteral("refused: Složku %1 nelze otevřít pro čtení: ")
                                              .arg(QDir::toNativeSeparators(f.old_year.sources().invoicing_folder))))
                << c.what << ": " << issued.toStdString();
        }
        if (c.outcome != Case::Issued) {
            open_to_group(f.temp.path(), true);
            issued = issue_in_new_year();
        }
        EXPECT_EQ(issued, "2026003") << c.what;
        const QSet<qint64> both = f.old_year.given() & f.new_year.given();
        EXPECT_TRUE(both.isEmpty()) << c.what << ": " << *both.begin();
        open_to_group(f.temp.path(), true);  // the temporary folder goes away whole
    }
}
