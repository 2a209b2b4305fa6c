#include "ledger/core/statements/business_statement_model.h"
#include "ledger/windows/statements/statement_definition_window.h"
#include "ledger/windows/list_grid.h"
#include "recap_journal_fixture.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"
#include "support/test_scope.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct DefinitionFixture : test::LedgerJournalFixture {
    QStringList messages;
    DefinitionFixture() {
        firm.makeCurrent();
        db().createTable(statement_table_def());
        const auto row = [&](const char* section, const char* label, int line, const char* type, const char* accounts,
                             double kor) {
            db().insert(statement_table_name, {{"Sekce", section}, {"Oznaceni", label}, {"Nazev", "n"}, {"Radek", line},
                                               {"Typ", type}, {"Ucty", accounts}, {"UctyK", ""}, {"Kor", kor},
                                               {"Kor_min", 0}, {"ZKRACENY", false}});
        };
        row("A", "", 1, "S", "", 0);
        row("A", "A.", 2, "U", "311,321", 0);
        row("P", "A.", 3, "U", "311", -1);
        row("P", "B.", 4, "R", "2+3", 5);
        row("Z", "I.", 1, "U", "602", 0);
        UserDialogs d;
        d.inform = [this](const QString& text) { messages.append(text); };
        d.warn = d.inform;
        d.ask_yes_no = [](const QString&, const QString&) { return true; };
        install_user_dialogs(d);
    }
    ~DefinitionFixture() { install_widget_dialogs(); }
};

template <typename T> T* definition_child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(StatementDefinitionWindow, ListsFiltersChecksAndEditsRows) {
    DefinitionFixture f;
    StatementDefinitionWindow w(f.session);
    w.show();
    EXPECT_EQ(w.grid()->rowCount(), 4);
    definition_child<QCheckBox>(w, "scIsKor")->setChecked(true);
    EXPECT_EQ(w.grid()->rowCount(), 2);  // the corrections -1 and 5
    definition_child<QCheckBox>(w, "scIsKor")->setChecked(false);

    definition_child<QPushButton>(w, "btKontrola")->click();
    EXPECT_EQ(f.messages.value(0), "Účet 311 se vyskytuje na více řádcích.");
    definition_child<QRadioButton>(w, "rbVykaz")->setChecked(true);
    EXPECT_EQ(w.grid()->rowCount(), 1);
    definition_child<QPushButton>(w, "btKontrola")->click();
    EXPECT_EQ(f.messages.value(1), "BEZ CHYBY");
    definition_child<QRadioButton>(w, "rbRozvaha")->setChecked(true);

    // A row list hides the correction fields, and saving keeps its stored corrections.
    w.grid()->goToRow(3);
    QTimer::singleShot(0, test::test_scope(), [&] {
        StatementRowDialog* d = w.rowDialog();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_FALSE(d->findChild<QWidget*>("pnKor")->isVisible());
        EXPECT_FALSE(d->findChild<QLineEdit*>("scUctyK")->isVisible());
        QLineEdit* ucty = d->findChild<QLineEdit*>("scUcty");
        EXPECT_TRUE(ucty->hasFocus());
        ucty->selectAll();
        QTest::keyClicks(ucty, "2a-3");  // a letter is refused
        QTest::keyClick(ucty, Qt::Key_S, Qt::ControlModifier);
        if (d->isVisible()) d->reject();  // never leave the test waiting on the dialog
    });
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(f.db().scalar("SELECT Ucty FROM VykazyH WHERE Radek = 4").toString(), "2-3");
    EXPECT_EQ(f.db().scalar("SELECT Kor FROM VykazyH WHERE Radek = 4").toDouble(), 5.0);
    EXPECT_EQ(w.grid()->currentRowIndex(), 3);

    // The preview lists the rows shown, in the shipped template, and the grid stays on its row.
    QDir().mkpath(f.firm.templatesFolder());
    QFile::copy(test::shipped_data("sablony/uc_vykazy_definice.mrt"), f.firm.templatesFolder() + "/uc_vykazy_definice.mrt");
    const QString text = test::preview_text_of([&] { definition_child<QPushButton>(w, "btNahled")->click(); });
    EXPECT_TRUE(text.contains("Definice struktury výkazů: Rozvaha")) << text.toStdString();
    EXPECT_TRUE(text.contains("A||n|1|S|automatický součet řádků|"));
    EXPECT_TRUE(text.contains("P|B.|n|4|R|řádky 2-3||5|"));
    EXPECT_FALSE(text.contains("602"));
    EXPECT_EQ(w.grid()->currentRowIndex(), 3);
}

TEST(StatementDefinitionWindow, ModelLoadReportsAMissingModelAndLoadsAPresentOne) {
    DefinitionFixture f;
    StatementDefinitionWindow w(f.session);
    w.show();
    definition_child<QPushButton>(w, "btVzorova")->click();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains("nebyla nalezena")) << f.messages[0].toStdString();
    EXPECT_EQ(w.grid()->rowCount(), 4);

    write_statement_model(f.firm.templatesFolder(), statement_model_name);
    definition_child<QPushButton>(w, "btVzorova")->click();
    EXPECT_EQ(f.messages.size(), 1);
    EXPECT_GT(w.grid()->rowCount(), 100);
    EXPECT_EQ(QDir(f.firm.ledgerFolder()).entryList({"VykazyH_*.bak"}).size(), 1);
}
