#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/saldo/offsets/offset_posting.h"
#include "ledger/windows/saldo/balancing_window.h"
#include "ledger/windows/saldo/letter_lines_panel.h"
#include "ledger/windows/saldo/offset_amount_window.h"
#include "ledger/windows/saldo/offset_window.h"
#include "recap_journal_fixture.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// What the windows tell the user, kept instead of shown.
struct ToldMessages {
    QStringList told;
    ToldMessages() {
        UserDialogs d;
        d.inform = [this](const QString& text) { told << text; };
        d.warn = d.inform;
        install_user_dialogs(d);
    }
    ~ToldMessages() { install_widget_dialogs(); }
};

// Runs `step` on the modal window once it is up.
void when_modal(const std::function<void(QWidget*)>& step) {
    QTimer::singleShot(0, morvel::test::test_scope(), [step] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

struct OffsetWindowFixture : test::LedgerJournalFixture, ToldMessages {
    QWidget mainWindow;
    OffsetWindow* window;

    OffsetWindowFixture() {
        session.control.customer_vat_accounts[0] = 311;
        session.control.supplier_vat_accounts[0] = 321;
        session.control.save(session.ledgerFolder + QStringLiteral("/rid_ucet.idx"));
        const struct {
            int su;
            double cfa;
            QVariant md, dal;
        } rows[] = {{311, 1000, 1000.0, {}}, {311, 1001, 500.0, {}}, {321, 2000, {}, 1200.0}};
        for (const auto& r : rows)
            add({3, 2026, 1, r.su, 0, r.md, r.dal, {{QStringLiteral("Dod_odb"), 120}, {QStringLiteral("Cfa"), r.cfa}}});
        window = new OffsetWindow(session, &mainWindow);
    }
    template <typename W> W* child(const char* name) { return window->findChild<W*>(QString::fromLatin1(name)); }
    void choose(const char* list, int row, const char* button) {
        child<QListWidget>(list)->setCurrentRow(row);
        child<QPushButton>(button)->click();
    }
};

} // namespace

TEST(LetterWindows, LetterLinesGoBackIntoTheFileOfTheFirmTheyCameFrom) {
    test::TempFolder temp;
    const QString first = temp.mkdir(QStringLiteral("FIRMA26/Ucet")), second = temp.mkdir(QStringLiteral("JINA26/Ucet"));
    LetterLinesPanel panel(LetterKind::Reminder, nullptr);
    panel.loadFor(first);
    EXPECT_EQ(panel.line(1)->text(), QString(26, QLatin1Char(' ')) + QStringLiteral("Zde zadejte text,"));
    panel.line(0)->setText(QStringLiteral("Upomínka první firmy"));
    panel.save();
    // Another firm chosen: its own texts are shown and the first firm's stay in its file.
    panel.loadFor(second);
    EXPECT_EQ(panel.line(0)->text(), QString());
    panel.line(0)->setText(QStringLiteral("Upomínka druhé firmy"));
    panel.save();
    EXPECT_EQ(read_letter_texts(first, LetterKind::Reminder)[0], QStringLiteral("Upomínka první firmy"));
    EXPECT_EQ(read_letter_texts(second, LetterKind::Reminder)[0], QStringLiteral("Upomínka druhé firmy"));
}

TEST(LetterWindows, AmountWindowLowersOnlyAndItsFrameKeepsTheAmount) {
    ToldMessages messages;
    OffsetAmountWindow window(QStringLiteral("FIRMA26"), nullptr);
    const auto press = [&](const char* name) { window.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };

    when_modal([&](QWidget*) {
        window.amountEdit()->setText(QStringLiteral("300"));
        window.close();  // the frame's button
    });
    EXPECT_DOUBLE_EQ(window.ask(500, 0), 500);

    when_modal([&](QWidget*) {
        window.amountEdit()->setText(QStringLiteral("600"));
        press("btUlozit");
        EXPECT_EQ(window.amountEdit()->text(), QStringLiteral("500,00"));
        EXPECT_TRUE(window.isVisible());
        window.amountEdit()->setText(QStringLiteral("400,5"));
        press("btUlozit");
    });
    EXPECT_DOUBLE_EQ(window.ask(500, 0), 400.5);
    EXPECT_EQ(messages.told, QStringList{offset_amount_too_high_text()});

    when_modal([&](QWidget*) {
        EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("btDorovnat"))->isEnabled());
        press("btDorovnat");
        EXPECT_EQ(window.amountEdit()->text(), QStringLiteral("200,00"));
        press("btUlozit");
    });
    EXPECT_DOUBLE_EQ(window.ask(500, -300), 200);
}

TEST(LetterWindows, OffsetWindowLoadsChoosesLevelsAndPostsThePartner) {
    OffsetWindowFixture f;
    EXPECT_FALSE(f.child<QPushButton>("btPracuj")->isEnabled());
    f.child<QLineEdit>("edOdberatel")->setText(QStringLiteral("120"));
    EXPECT_EQ(f.child<QLineEdit>("edDodavatel")->text(), QStringLiteral("120"));
    EXPECT_EQ(f.child<QLabel>("lbAdresaOdberatele")->text(), QStringLiteral("\nNEZNÁMÁ  ADRESA\n\n"));
    ASSERT_TRUE(f.child<QPushButton>("btPracuj")->isEnabled());
    f.window->load();
    EXPECT_EQ(f.child<QListWidget>("lbNevyrovnanePohledavky")->count(), 2);
    EXPECT_EQ(f.child<QListWidget>("lbNevyrovnaneZavazky")->count(), 1);

    f.choose("lbNevyrovnanePohledavky", 0, "btVybratPohledavky");
    f.choose("lbNevyrovnanePohledavky", 0, "btVybratPohledavky");
    f.choose("lbNevyrovnaneZavazky", 0, "btVybratZavazky");
    EXPECT_EQ(f.child<QLabel>("lbCelkemPohledavky")->text(), QStringLiteral("       1 500,00 Kč"));
    EXPECT_EQ(f.child<QLabel>("lbPocetPohledavky")->text(), QStringLiteral("2  položky"));
    EXPECT_FALSE(f.child<QPushButton>("btUctovat")->isEnabled());
    EXPECT_TRUE(f.child<QPushButton>("btDopis")->isEnabled());

    f.child<QListWidget>("lbVybranePohledavky")->setCurrentRow(1);
    when_modal([](QWidget* amount) {
        amount->findChild<QPushButton*>(QStringLiteral("btDorovnat"))->click();
        amount->findChild<QPushButton*>(QStringLiteral("btUlozit"))->click();
    });
    f.child<QPushButton>("btZmenitKorunyPohledavky")->click();
    ASSERT_TRUE(f.child<QPushButton>("btUctovat")->isEnabled());

    f.child<QPushButton>("btUctovat")->click();
    EXPECT_EQ(f.told, QStringList{"Nezadali jste měsíc zúčtování."});
    f.child<QLineEdit>("edMesic")->setText(QStringLiteral("3"));
    f.child<QLineEdit>("edDoklad")->setText(QStringLiteral("55"));
    f.child<QPushButton>("btUctovat")->click();
    EXPECT_EQ(f.told.last(), offset_posted_text());
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT group_concat(Kcs, ' ') FROM Uctovano WHERE Doklad = 55")).toString(),
              QStringLiteral("1000.0 200.0 1200.0"));
}

TEST(LetterWindows, BalancingStartsOnlyWithoutEntryErrors) {
    test::LedgerJournalFixture f;
    f.session.control.cost_range1_from = 501;
    f.session.control.cost_range1_to = 599;
    f.session.control.closed_months[2] = true;
    BalancingWindow window(f.session, nullptr);
    const auto edit = [&](const char* name) { return window.findChild<QLineEdit*>(QString::fromLatin1(name)); };
    auto* start = window.findChild<QPushButton*>(QStringLiteral("btSpustit"));
    window.check();
    EXPECT_FALSE(start->isEnabled());
    const auto values = {std::pair{"Edit3", "5"}, std::pair{"Edit4", "2"}, std::pair{"Edit5", "548"},
                         std::pair{"Edit8", "0"}, std::pair{"Edit9", "4001"}};
    for (const auto& [name, value] : values) edit(name)->setText(QString::fromLatin1(value));
    window.check();
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("scChyby"))->toPlainText(),
              QStringLiteral("POZOR: měsíc 2 je již uzavřený !!!"));
    EXPECT_FALSE(start->isEnabled());
    edit("Edit4")->setText(QStringLiteral("3"));
    window.check();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(window.findChild<QPlainTextEdit*>(QStringLiteral("scChyby"))->isEnabled());
}
