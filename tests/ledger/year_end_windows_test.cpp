#include "year_end_fixture.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/year_end/journal_merge_window.h"
#include "ledger/windows/year_end/year_end_window.h"
#include "shared/core/ini_access.h"
#include "shared/ui_helpers.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

LedgerSession session_of(const test::FirmFixture& firm, const LedgerControlRecord& control) {
    LedgerSession s;
    s.firm = firm.firm();
    s.firmFolder = firm.firmFolder();
    s.ledgerFolder = firm.ledgerFolder();
    s.year = firm.year();
    s.control = control;
    s.firmLabel = QStringLiteral("Zkušební firma s.r.o.  |  2026  |  FIRMA26");
    s.db = std::make_unique<store::Database>(firm.ledgerFolder());
    return s;
}

} // namespace

TEST(YearEndWindow, TransfersAfterTheQuestionAndEnablesTheProtocol) {
    test::YearEndFixture f;
    LedgerSession session = session_of(f.firm, f.control);
    YearEndWindow w(session);
    w.show();
    auto* print = w.findChild<QPushButton*>(QStringLiteral("Button3"));
    auto* state = w.findChild<QLabel*>(QStringLiteral("Label_stav"));
    EXPECT_EQ(state->text(), QStringLiteral("Roční převod dosud nebyl proveden."));
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text().endsWith(QStringLiteral("/FIRMA27")));

    auto declined = test::answer_next_box(QMessageBox::No);
    w.findChild<QPushButton*>(QStringLiteral("btPreved"))->click();
    EXPECT_EQ(declined->text, year_end_question());
    EXPECT_FALSE(QFileInfo::exists(f.nextLedgerFolder() + "/Uctovano.db"));

    auto confirmed = test::answer_next_box(QMessageBox::Yes);
    w.findChild<QPushButton*>(QStringLiteral("btPreved"))->click();
    EXPECT_TRUE(confirmed->seen);
    EXPECT_EQ(store::Database(f.nextLedgerFolder()).scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 14);
    EXPECT_TRUE(state->text().startsWith(QStringLiteral("Roční převod byl proveden dne ")));
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(w.findChild<QListWidget*>(QStringLiteral("ListBox1"))->count(), 5);

    w.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("311/0*"));
    auto refused = test::answer_next_box();
    w.transfer(true);
    EXPECT_EQ(refused->text, QStringLiteral("Nelze pokračovat, protože je:\n\n- chybná struktura účtu na řádku 1\n"));
}

TEST(JournalMergeWindow, MergesTheChosenFolderAndRemembersIt) {
    test::TempFolder here_temp, there_temp;
    test::FirmFixture here = test::make_ledger_firm(here_temp);
    test::FirmFixture there = test::make_ledger_firm(there_temp);
    here.makeCurrent();
    test::add_rows(there.ledgerFolder(), {{4, 2026, 1, 211, 0, 0, 1234.5, 0}, {4, 2026, 1, 221, 0, 0, 0, 1234.5}});
    LedgerSession session = session_of(here, LedgerControlRecord{});
    JournalMergeWindow w(session);
    w.show();
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("K:"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbPocet"))->text(), QStringLiteral("---"));
    w.setRemoteFolder(there.firmFolder());
    auto done = test::answer_next_box();
    w.findChild<QPushButton*>(QStringLiteral("btDohrat"))->click();
    EXPECT_EQ(done->text, QStringLiteral("Hotovo"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbPocet"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("lbMD"))->text().endsWith(QStringLiteral("234,50")));
    EXPECT_EQ(session.database().scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 2);
    w.reject();
    EXPECT_EQ(read_firm_ini(QStringLiteral("Cesty"), QStringLiteral("dohrani_ucetnich_polozek"), QString()),
              there.firmFolder());
}

TEST(JournalMergeWindow, AnotherFirmsFolderIsMergedOnlyWhenTheUserSaysSo) {
    test::TempFolder here_temp, there_temp;
    test::FirmFixture here = test::make_ledger_firm(here_temp);
    test::FirmFixture there = test::make_ledger_firm(there_temp, QStringLiteral("JINA26"));
    store::Database there_db(there.ledgerFolder());
    write_firm_setup(there_db, {"Jiná farma a.s.", "", "", "87654321", ""});
    here.makeCurrent();
    test::add_rows(there.ledgerFolder(), {{4, 2026, 1, 211, 0, 0, 10, 0}});
    LedgerSession session = session_of(here, LedgerControlRecord{});
    JournalMergeWindow w(session);
    w.show();
    w.setRemoteFolder(there.firmFolder());
    auto question = test::answer_next_box(QMessageBox::No);
    w.merge();
    EXPECT_TRUE(question->text.contains(QStringLiteral("- IČ je 87654321, zde 12345679")));
    EXPECT_EQ(session.database().scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 0);
    EXPECT_EQ(there_db.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 1);
}
