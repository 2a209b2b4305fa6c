// An issued invoice's number is held from the moment its issue begins: two programs issuing at
// once, kills between the reservation and the writes, a cancelled preview, and numbers the user
// chose.
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/issued/free_invoice_number.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/issued/invoice_issuing.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/user_dialogs.h"
#include "support/change_kills.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"
#include "typed_invoice.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <memory>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

using Outcome = InvoiceIssueResult::Outcome;

PreviewAnswer confirmed(const IssuedInvoice&) { return PreviewAnswer::Confirmed; }

// The invoicing and ledger folders of one firm whose next invoice is 2026001. No connection stays
// open, so that children forked from the test start with none.
struct IssuingFirm {
    test::TempFolder temp;
    QString invoicingFolder = temp.mkdir(QStringLiteral("Vuradur"));
    InvoiceNumberSources sources{invoicingFolder, temp.mkdir(QStringLiteral("Ucet")), QString()};

    IssuingFirm() {
        IssuedInvoiceRecord record = IssuedInvoiceRecord::defaults(QStringLiteral("C"));
        record.next_number = QStringLiteral("2026001");
        record.save(issued_invoice_record_path(invoicingFolder));
        // The provisional journal is there before two programs post into it at once; a stock
        // invoice's row holds a number far ahead.
        append_provisional_rows(invoicingFolder, {{{"Doklad", 1}, {"Su", 311}, {"Cfa", 2026500.0},
                                                   {"Puvod", stock_invoice_origin}, {"Mesic_zuctovani", 1},
                                                   {"Rok_zuctovani", 2026}}});
    }

    // The `serial`-th invoice typed for `customer`: both are on it, so that an archived file shows
    // whose invoice it holds.
    static IssuedInvoice invoiceFor(int customer, int serial) {
        IssuedInvoice inv = test::typed_invoice(QString(), 1);
        inv.customer = QString::number(customer);
        inv.lines[0][ColText] = QStringLiteral("Mouka %1/%2").arg(customer).arg(serial);
        return inv;
    }

    // The invoice's receivable in the provisional journal, with its number and customer.
    void post(const IssuedInvoice& inv) const {
        append_provisional_rows(invoicingFolder, {{{"Doklad", 600}, {"Su", 311}, {"Kcs_MD", 140.0},
                                                   {"Cfa", inv.number.toDouble()}, {"Dod_odb", inv.customer.toInt()},
                                                   {"Puvod", invoice_posting_origin}, {"Mesic_zuctovani", 1},
                                                   {"Rok_zuctovani", 2026}}});
    }

    // Issues `inv` as the window does with the number it offers, archived and posted.
    InvoiceIssueResult issue(const QString& offered, IssuedInvoice inv,
                             const std::function<PreviewAnswer(const IssuedInvoice&)>& preview = confirmed,
                             const std::function<void(const IssuedInvoice&)>& post = {}) const {
        inv.number = offered;
        InvoiceIssueSteps steps;
        steps.preview = preview;
        steps.ask = [](const QString&) { return true; };
        steps.post = post ? post : [this](const IssuedInvoice& numbered) { this->post(numbered); };
        return issue_invoice(sources, inv, {offered, false, true, 1}, steps);
    }

    // Issues `inv` under the number the user typed, archived and posted.
    InvoiceIssueResult issueTyped(const QString& typed, IssuedInvoice inv) const {
        inv.number = typed;
        InvoiceIssueSteps steps;
        steps.preview = confirmed;
        steps.ask = [](const QString&) { return true; };
        steps.post = [this](const IssuedInvoice& numbered) { post(numbered); };
        return issue_invoice(sources, inv, {typed, true, true, 1}, steps);
    }

    QString offered() const { return next_free_invoice_number(sources, QString(), 1); }

    // Every data file read back, by the number in its name; a file whose content names another
    // number fails the test.
    QMap<QString, IssuedInvoice> archived() const {
        QMap<QString, IssuedInvoice> files;
        const QDir folder(data_folder(invoicingFolder));
        for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            IssuedInvoice inv;
            read_invoice_data(folder.filePath(name), inv);
            EXPECT_EQ(invoice_archive_name(inv.number) + QStringLiteral(".txt"), name);
            files.insert(inv.number, inv);
        }
        return files;
    }

    // Invoice number -> customer of every receivable posted for an issued invoice.
    QList<std::pair<QString, QString>> posted() const {
        store::Database db(invoicingFolder);
        store::Query q = db.query(QStringLiteral("SELECT Cfa, Dod_odb FROM Uctovano WHERE Puvod = ? ORDER BY Cfa"),
                                  {invoice_posting_origin});
        QList<std::pair<QString, QString>> rows;
        while (q.next()) rows.append({QString::number(q.value(0).toLongLong()), q.value(1).toString()});
        return rows;
    }

    QString recordNext() const {
        return IssuedInvoiceRecord::load(issued_invoice_record_path(invoicingFolder)).next_number.trimmed();
    }

    // What any moment may leave: each number posted once, on its archived invoice's customer, and
    // the record's next number past every number given.
    void expectWhole(const std::string& where) const {
        const QMap<QString, IssuedInvoice> files = archived();
        QSet<QString> numbers;
        for (const auto& [number, customer] : posted()) {
            EXPECT_FALSE(numbers.contains(number)) << where << ": " << number.toStdString() << " posted twice";
            numbers.insert(number);
            if (files.contains(number)) {
                EXPECT_EQ(files[number].customer, customer) << where;
            }
        }
        for (const QString& number : numbers + QSet<QString>(files.keyBegin(), files.keyEnd()))
            EXPECT_TRUE(number_is_higher(recordNext(), number)) << where << ": " << number.toStdString();
    }
};

} // namespace

TEST(IssuedInvoiceNumbers, TwoProgramsIssuingAtOnceGiveEachNumberOnceAndKeepEveryInvoice) {
    constexpr int per_program = 40;
    for (const int pause_ms : {0, 50, 200}) {
        IssuingFirm f;
        // Each program issues from the number its window offers, the preview open for the pause.
        ASSERT_TRUE(test::run_in_processes(2, [&](int program) {
            install_user_dialogs({});  // a program without windows: the wait for the other's lock shows none
            QString offered = f.offered();
            for (int serial = 0; serial < per_program; ++serial) {
                const InvoiceIssueResult result =
                    f.issue(offered, IssuingFirm::invoiceFor(101 + program, serial), [pause_ms](const IssuedInvoice&) {
                        usleep(static_cast<useconds_t>(pause_ms) * 1000);
                        return PreviewAnswer::Confirmed;
                    });
                if (result.outcome != Outcome::Issued) throw std::runtime_error("not issued");
                offered = result.offered;
            }
        })) << pause_ms << " ms";

        const QMap<QString, IssuedInvoice> files = f.archived();
        EXPECT_EQ(files.size(), 2 * per_program) << pause_ms << " ms";
        QSet<QString> typed;
        for (const IssuedInvoice& inv : files) typed.insert(inv.lines[0][ColText]);
        for (int program = 0; program < 2; ++program)
            for (int serial = 0; serial < per_program; ++serial)
                EXPECT_TRUE(typed.contains(IssuingFirm::invoiceFor(101 + program, serial).lines[0][ColText]))
                    << pause_ms << " ms: program " << program << " invoice " << serial << " lost";
        const auto posted = f.posted();
        EXPECT_EQ(posted.size(), 2 * per_program);
        for (const auto& [number, customer] : posted) {
            ASSERT_TRUE(files.contains(number)) << number.toStdString();
            EXPECT_EQ(files[number].customer, customer) << number.toStdString();
        }
        f.expectWhole(std::to_string(pause_ms) + " ms");
    }
}

TEST(IssuedInvoiceNumbers, AKillBetweenTheReservationAndTheWritesNeverGivesTheNumberAgain) {
    // A fresh firm for each kill; its offered number went to two windows, and the killed one
    // issued it for customer 101.
    std::unique_ptr<IssuingFirm> f;
    QString offered;
    const auto killed_issue = [&](const std::function<bool(const std::function<void()>&)>& kill) {
        f = std::make_unique<IssuingFirm>();
        offered = f->offered();
        return kill([&] { f->issue(offered, IssuingFirm::invoiceFor(101, 0)); });
    };
    // What the kill left is whole and the other window, still offering the number, issues its own
    // invoice under another number once the killed one reserved it; nothing archived is replaced.
    // True when the number was still free.
    const auto other_window_after = [&](const std::string& where) {
        f->expectWhole(where);
        const QMap<QString, IssuedInvoice> before = f->archived();
        const InvoiceIssueResult other = f->issue(offered, IssuingFirm::invoiceFor(202, 0));
        EXPECT_EQ(other.outcome, Outcome::Issued) << where;
        for (auto kept = before.cbegin(); kept != before.cend(); ++kept)
            EXPECT_EQ(f->archived().value(kept.key()).customer, kept.value().customer) << where;
        EXPECT_EQ(f->archived().value(other.number).customer, "202") << where;
        f->expectWhole(where + ", then the other window");
        return other.number == offered;
    };

    // Killed before the record is saved (nothing reserved), then between the reservation and the
    // data archive, and between the archive and the posting.
    const std::vector<std::string> steps = test::kill_at_every_write_step(
        [&](int step) {
            test::StepKill kill;
            killed_issue([&](const std::function<void()>& work) {
                kill = test::killed_at_write_step(step, work);
                return kill.killed;
            });
            return kill;
        },
        other_window_after, "save rid_fa_z.idx");
    EXPECT_EQ(steps, (std::vector<std::string>{"save rid_fa_z.idx", "save FA     2026001.txt", "commit Vuradur"}));

    // Killed at any moment: whichever state it left is whole.
    test::kill_at_random_moments(
        20, 30000,
        [&](int pause_us) {
            return killed_issue([&](const std::function<void()>& work) { return test::killed_after(pause_us, work); });
        },
        other_window_after);
}

TEST(IssuedInvoiceNumbers, ACancelledPreviewGivesItsNumberBackOnlyWhenNoLaterOneWasTaken) {
    for (const bool later_taken : {false, true}) {
        IssuingFirm f;
        QString other;
        const InvoiceIssueResult cancelled = f.issue(f.offered(), IssuingFirm::invoiceFor(101, 0), [&](const IssuedInvoice&) {
            // Another window issues its invoice while this preview is open.
            if (later_taken) other = f.issue(f.offered(), IssuingFirm::invoiceFor(202, 0)).number;
            return PreviewAnswer::Cancelled;
        });
        EXPECT_EQ(cancelled.outcome, Outcome::Cancelled);
        EXPECT_EQ(cancelled.number, "2026001");
        EXPECT_FALSE(f.archived().contains("2026001"));
        if (!later_taken) {
            EXPECT_EQ(cancelled.offered, "2026001");  // the invoice keeps it
            EXPECT_EQ(f.recordNext(), "2026001");
            EXPECT_EQ(f.issue(cancelled.offered, IssuingFirm::invoiceFor(101, 0)).number, "2026001");
        } else {
            // The gap stays: the number that another invoice follows is never given again.
            EXPECT_EQ(other, "2026002");
            EXPECT_EQ(cancelled.offered, "2026003");
            EXPECT_EQ(f.recordNext(), "2026003");
            EXPECT_EQ(f.issue("2026001", IssuingFirm::invoiceFor(101, 0)).number, "2026003");
            EXPECT_FALSE(f.archived().contains("2026001"));
            // Typed, the gap that no window holds any more is issued; the series goes on after 2026003.
            const InvoiceIssueResult gap = f.issueTyped("2026001", IssuingFirm::invoiceFor(303, 0));
            EXPECT_EQ(gap.outcome, Outcome::Issued) << gap.warning.toStdString();
            EXPECT_EQ(gap.number, "2026001");
            EXPECT_EQ(gap.offered, "2026004");
            EXPECT_EQ(f.archived()["2026001"].customer, "303");
            f.expectWhole("the gap issued");
        }
    }
}

TEST(IssuedInvoiceNumbers, AChosenNumberIsIssuedOverItsOwnArchivedCopyOrRefused) {
    // 2026001 issued and archived for customer 7; another window holds 2026002 with its preview open.
    struct Case {
        const char* chosen;
        bool archive;
        bool overwrite;  // the answer to "Přepsat?"
        const char* warning;
        const char* number;  // issued, or offered after the refusal
        const char* customer_of_2026001;
    };
    const Case cases[] = {
        {"2026001", true, true, "", "2026001", "9"},
        {"2026001", true, false, "Faktura č. 2026001 nebyla vystavena ani zaúčtována: toto číslo už má vystavená faktura.",
         "2026003", "7"},
        {"2026001", false, true, "Faktura č. 2026001 nebyla vystavena ani zaúčtována: toto číslo už má vystavená faktura.",
         "2026003", "7"},
        {"2026002", true, true,
         "Faktura č. 2026002 nebyla vystavena ani zaúčtována: číslo leží před dalším číslem řady 2026003 a drží ho "
         "jiné okno nebo program, které s ním právě vystavuje fakturu. Další volné číslo je 2026003.",
         "2026003", "7"},
        {"2026010", true, true, "", "2026010", "7"},
    };
    for (const Case& c : cases) {
        IssuingFirm f;
        ASSERT_EQ(f.issue(f.offered(), IssuingFirm::invoiceFor(7, 0)).number, "2026001");
        const IssuedNumberReservation open_preview = reserve_issued_number(f.sources, {f.offered(), false, true, 1});
        ASSERT_EQ(open_preview.number, "2026002");
        IssuedInvoice inv = IssuingFirm::invoiceFor(9, 0);
        inv.number = c.chosen;
        QStringList asked;
        InvoiceIssueSteps steps;
        bool previewed = false;
        steps.preview = [&](const IssuedInvoice&) {
            previewed = true;
            return PreviewAnswer::Confirmed;
        };
        steps.ask = [&](const QString& question) {
            asked << question;
            return c.overwrite;
        };
        const InvoiceIssueResult result = issue_invoice(f.sources, inv, {c.chosen, true, c.archive, 1}, steps);
        const bool issued = QString::fromUtf8(c.warning).isEmpty();
        EXPECT_EQ(result.outcome, issued ? Outcome::Issued : Outcome::Refused) << c.chosen;
        EXPECT_EQ(result.warning, QString::fromUtf8(c.warning)) << c.chosen;
        EXPECT_EQ(issued ? result.number : result.offered, c.number) << c.chosen;
        EXPECT_EQ(f.archived()["2026001"].customer, c.customer_of_2026001) << c.chosen;
        // Only a number issued over its archived copy was asked about; a refused number before its preview.
        EXPECT_EQ(asked.size(), QString(c.chosen) == "2026001" && c.archive ? 1 : 0) << c.chosen;
        EXPECT_EQ(previewed, issued || (c.archive && QString(c.chosen) == "2026001")) << c.chosen;
        EXPECT_EQ(f.recordNext(), QString(c.chosen) == "2026010" ? "2026011" : "2026003") << c.chosen;
    }
}
