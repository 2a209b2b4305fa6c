/*
 * Drives the documents window of the employee list through its real widgets and compares the
 * previewed text, the messages and the written files. The tests share one path: open a session on
 * a temporary install, seed its database, load the list, prepare the "pracovnici_tisky" group,
 * choose a row and press the "btNahled" button of the embedded window. Cards have to be inserted
 * before the list is loaded, and the templates folder, which is state shared through
 * module_state(), has to be set before a print. Messages are read from install.told, which is
 * cleared wherever the first message of one click matters.
 */
#include "payroll/core/compensation/sickness_compensation_records.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll_install.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"
#include "payroll/core/employees/employee_documents.h"
#include "payroll/windows/documents/employee_list_documents.h"
#include "platform/code_page.h"
#include "support/temp_folder.h"
#include "platform/ini_file.h"
#include "shared/widgets/grid_helpers/grid_export.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

// "Výstupy" of the employee list: the documents of the shipped group, each printing for the list's
// current card, and a certificate refused for a year without pay.
TEST(EmployeeDocumentsWindow, OutputsPrintForTheCurrentCard) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    // The messages gathered so far are appended, so a session that fails to open says why in the
    // test log.
    ASSERT_TRUE(main.session().open) << install.told.join('\n').toStdString();
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    store::Database db(install.firm.payrollFolder());
    // The birth number goes in with a hyphen and is expected without it below: 800101-1234 prints
    // as 8001011234. The insert comes before load() so that the list has a current card.
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, rc) VALUES (4, 'Dvořák', 'Karel', '800101-1234')");

    EmployeeListWindow list;
    list.load(main.session());
    ASSERT_NE(list.current(), nullptr);
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    // The count and the order belong to the shipped group. The tests that choose documents by
    // number (rows 0, 3 and 4) depend on that order, so a document added among them shifts those
    // rows too.
    ASSERT_EQ(group.list()->count(), 13);
    EXPECT_EQ(group.list()->item(0)->text(), "Potvrzení o zdanitelných příjmech");

    // Chooses the row, then looks the button up in the window embedded at that moment, because
    // another row may embed another window. The click runs inside the callback, so that
    // preview_text_of() can collect the text of the preview it opens.
    const auto preview = [&](int row) {
        group.list()->setCurrentRow(row);
        group.choose_row(row);
        auto* show = group.embedded()->findChild<QPushButton*>("btNahled");
        return test::preview_text_of([&] { show->click(); });
    };
    const QString request = preview(3);
    EXPECT_TRUE(request.contains("Dvořák")) << request.toStdString();
    EXPECT_TRUE(request.contains("8001011234")) << request.toStdString();

    // The same steps as preview(0), but with a plain click: no pay table has been created yet, and
    // the expected result is a message instead of a preview.
    group.list()->setCurrentRow(0);
    group.choose_row(0);
    group.embedded()->findChild<QPushButton*>("btNahled")->click();
    EXPECT_TRUE(install.told.contains("Neexistují zatím žádné zpracované mzdy")) << install.told.join('\n').toStdString();

    // The layout for month 2 gives the table Listin02, which must exist before the insert below
    // can name it.
    db.createTable(month_table_layout("Listin", 2));
    db.exec("INSERT INTO Listin02 (Mesic, Cislo_pracovnika, Modul, Hodnota, Poznamka) VALUES (2, 4, 2, 41000, ''),"
            " (2, 4, 9, 3580, 'zálohová')");
    // Row 0 was refused a moment ago and only the pay rows are new, so it is the month's data that
    // lets it print. The stored 41000 and 3580 come out with grouped thousands and two decimals.
    const QString certificate = preview(0);
    EXPECT_TRUE(certificate.contains("41 000,00")) << certificate.toStdString();
    EXPECT_TRUE(certificate.contains("3 580,00")) << certificate.toStdString();
}

// The sickness compensations of the current card, or of everyone with each employee on a page of
// its own, over the chosen months; a firm name with an apostrophe prints as typed.
TEST(EmployeeDocumentsWindow, SicknessCompensationsOfOneOrEveryone) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    // Two apostrophes inside an SQL literal stand for one, so the stored name is Farma U Nováků'
    // s.r.o. It lives in the ledger's database, not in the payroll one that holds the cards.
    store::Database(install.firm.ledgerFolder()).exec("UPDATE Setup SET Adr1 = 'Farma U Nováků'' s.r.o.'");
    store::Database db(install.firm.payrollFolder());
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (4, 'Dvořák', 'Karel'), (5, 'Malá', 'Eva')");
    // Employee 4 has records in months 3 and 7, employee 5 has one in month 3. The last row
    // belongs to number 0, which has no card, and has no dates; it must stay out of the print even
    // when everyone is chosen.
    db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Cislo_dokladu, Trvani_od, Trvani_do, Celkova_nahrada) VALUES"
            " (4, 3, 'N1', '2026-03-02', '2026-03-06', 2450.5), (4, 7, 'N2', '2026-07-01', '2026-07-03', 900),"
            " (5, 3, 'N3', '2026-03-10', '2026-03-12', 1200), (0, 3, 'X', NULL, NULL, 1)");
    // Employee 4, months 1 to 6: N1 of month 3 counts, N2 of month 7 falls outside the range and
    // N3 belongs to employee 5, which leaves one row.
    const auto records = sickness_compensation_records(db, 4, 1, 6);
    EXPECT_EQ(records->row_count(), 1) << "the employee's months 1-6 only";

    EmployeeListWindow list;
    list.load(main.session());
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    group.list()->setCurrentRow(4);
    group.choose_row(4);
    QWidget* window = group.embedded();
    // The row was chosen by its number, so the window's name is checked before its fields are
    // looked up. A changed order of the group stops the test here and not at a null widget.
    ASSERT_EQ(window->objectName(), "TForm123");
    auto* show = window->findChild<QPushButton*>("btNahled");
    // The month range is left as the window opened it. N1 of month 3 and N2 of month 7 both have
    // to print, so the initial range must take in both months.
    const QString one = test::preview_text_of([&] { show->click(); });
    EXPECT_TRUE(one.contains("Farma U Nováků' s.r.o.")) << one.toStdString();
    EXPECT_TRUE(one.contains("N1") && one.contains("N2") && one.contains("2 450,50")) << one.toStdString();
    EXPECT_FALSE(one.contains("N3")) << "only the current card";

    auto* everyone = window->findChild<QCheckBox*>("scVsechny");
    auto* apart = window->findChild<QCheckBox*>("scSamostatneStrany");
    // isHidden() tells whether the box itself was hidden. isVisible() would prove nothing here, as
    // it is also false while a parent window has not been shown.
    EXPECT_TRUE(apart->isHidden());
    everyone->setChecked(true);
    apart->setChecked(true);
    const QString all = test::preview_text_of([&] { show->click(); });
    // The bars tie the search to a whole printed piece of text; a bare X could turn up inside
    // other words.
    EXPECT_TRUE(all.contains("N3") && !all.contains("|X|")) << all.toStdString();
    // Three records but two headings: N1 and N2 share the page of employee 4, and N3 has the page
    // of employee 5.
    EXPECT_EQ(all.count("PŘEHLED  NÁHRAD  ZA  PRACOVNÍ  NESCHOPNOST"), 2) << "a page and its heading per employee";
    everyone->setChecked(false);
    EXPECT_FALSE(apart->isChecked()) << "cleared with all records";
    // An emptied first month is no number from 1 to 12, so the click has to end in the message.
    // The earlier messages are cleared first, which makes value(0) the first one from this click;
    // on an empty list value(0) gives an empty string, so a missing message fails the comparison
    // without crashing.
    window->findChild<QLineEdit*>("edMesicOd")->clear();
    install.told.clear();
    show->click();
    EXPECT_EQ(install.told.value(0), "Zadejte rozsah měsíců od 1 do 12.");
}

namespace {

// The list's documents after the certificates: chosen by their window's name.
QWidget* choose_document(OutputGroupWindow& group, const char* form) {
    group.show();  // as "Výstupy" shows it: the chosen window fills itself when shown
    // Tries the rows from the top and stops at the first whose embedded window has the wanted
    // name, leaving that row chosen for the caller. The rows above it are chosen on the way, so
    // their windows are embedded in turn, and whatever a test typed earlier has to survive that.
    for (int row = 0; row < group.list()->count(); ++row) {
        group.list()->setCurrentRow(row);
        group.choose_row(row);
        // A row may leave nothing embedded, hence the null check before the name is read.
        if (group.embedded() && group.embedded()->objectName() == QLatin1String(form)) return group.embedded();
    }
    // No row matched: the last row stays chosen, and the caller has to test the result before
    // using it.
    return nullptr;
}

} // namespace

// The agreement to perform work: its checks hold "Náhled" back, the current fixed item fills the
// reward and account, "Předvyplnit" fills and hides itself, the kept fields return at the next
// opening, and the print takes the employee's name with his title and the terms without tags.
TEST(EmployeeDocumentsWindow, WorkAgreementChecksRemembersAndPrints) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    store::Database db(install.firm.payrollFolder());
    // The address is kept in four columns and printed as one line: PSC and Posta, a comma, then
    // Bydliste and Ulice, giving "110 00 Praha 1, Praha Hlavní 5".
    db.exec("INSERT INTO Os_karty (Cislo, Titul, Prijmeni, Jmeno, rc, PSC, Posta, Bydliste, Ulice) VALUES"
            " (4, 'Ing.', 'Dvořák', 'Karel', '800101-1234', '110 00', 'Praha 1', 'Praha', 'Hlavní 5')");
    // Source of the prefilled reward and account: Kcs 150 becomes the reward, and bank code 100 is
    // padded to four digits behind the account number, giving 123456789/0100.
    db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs, Ucet, Kod_banky) VALUES (4, 1, 150, '123456789', 100)");

    EmployeeListWindow list;
    list.load(main.session());
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    QWidget* window = choose_document(group, "TForm135");
    ASSERT_NE(window, nullptr);
    // The cast is not checked at run time; it rests on the name TForm135 having been matched by
    // choose_document().
    auto* agreement = static_cast<WorkAgreementWindow*>(window);
    auto* show = window->findChild<QPushButton*>("btNahled");
    EXPECT_EQ(agreement->entered().account, "123456789/0100");
    EXPECT_EQ(agreement->entered().reward, 150);
    EXPECT_FALSE(show->isEnabled());
    // The lists are compared item by item, so the order of the messages counts as well as their
    // wording. The hours the window opens with are outside 1-300 and are reported too.
    EXPECT_EQ(agreement->faults(), (QStringList{"Zastoupený musí být vyplněn.", "Práce musí být vyplněna.",
                                                "Rozsah práce musí být v rozmezí 1-300 hodin.",
                                                "Délka trvání dohody musí být vyplněno.", "Podepsáno kde musí být vyplněno."}));

    window->findChild<QLineEdit*>("scZastoupeny")->setText("Jana Nováková, jednatelka");
    window->findChild<QPlainTextEdit*>("scPrace")->setPlainText("Sklizeň ovoce\nv sadu");
    window->findChild<QLineEdit*>("scPodepsanoKde")->setText("Lhotě");
    // Filling hides the button and emptying the text brings it back. The second click puts the
    // text in again, since otherwise its fault would appear beside the one about hours below and
    // the print would lack the terms.
    auto* fill = window->findChild<QPushButton*>("btPredvyplnitDelku");
    fill->click();
    EXPECT_TRUE(fill->isHidden());
    window->findChild<QPlainTextEdit*>("scDelkaTrvani")->clear();
    EXPECT_FALSE(fill->isHidden());
    fill->click();
    auto* hours = window->findChild<QSpinBox*>("scRozsahPrace");
    // 301 is the first value above the limit and 300 the last one allowed. A spin box clamps
    // setValue() to its own range, so it has to accept 301 for the check to see it; lowering the
    // box's maximum to 300 would make this step fail.
    hours->setValue(301);
    EXPECT_EQ(agreement->faults(), QStringList{"Rozsah práce musí být v rozmezí 1-300 hodin."});
    EXPECT_FALSE(show->isEnabled());
    hours->setValue(300);
    EXPECT_TRUE(show->isEnabled());

    // The bars mark whole printed pieces, so "|300 hodin|" and "|150 Kč za hodinu|" prove that
    // number and unit are joined in one text. The double spaces in the expected terms are part of
    // the match.
    const QString printed = test::preview_text_of([&] { show->click(); });
    EXPECT_TRUE(printed.contains("|Ing. Karel Dvořák|")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("8001011234")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("110 00 Praha 1, Praha Hlavní 5")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("|300 hodin|") && printed.contains("|150 Kč za hodinu|")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Dohoda se uzavírá na dobu určitou od  do  nebo")) << printed.toStdString();
    const QString data_ini = install.firm.firmFolder() + "/Data.ini";
    // An ini value takes one line, so the line break of the text is stored as the marker
    // \linebreak, written here with an escaped backslash. The showing below must turn it back into
    // a real line break.
    EXPECT_EQ(read_ini_value(data_ini, "mz_pracovnici_dpp", "prace", ""), "Sklizeň ovoce\\linebreakv sadu");
    EXPECT_EQ(read_ini_value(data_ini, "mz_pracovnici_dpp", "rozsah_prace", ""), "300");

    // The field is emptied on screen only, then the window is hidden and shown to make it fill
    // itself again. The old text returning proves that it was read from the kept values. The group
    // must be visible for this, which choose_document() saw to.
    window->findChild<QPlainTextEdit*>("scPrace")->clear();
    window->hide();
    window->show();
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("scPrace")->toPlainText(), "Sklizeň ovoce\nv sadu");

    // An empty folder takes the place of the shipped templates, so the print finds no file and
    // must name the full path it looked for, with the platform's separators. This comes last
    // because no document could print from that folder.
    test::TempFolder empty;
    module_state().templates_folder = empty.path();
    install.told.clear();
    show->click();
    EXPECT_EQ(install.told.value(0), QString("Soubor se sestavou \"%1\" neexistuje.")
                                         .arg(QDir::toNativeSeparators(empty.path() + "/mz_dohoda_provedeni_prace.mrt")));
}

// The card, name list and signature list print the list's cards in its order; the CSV export
// writes the grid as the list shows it.
TEST(EmployeeDocumentsWindow, CardsListsAndExportOfTheList) {
    test::PayrollInstall install;
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    store::Database db(install.firm.payrollFolder());
    // Number 4 is inserted before number 2, and Dvořák also precedes Malá by name. The names
    // expected below in the order Malá, Dvořák therefore show that the print follows the list's
    // order by number, not the order of insertion or of surnames.
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, narozen, pomer_od) VALUES (4, 'Dvořák', 'Karel', '1980-01-01',"
            " '2020-02-01'), (2, 'Malá', 'Eva', '1990-05-06', '2021-03-01')");
    EmployeeListWindow list;
    list.load(main.session());
    OutputGroupWindow& group = list.documentsWindow();
    group.prepare(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
    // Looks the document up anew for every print, so a test can change a field between two prints.
    // It dereferences the window at once: the form must be one the group has.
    const auto print = [&](const char* form) {
        QWidget* w = choose_document(group, form);
        return test::preview_text_of([&] { w->findChild<QPushButton*>("btNahled")->click(); });
    };
    const QString names = print("TForm183");
    EXPECT_LT(names.indexOf("Malá Eva"), names.indexOf("Dvořák Karel")) << names.toStdString();
    EXPECT_TRUE(names.contains("Počet pracovníků: 2")) << names.toStdString();
    const QString signatures = print("TForm184");
    EXPECT_TRUE(signatures.contains("|Podpisová listina|")) << signatures.toStdString();
    // The heading is typed before print() goes through the rows from the top again, so this also
    // checks that the typed text is still there when the document is chosen once more.
    choose_document(group, "TForm184")->findChild<QLineEdit*>("scNadpis")->setText("Školení BOZP");
    EXPECT_TRUE(print("TForm184").contains("|Školení BOZP|"));

    // Without "cbVse" only the current card prints. That is Malá, the first in the list after
    // loading.
    const QString one = print("TForm179");
    EXPECT_TRUE(one.contains("Malá") && !one.contains("Dvořák")) << one.toStdString();
    choose_document(group, "TForm179")->findChild<QCheckBox*>("cbVse")->setChecked(true);
    const QString both = print("TForm179");
    EXPECT_TRUE(both.contains("Malá") && both.contains("Dvořák")) << both.toStdString();
    // Malá is still the current card, so her start 2021-03-01 is expected, printed without leading
    // zeros as 1.3.2021.
    const QString confirmation = print("TForm180");
    EXPECT_TRUE(confirmation.contains("POTVRZENÍ O ZAMĚSTNÁNÍ") && confirmation.contains("1.3.2021")) << confirmation.toStdString();

    const QString csv = install.temp.file("seznam.csv");
    // Stands in for the save dialog, which would otherwise wait for a user. The lambda holds csv
    // by reference, so it is taken out again below, before that variable goes away.
    set_save_file_chooser([&](QWidget*, const QString&) { return csv; });
    auto* exporter = static_cast<EmployeeExportWindow*>(choose_document(group, "TForm181"));
    EXPECT_EQ(exporter->exportList(), csv);
    set_save_file_chooser({});
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read as raw bytes, without text mode, so the \r\n line ends stay as written. The
    // bytes have to be decoded from Windows-1250 before the Czech headings can be compared.
    const QString text = from_code_page(file.readAll(), CodePage::Windows1250);
    EXPECT_TRUE(text.startsWith("...;Číslo;Příjmení;Jméno;Rozl. klíče;Narozen\r\n")) << text.toStdString();
    // Headings are written bare but values in quotes, empty ones included. The date appears as in
    // the grid, 1990-05-06 as 6.5.1990.
    EXPECT_TRUE(text.contains("\"\";\"2\";\"Malá\";\"Eva\";\"\";\"6.5.1990\"\r\n")) << text.toStdString();
    EXPECT_TRUE(install.told.contains("Export seznamu pracovníků proběhl v pořádku.")) << install.told.join('\n').toStdString();
}
