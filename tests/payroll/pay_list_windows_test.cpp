/*
 * Drives the payroll windows as a user would, by filling fields and clicking buttons, and then
 * checks the messages, the session and the stored tables. A modal window blocks the call that
 * opens it, so a handler is registered before that call, works inside the window and closes it;
 * windows opened from there need a handler of their own, registered within the first. What a
 * handler sees is copied to local variables and mostly compared after the window has closed.
 * PayrollInstall provides the firm's folders and collects the messages, questions and errors that
 * the windows raise.
 */
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/fixed/fixed_items.h"
#include "payroll/windows/code_lists/insurers_window.h"
#include "payroll/windows/employee_picker_window.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/fixed/fixed_items_window.h"
#include "payroll/windows/paylist/column_change_window.h"
#include "payroll/windows/paylist/column_parameters_window.h"
#include "payroll/windows/paylist/pay_list_parameters_window.h"
#include "payroll/windows/paylist/pay_list_structure_window.h"
#include "platform/store/database.h"
#include "support/test_scope.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Types the text over the field's content (letters outside ASCII are put in whole).
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Clears the field by itself, so that an empty text, for which no key is typed afterwards,
    // leaves the field empty.
    QTest::keyClick(edit, Qt::Key_Delete);
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->setText(text);
    // Neither setText nor typing without Return finishes the editing, so the signal is sent by
    // hand to make the window take over the value.
    emit edit->editingFinished();
}

} // namespace

TEST(PayListWindows, ANewFirmsPayrollIsSetUpFromTheStructureWindowAndOpens) {
    // With false the payroll is not yet founded, and the structure window comes up while the main
    // window is being constructed. The handler therefore has to be registered before that
    // constructor runs.
    test::PayrollInstall install(QStringLiteral("FIRMA26"), false);
    QStringList faults;
    bool saveEnabled = true;
    test::on_next_modal([&](QWidget* modal) {
        auto* window = qobject_cast<PayListStructureWindow*>(modal);
        ASSERT_NE(window, nullptr);
        retype(window->columnEdit(4), "");  // module 3's last column
        faults = window->faults();
        // Read while the faults stand, since the next retype repairs the layout and the button is
        // then clicked.
        saveEnabled = window->findChild<QPushButton*>("btUlozit")->isEnabled();
        retype(window->columnEdit(4), "5");
        window->findChild<QPushButton*>("btUlozit")->click();
        // If the save was refused, the window is closed here; otherwise it would stay open and the
        // test would never get past the constructor.
        if (window->isVisible()) window->reject();
    });
    PayrollMainWindow window(install.programPath());
    EXPECT_EQ(faults, (QStringList{"Modul 3 má chybný interval.", "Nenavazuje modul 4."}));
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(install.said, QStringList{"Parametry pro projekt mezd podle Vašich požadavků byly založeny."});
    EXPECT_TRUE(window.session().open);
    EXPECT_TRUE(QFile::exists(install.firm.payrollFolder() + "/rid_mzdy.idx"));
    store::Database payroll(install.firm.payrollFolder());
    // The proposed layout was saved unchanged in the end, so there is one row for each of its 18
    // columns. The other tables, such as Fixni, are founded in the same step.
    EXPECT_EQ(payroll.scalar("SELECT COUNT(*) FROM Ridici").toInt(), 18);
    EXPECT_TRUE(payroll.tableExists("Fixni"));
    EXPECT_EQ(window.session().lookups.columnName(18), "k výplatě");
}

// Left by Esc, the structure comes again with the next task, which runs only once it is saved.
TEST(PayListWindows, ACancelledStructureLeavesTheFirmWithoutSettingsUntilATaskGetsItSaved) {
    test::PayrollInstall install(QStringLiteral("FIRMA26"), false);
    // Checks that it is the structure window and leaves it by Esc, without saving. Used both for
    // the start and for the first attempt at a task.
    const auto leave = [](QWidget* modal) {
        EXPECT_NE(qobject_cast<PayListStructureWindow*>(modal), nullptr);
        QTest::keyClick(modal, Qt::Key_Escape);
    };
    test::on_next_modal(leave);
    PayrollMainWindow window(install.programPath());
    EXPECT_FALSE(window.session().open);
    EXPECT_FALSE(QFile::exists(install.firm.payrollFolder() + "/rid_mzdy.idx"));

    // The task asks for the structure again before it runs. Left once more, it ends with a message
    // that the year is not founded and not with an error.
    test::on_modal_named("TForm2", leave);
    window.runAction("acPracovnici");
    EXPECT_EQ(install.told, QStringList{"Mzdy roku 2026 nejsou založeny: nejprve uložte strukturu výplatní listiny."});
    EXPECT_EQ(install.errors, QStringList{});
    // Two cancelled attempts must not leave a single file, half-written settings included.
    EXPECT_TRUE(QDir(install.firm.payrollFolder()).entryList(QDir::Files).isEmpty());

    bool listed = false;
    test::on_modal_named("TForm2", [&](QWidget* modal) {
        // The employee list opens only after the structure is saved, but still within the same
        // runAction call, so its handler is registered before Save is pressed.
        test::on_modal_named("TForm6", [&](QWidget* list) {
            listed = qobject_cast<EmployeeListWindow*>(list) != nullptr;
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QTest::keyClick(modal->findChild<QPushButton*>("btUlozit"), Qt::Key_Return);
    });
    window.runAction("acPracovnici");
    // Proves that the task went on to its own window after the save and did not have to be started
    // again.
    EXPECT_TRUE(listed);
    EXPECT_TRUE(window.session().open);
    EXPECT_EQ(install.errors, QStringList{});
    store::Database payroll(install.firm.payrollFolder());
    EXPECT_TRUE(payroll.tableExists("Os_karty"));
}

TEST(PayListWindows, ParametersShowTheLayoutAndAColumnIsRenamedThroughItsWindow) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    QString layout, detail;
    bool markers = true;
    test::on_next_modal([&](QWidget* modal) {
        auto* list = qobject_cast<PayListParametersWindow*>(modal);
        ASSERT_NE(list, nullptr);
        // These texts are taken before the column is edited, so they show the state of a freshly
        // founded payroll.
        layout = list->layoutText();
        detail = list->detailText();
        markers = list->markerPanel()->isVisible();
        // Registered before btUpravit is clicked, because that click returns only when the
        // column's window has closed.
        test::on_next_modal([](QWidget* inner) {
            auto* column = qobject_cast<ColumnParametersWindow*>(inner);
            ASSERT_NE(column, nullptr);
            retype(column->nameField(), "Časová mzda");
            column->titleField(0)->setText("hodiny");
            retype(column->prefillField(0), "13");
            column->computationField()->setCurrentIndex(4);
            column->findChild<QPushButton*>("btUlozit")->click();  // refused: prefill 13
            // The refused save must keep the window open with the input in it, so that the prefill
            // alone is corrected and saved again.
            EXPECT_TRUE(column->isVisible());
            retype(column->prefillField(0), "2");
            column->findChild<QPushButton*>("btUlozit")->click();
            if (column->isVisible()) column->reject();
        });
        list->findChild<QPushButton*>("btUpravit")->click();
        list->reject();
    });
    window.runAction("acNastaveniVL");
    // One entry per module, 14 in all, with the range form for modules 1, 3, 5 and 10.
    EXPECT_EQ(layout, "1 až 2|3|4 až 5|6|7 až 8|9|10|11|12|13 až 14|15|16|17|18");
    // A new column has no computation chosen yet, which shows as question marks.
    EXPECT_TRUE(detail.contains("Varianta  výpočtu: ???")) << detail.toStdString();
    EXPECT_FALSE(markers);
    EXPECT_EQ(install.said, QStringList{"Údaj \"předřadit\" u \"první hodnoty\" neodpovídá."});
    // The new name has to reach the names held by the open session too, not just the table.
    EXPECT_EQ(window.session().lookups.columnName(1), "Časová mzda");
    store::Database payroll(install.firm.payrollFolder());
    // Checks two fields in one number: computation 5 x 100 + prefill 2 = 502. The list index 4
    // chosen above is thus stored as computation 5, because the index counts from 0.
    EXPECT_EQ(payroll.scalar("SELECT var_vyp * 100 + predrazeno_1 FROM Ridici WHERE Sloupec = 1").toInt(), 502);
}

TEST(PayListWindows, AColumnIsAddedAndTheCurrentOneRemovedFromTheParameters) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    QString layoutAfterAdding, layoutAfterRemoving, refusal, removalFields;
    bool saveShownAfterRefusal = false, saveShownAfterAdding = true;
    test::on_next_modal([&](QWidget* modal) {
        auto* list = qobject_cast<PayListParametersWindow*>(modal);
        ASSERT_NE(list, nullptr);
        test::on_next_modal([&](QWidget* inner) {
            auto* change = qobject_cast<ColumnChangeWindow*>(inner);
            ASSERT_NE(change, nullptr);
            EXPECT_EQ(change->windowTitle(), "Přidat sloupec - " + window.session().firm_label);
            retype(change->moduleField(), "1");
            retype(change->columnField(), "9");
            change->saveButton()->click();
            // The refusal is read before the next attempt, as the same lines serve the following
            // result.
            refusal = change->messageList()->item(0)->text() + "|" + change->resultLine()->text();
            saveShownAfterRefusal = change->saveButton()->isVisible();
            // Module 1 holds columns 1 and 2, so a column may go in at 1, 2 or directly behind
            // them at 3; the 9 tried before lies outside.
            retype(change->columnField(), "3");
            change->saveButton()->click();
            // After a successful change the button is hidden, so the same column cannot be added
            // twice from one window; after a refusal it stays for another try.
            saveShownAfterAdding = change->saveButton()->isVisible();
            change->reject();
        });
        list->findChild<QPushButton*>("btPridat")->click();
        layoutAfterAdding = list->layoutText();
        // Module 10's last column (15 now) is taken out again from its row in the grid.
        QTableView* grid = list->findChild<QTableView*>();
        // Finds the row by the column number shown in the grid and makes it current, since the
        // removal window takes its module and column from the current row.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 2).data().toInt() == 15) grid->setCurrentIndex(grid->model()->index(row, 0));
        test::on_next_modal([&](QWidget* inner) {
            auto* change = qobject_cast<ColumnChangeWindow*>(inner);
            ASSERT_NE(change, nullptr);
            removalFields = change->windowTitle().section(" - ", 0, 0) + " " + change->moduleField()->text() + "/" + change->columnField()->text();
            // Saved without typing anything: the fields are already filled with 10/15.
            change->saveButton()->click();
            change->reject();
        });
        list->findChild<QPushButton*>("btSmazat")->click();
        layoutAfterRemoving = list->layoutText();
        list->reject();
    });
    window.runAction("acNastaveniVL");
    EXPECT_EQ(refusal, "Pro modul 1 lze přidávat sloupec v intervalu 1 až 3.|Rozšíření výplatní listiny neproběhlo.");
    EXPECT_TRUE(saveShownAfterRefusal);
    EXPECT_FALSE(saveShownAfterAdding);
    // The new column 3 moves the later ones up by one: module 2 goes from 3 to 4, module 10 from
    // 13-14 to 14-15, and module 14 from 18 to 19.
    EXPECT_EQ(layoutAfterAdding, "1 až 3|4|5 až 6|7|8 až 9|10|11|12|13|14 až 15|16|17|18|19");
    EXPECT_EQ(removalFields, "Smazat sloupec 10/15");
    // Module 10 is left with one column but keeps its range form, "14 až 14". The modules behind
    // it move back by one, so the last column is 18 again.
    EXPECT_EQ(layoutAfterRemoving, "1 až 3|4|5 až 6|7|8 až 9|10|11|12|13|14 až 14|15|16|17|18");
    EXPECT_EQ(window.session().settings.module_last_column(14), 18);
    EXPECT_EQ(window.session().lookups.columnName(3), "přidaný sloupec");
    // Reads the settings file anew, which proves that the shift was saved and does not live in the
    // session alone.
    EXPECT_EQ(PayrollSettingsRecord::load(install.firm.payrollFolder() + "/rid_mzdy.idx").module_first_column(2), 4);
}

TEST(PayListWindows, AFixedDeductionWithABadAccountIsRefusedInItsWindow) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    // The employee's card has to exist first, as the dialog looks up the name by the number typed.
    payroll.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (4, 'Malá', 'Jana')");
    PayrollMainWindow window(install.programPath());
    bool bankEnabled = false;
    QString who;
    test::on_next_modal([&](QWidget* modal) {
        auto* list = qobject_cast<FixedItemsWindow*>(modal);
        ASSERT_NE(list, nullptr);
        test::on_next_modal([&](QWidget* inner) {
            auto* item = qobject_cast<FixedItemDialog*>(inner);
            ASSERT_NE(item, nullptr);
            retype(item->employeeField(), "4");
            item->columnField()->setFocus();
            who = item->whoLabel()->text();
            // Column 13 belongs to module 10 in the proposed layout, and choosing it enables the
            // bank fields.
            retype(item->columnField(), "13");
            item->amountField()->setFocus();
            bankEnabled = item->bankGroup()->isEnabled();
            retype(item->amountField(), "800");
            retype(item->accountField(), "19-2000145399");
            // An account number without a bank code and symbols is refused, and the dialog stays
            // open with the message.
            item->findChild<QPushButton*>("btUlozit")->click();  // no bank code and symbols
            EXPECT_TRUE(item->isVisible());
            // The word "ne" in place of an account is accepted without bank details and is stored
            // as it stands.
            retype(item->accountField(), "ne");
            item->findChild<QPushButton*>("btUlozit")->click();
            if (item->isVisible()) item->reject();
        });
        list->findChild<QPushButton*>("btPridat")->click();
        list->reject();
    });
    window.runAction("acFixniPolozky");
    EXPECT_EQ(who, "  Malá  Jana");
    EXPECT_TRUE(bankEnabled);
    EXPECT_EQ(install.said, QStringList{fixed_item_bank_message});
    EXPECT_EQ(payroll.scalar("SELECT Ucet FROM Fixni WHERE Cislo_pracovnika = 4 AND Sloupec = 13 AND Kcs = 800").toString(), "ne");
}

TEST(PayListWindows, TheEmployeeListKeepsTheFixedItemsOfItsEmployee) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    payroll.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (4, 'Malá', 'Jana'), (5, 'Velký', 'Petr')");
    // An item of the other employee, there to show that the list filters by employee and that
    // deleting leaves it alone.
    payroll.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs) VALUES (5, 8, 100)");
    PayrollMainWindow window(install.programPath());
    EmployeeListWindow list(&window);
    list.load(window.session());
    QTableWidget* grid = list.fixedGrid();
    // The list starts on employee 4, who has no fixed items yet, so the grid is empty and there is
    // nothing to edit.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(list.findChild<QPushButton*>("btUpravitFixni")->isEnabled());

    QString caption, newCode, editedCode;
    test::on_next_modal([&](QWidget* modal) {
        auto* item = qobject_cast<FixedItemDialog*>(modal);
        ASSERT_NE(item, nullptr);
        caption = item->windowTitle();
        newCode = item->bankCodeField()->text();
        retype(item->columnField(), "13");
        retype(item->amountField(), "800");
        retype(item->accountField(), "19-2000145399");
        retype(item->bankCodeField(), "0800");
        retype(item->findChild<QLineEdit*>("edVariabilni"), "44");
        retype(item->findChild<QLineEdit*>("edKonstantni"), "558");
        item->findChild<QPushButton*>("btUlozit")->click();
        if (item->isVisible()) item->reject();
    });
    list.findChild<QPushButton*>("btPridatFixni")->click();
    EXPECT_EQ(caption, "Fixní položka pro pracovníka č. 4 (Malá Jana) - " + window.session().firm_label);
    EXPECT_EQ(newCode, "0000");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "13");
    // Both codes in one number: 800 x 1000 + 558. The bank code typed as 0800 is stored as the
    // number 800, and the dialog pads it to four digits when the item is opened again.
    EXPECT_EQ(payroll.scalar("SELECT Kod_banky * 1000 + Konstantni FROM Fixni WHERE Cislo_pracovnika = 4 AND Kcs = 800").toInt(),
              800558);

    test::on_next_modal([&](QWidget* modal) {
        auto* item = qobject_cast<FixedItemDialog*>(modal);
        ASSERT_NE(item, nullptr);
        editedCode = item->bankCodeField()->text();
        retype(item->amountField(), "900");
        item->findChild<QPushButton*>("btUlozit")->click();
        if (item->isVisible()) item->reject();
    });
    // Return in the grid opens the current item for editing, so the handler above must be
    // registered by then.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(editedCode, "0800");
    // A single amount proves that the edit replaced the 800 and did not add a second row.
    EXPECT_EQ(payroll.scalar("SELECT group_concat(Kcs) FROM Fixni WHERE Cislo_pracovnika = 4").toString(), "900");

    // Without benefits and deductions an item is not changed; the advance may still be added.
    for (int position : {6, 7, 12, 13}) window.session().settings.module_columns[position] = 0;
    list.load(window.session());
    // No handler is registered this time: the key must bring the message and open no dialog.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(install.told, QStringList{"Fixní položky nelze zadávat - není definován modul 5 ani modul 10."});

    // Deleting still works without those modules; it asks first, and the item of employee 5
    // remains.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(install.asked, QStringList{"Smazat fixní položku?"});
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(payroll.scalar("SELECT group_concat(Cislo_pracovnika) FROM Fixni").toString(), "5");
}

TEST(PayListWindows, FixedItemsDoNotOpenWithoutBenefitsDeductionsOrAdvance) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    // Slot 16 is cleared too, so no module with fixed items is left. The window does not open, and
    // the message now names module 13 as well.
    for (int position : {6, 7, 12, 13, 16}) window.session().settings.module_columns[position] = 0;
    window.runAction("acFixniPolozky");
    EXPECT_EQ(install.told, QStringList{"Fixní položky nelze zadávat - není definován modul 5 ani modul 10 ani modul 13."});
}

TEST(PayListWindows, InsurerKindSwitchesTheNumberAndTheListShowsBoth) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    int rows = 0;
    test::on_next_modal([&](QWidget* modal) {
        auto* list = qobject_cast<InsurersWindow*>(modal);
        ASSERT_NE(list, nullptr);
        test::on_next_modal([&](QWidget* inner) {
            auto* entry = qobject_cast<InsurerDialog*>(inner);
            ASSERT_NE(entry, nullptr);
            entry->kindField()->setCurrentIndex(1);
            // Setting the index from code does not send activated, which Qt keeps for a choice by
            // the user, so it is sent by hand to make the dialog switch the number.
            emit entry->kindField()->activated(1);
            EXPECT_EQ(entry->numberField()->text(), "51");
            entry->kindField()->setCurrentIndex(0);
            emit entry->kindField()->activated(0);
            EXPECT_EQ(entry->numberField()->text(), "0");
            retype(entry->numberField(), "1");
            retype(entry->findChild<QLineEdit*>("edNazev"), "VZP");
            // An account failing its check digits is kept only on "Ano".
            retype(entry->findChild<QLineEdit*>("edUcet"), "123456789");
            // The answer to the next question is set before the click, because the question is
            // asked during the save. With "no" the dialog stays open and the focus goes back to
            // the account.
            install.answer = false;
            entry->findChild<QPushButton*>("btUlozit")->click();
            EXPECT_TRUE(entry->isVisible());
            EXPECT_EQ(install.asked, QStringList{"Číslo účtu 123456789 nemá platné kontrolní číslice.\n"
                                                 "Pole: Účet zdravotní pojišťovny\n\nPonechat je přesto?"});
            EXPECT_EQ(entry->focusWidget(), entry->findChild<QLineEdit*>("edUcet"));
            // The same save with "yes" keeps the account despite its check digits, as the stored
            // value at the end confirms.
            install.answer = true;
            entry->findChild<QPushButton*>("btUlozit")->click();
            if (entry->isVisible()) entry->reject();
        });
        list->findChild<QPushButton*>("btPridat")->click();
        rows = list->grid()->model()->rowCount();
        list->reject();
    });
    window.runAction("acPojistovnyFondy");
    EXPECT_EQ(rows, 1);
    store::Database payroll(install.firm.payrollFolder());
    EXPECT_EQ(payroll.scalar("SELECT Nazev FROM Zdr_poj WHERE Cislo = 1").toString(), "VZP");
    EXPECT_EQ(payroll.scalar("SELECT Ucet FROM Zdr_poj WHERE Cislo = 1").toString(), "123456789");
}

TEST(PayListWindows, PickerFiltersByNumberOrNameAndKeepsTheCurrentCard) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    // The cards are made for the filters: number 12 for a search by number, "nov" inside a first
    // name as well as in surnames, and a quotation mark in a name. Just one card, number 3, has an
    // end date.
    payroll.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, pomer_do) VALUES (12, 'Novák', 'Jan', NULL),"
                 " (3, 'Nováková', 'Eva', '2030-12-31'), (7, 'Svoboda', 'Ivanov', NULL), (8, 'Kraus', 'Petr \"P\"', NULL)");
    PayrollMainWindow window(install.programPath());
    QList<QStringList> seen;
    QVariant red;
    test::on_next_modal([&](QWidget* modal) {
        auto* picker = qobject_cast<EmployeePickerWindow*>(modal);
        ASSERT_NE(picker, nullptr);
        // Reads the cards from the model at the moment of the call, so one helper serves the full
        // list and every filter.
        auto names = [&] {
            QStringList list;
            for (const EmployeeListRow& r : picker->cards().rows()) list << r.surname + "/" + r.first_name;
            return list;
        };
        seen << names();
        red = picker->cards().data(picker->cards().index(0, 1), Qt::ForegroundRole);
        // The quotation mark must be matched as an ordinary character and not upset the filter;
        // "zzz" matches nothing and must give an empty list.
        for (const char* filter : {"12", "nov", "\"", "zzz"}) {
            picker->filterField()->setText(QString::fromUtf8(filter));
            picker->findChild<QPushButton*>("btFiltrovat")->click();
            seen << names();
        }
        // The last filter left no cards, so the list is filled again before a card can be made
        // current.
        picker->filterField()->setText("nov");
        picker->findChild<QPushButton*>("btFiltrovat")->click();
        picker->grid()->setCurrentIndex(picker->cards().index(0, 0));  // Nováková
        picker->orderField()->setCurrentIndex(1);
        emit picker->orderField()->activated(1);
        // The current row is looked up after the order has changed: the same card must stay
        // current even if it moves to another row.
        seen << QStringList{picker->cards().rows()[picker->grid()->currentIndex().row()].surname};
        picker->reject();
    });
    window.showEmployeePicker();
    // One full list, four filters and the card kept after reordering; the checks below rely on
    // these six entries.
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0], (QStringList{"Nováková/Eva", "Svoboda/Ivanov", "Kraus/Petr \"P\"", "Novák/Jan"}));
    EXPECT_EQ(red.value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(seen[1], QStringList{"Novák/Jan"});
    // "nov" is found regardless of case and anywhere in a name, which is why card 7 is listed for
    // its first name.
    EXPECT_EQ(seen[2], (QStringList{"Nováková/Eva", "Svoboda/Ivanov", "Novák/Jan"}));
    EXPECT_EQ(seen[3], QStringList{"Kraus/Petr \"P\""});
    EXPECT_TRUE(seen[4].isEmpty());
    EXPECT_EQ(seen[5], QStringList{"Nováková"});
}
