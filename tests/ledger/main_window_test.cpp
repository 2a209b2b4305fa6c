/*
 * Drives a real LedgerMainWindow over a temporary installation and checks what a user would meet:
 * firm label, enabled actions, messages, and the files and tables left behind. Each test prepares
 * the folders first, because the window's constructor already tries to open the firm. Widgets and
 * actions are then reached by object name, and the replies are read from install.told for messages
 * and install.errors for failures. Actions that open a modal dialog need their answer queued
 * before trigger(), since that call returns only once the dialog has closed.
 */
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/main_window/ledger_main_window.h"
#include "ledger/main_window/menu_actions.h"
#include "ledger/core/tables/journal_table.h"
#include "ledger/core/tables/ledger_tables.h"
#include "ledger/windows/firm_info_window.h"
#include "ledger/windows/vat/vat_desk_window.h"
#include "shared/widgets/kept_window.h"
#include "ledger_install.h"
#include "shared/core/accounting_values.h"
#include "shared/ui_helpers.h"
#include "support/temp_folder.h"
#include "support/test_scope.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Returns null for an unknown name. The callers dereference the result at once, so renaming an
// action crashes the test instead of failing an expectation.
QAction* action(LedgerMainWindow& w, const char* name) {
    return w.findChild<QAction*>(QString::fromLatin1(name));
}

// Reads Morvel.ini afresh on each call, so it sees what the window has written back since. The
// match is case-sensitive and takes the first hit; without such a line the result is a null
// string, which no expected "uc=..." value equals.
QString firm_ini_line(const test::LedgerInstall& install) {
    for (const QString& line : install.morvelIni().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("uc="))) return line;
    return {};
}

} // namespace

// Baseline for the other tests: a default installation opens without errors. The last two digits
// of the folder name give the year, so FIRMA26 becomes 2026.
TEST(LedgerMainWindow, OpensTheFirmOfMorvelIniWithItsLabelAndMenu) {
    test::LedgerInstall install;
    LedgerMainWindow w(install.programPath());

    EXPECT_EQ(w.objectName(), "TForm1");
    EXPECT_EQ(w.windowTitle(), "Morvel 340");
    EXPECT_EQ(w.firmLabelText(), "Zkušební firma s.r.o.  |  2026  |  FIRMA26");
    EXPECT_TRUE(install.errors.isEmpty()) << install.errors.join('\n').toStdString();
    EXPECT_FALSE(w.endRequested());
    EXPECT_EQ(w.session().year, 2026);
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers both the
    // presence of the control record and its full length.
    EXPECT_EQ(QFileInfo(install.firm.ledgerFolder() + "/rid_ucet.idx").size(), 252);
    EXPECT_TRUE(w.session().database().tableExists(journal_table_name));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>("btZmenit")->isEnabled());
    // Organisation type 1 of a new control record: business statements only; every other action is offered.
    for (const MenuActionDef& def : ledger_menu_actions()) {
        // These two actions are the exact exceptions; the loop fails both if one of them is
        // enabled and if some other action is disabled.
        const bool contributory = def.name == "acRozvahaPrispevkova" || def.name == "acVykazZS";
        EXPECT_EQ(action(w, def.name.toLatin1())->isEnabled(), !contributory) << def.name.toStdString();
    }
    // The window is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the widget itself was hidden, which is what the organisation type decides.
    EXPECT_FALSE(w.findChild<QToolButton*>("btPodnikoveVykazy")->isHidden());
    EXPECT_TRUE(w.findChild<QToolButton*>("btRozvahaPrispevkova")->isHidden());
    EXPECT_FALSE(w.findChild<QToolButton*>("btRozvahaVykazZisku")->isHidden());  // the former statements
    EXPECT_TRUE(w.findChild<QWidget*>("pnCiziMena")->isHidden());
}

// A missing model chart is reported once and sets the request to end, but it does not abort the
// constructor. The firm is still opened and its label set, so a caller has to look at
// endRequested() after construction.
TEST(LedgerMainWindow, MissingModelChartEndsTheProgramAfterTheOpening) {
    test::LedgerInstall install;
    QFile::remove(install.firm.templatesFolder() + "/uc_vzor_pri.db");
    LedgerMainWindow w(install.programPath());
    EXPECT_TRUE(w.endRequested());
    // An assertion rather than an expectation, because the next checks index told[0] and must not
    // run on an empty list.
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told[0].startsWith("Nelze najít soubor ")) << install.told[0].toStdString();
    EXPECT_TRUE(install.told[0].contains("uc_vzor_pri.DB\nSoubor se založí volbou v subsystému OBSLUŽNÉ."));
    // The opening still ran to its end.
    EXPECT_EQ(w.firmLabelText(), "Zkušební firma s.r.o.  |  2026  |  FIRMA26");
}

// The firm folder exists on disk, yet no session is open after the start. Every action flagged
// needsFirm must then give the same single message and do nothing that adds another.
TEST(LedgerMainWindow, WithoutFirmEveryActionThatNeedsOneAsksForAFirm) {
    test::LedgerInstall install(QStringLiteral("FIRMA26"), QString());
    LedgerMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
    EXPECT_FALSE(w.session().isOpen());

    int guarded = 0;
    for (const MenuActionDef& def : ledger_menu_actions()) {
        if (!def.needsFirm) continue;
        // Messages accumulate in told, so it is emptied before each trigger; the comparison with a
        // one-element list then also proves that the action spoke exactly once.
        install.told.clear();
        action(w, def.name.toLatin1())->trigger();
        EXPECT_EQ(install.told, QStringList{"Nejdříve vyberte firmu."}) << def.name.toStdString();
        ++guarded;
    }
    // Pins the number of guarded actions. Without it the loop would pass silently if the needsFirm
    // flags were lost; adding or removing a guarded action means changing this figure.
    EXPECT_EQ(guarded, 29);

    // Actions without the firm guard run and answer for themselves.
    const struct {
        const char* action;
        const char* answer;
    } free_actions[] = {
        {"acPodnikoveVykazy", "Nenalezen soubor výkazů pro tento rok."},
        {"acTiskoveSestavy", "Nejdříve vyberte firmu."},
        {"acRozvahaPrispevkova", "Nejdříve vyberte firmu."},
        {"acVykazZS", "Nejdříve vyberte firmu."},
    };
    // Three of these give the same sentence as the guard although needsFirm is not set for them,
    // so the check sits in the action itself. acPodnikoveVykazy gets as far as looking for its
    // statements file.
    for (const auto& c : free_actions) {
        install.told.clear();
        action(w, c.action)->trigger();
        EXPECT_EQ(install.told, QStringList{QString::fromUtf8(c.answer)}) << c.action;
    }
    EXPECT_TRUE(install.errors.isEmpty());
}

TEST(LedgerMainWindow, ForeignCurrencyFolderRefusesItsActionsAfterTheNotice) {
    test::LedgerInstall install(QStringLiteral("cmx25"));
    {
        // The inner block ends this Database before the window opens the same folder, so the two
        // never hold it together.
        store::Database db(install.firm.ledgerFolder());
        create_missing_ledger_tables(db, 2025, install.firm.templatesFolder());
    }
    LedgerMainWindow w(install.programPath());
    // The foreign currency panel is the counterpart of the first test, where an ordinary folder
    // keeps it hidden.
    EXPECT_FALSE(w.findChild<QWidget*>("pnCiziMena")->isHidden());
    EXPECT_TRUE(w.findChild<QLabel*>("lbCasDeniku")->text().startsWith("soubor byl vytvořen "));

    action(w, "acMesicniUctovani")->trigger();
    EXPECT_EQ(install.told, QStringList{"V adresáři pro cizí měnu je tato volba nepřístupná."});
    install.told.clear();
    action(w, "acRozvahaVykazZisku")->trigger();
    // The order matters: the notice that the statements are out of date comes first and the
    // refusal second, so the refusal is checked inside the action, after its own notice.
    EXPECT_EQ(install.told, (QStringList{"Tyto výkazy jsou již neplatné. Použijte volbu napravo.",
                                         "V adresáři pro cizí měnu je tato volba nepřístupná."}));
}

// The folder on disk is firma26 while Morvel.ini names FIRMA26. The spelling on disk wins in the
// label, in the session's path and in the line written back to Morvel.ini.
TEST(LedgerMainWindow, LowerCaseFolderOpensAndIsWrittenBackWithItsRealName) {
    test::LedgerInstall install(QStringLiteral("firma26"), QStringLiteral("FIRMA26"));
    LedgerMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), "Zkušební firma s.r.o.  |  2026  |  firma26");
    EXPECT_EQ(w.session().ledgerFolder, install.firm.ledgerFolder());
    EXPECT_EQ(firm_ini_line(install), "uc=firma26");
}

TEST(LedgerMainWindow, UpperCaseControlRecordIsTheFirmsRecord) {
    test::LedgerInstall install;
    LedgerControlRecord closed;
    // Closing the months marks the record, so the check on month 5 below shows that the session
    // loaded this file and did not start from a new record.
    closed.closed_months.fill(true);
    closed.save(install.firm.ledgerFolder() + "/RID_UCET.IDX");
    LedgerMainWindow w(install.programPath());
    EXPECT_TRUE(w.session().control.is_month_closed(5));
    // QDir name filters ignore case by default, so a second record written beside it as
    // rid_ucet.idx would appear in this list and fail the comparison.
    EXPECT_EQ(QDir(install.firm.ledgerFolder()).entryList({"*.idx"}, QDir::Files), QStringList{"RID_UCET.IDX"});
}

TEST(LedgerMainWindow, FirmListShowsCapitalsAndKeepsTheRealNames) {
    test::LedgerInstall install(QStringLiteral("FIRMA25"));
    const test::FirmFixture lower(install.temp, QStringLiteral("firma24"));
    // AB and TEST2X both get a Setup.db, so only their names can keep them off the list: neither
    // ends in two digits. PRAZDNA26 is the opposite case, a fitting name without the file.
    install.temp.mkdir("data/AB/Ucet");
    install.temp.write("data/AB/Ucet/Setup.db", "x");
    install.temp.mkdir("data/TEST2X/Ucet");
    install.temp.write("data/TEST2X/Ucet/Setup.db", "x");
    install.temp.mkdir("data/PRAZDNA26"); // no Setup.db
    LedgerMainWindow w(install.programPath());

    w.findChild<QPushButton*>("btZmenit")->click();
    auto* list = w.findChild<QComboBox*>("cbFirmy");
    // isVisibleTo() asks whether the list would show if the main window were shown, which is the
    // right question while the window itself stays unshown.
    ASSERT_TRUE(list->isVisibleTo(&w));
    QStringList shown, real;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->itemText(i);
        real << list->itemData(i).toString();
    }
    // The text shown is in capitals, while the item data keeps the spelling on disk. Opening has
    // to use the data: firma24 is shown as FIRMA24, but its label and its line in Morvel.ini read
    // firma24.
    EXPECT_EQ(shown, (QStringList{"FIRMA24", "FIRMA25"}));
    EXPECT_EQ(real, (QStringList{"firma24", "FIRMA25"}));
    // The firm that was open is preselected, and the button stays disabled while the list is
    // offered.
    EXPECT_EQ(list->currentText(), "FIRMA25");
    EXPECT_FALSE(w.findChild<QPushButton*>("btZmenit")->isEnabled());

    // Until a choice is made there is no firm.
    action(w, "acZakladniParametry")->trigger();
    EXPECT_EQ(install.told, QStringList{"Nejdříve vyberte firmu."});

    // The signal is emitted directly because QComboBox sends activated only for a user's choice;
    // setCurrentIndex() would not send it. Index 0 is firma24, hence the year 2024.
    emit list->activated(0);
    EXPECT_EQ(w.session().year, 2024);
    EXPECT_EQ(w.firmLabelText(), "Zkušební firma s.r.o.  |  2024  |  firma24");
    EXPECT_EQ(firm_ini_line(install), "uc=firma24");
    EXPECT_TRUE(w.findChild<QPushButton*>("btZmenit")->isEnabled());
    // Choosing a firm goes through the same opening as the start of the program, so the newly
    // chosen folder has its control record as well.
    EXPECT_TRUE(QFileInfo::exists(lower.ledgerFolder() + "/rid_ucet.idx"));
}

TEST(LedgerMainWindow, FirmInformationIsSavedOrLeftAndTheLabelRebuilt) {
    test::LedgerInstall install;
    LedgerMainWindow w(install.programPath());
    // The reference is taken once and used across both dialogs, so the session must keep the same
    // database open while the firm data are edited.
    store::Database& db = w.session().database();

    // "Uložit": the row takes the edits and the label the new name at once.
    QTimer::singleShot(0, morvel::test::test_scope(), [&w] {
        auto* window = w.findChild<FirmInfoWindow*>("TForm15");
        window->findChild<QLineEdit*>("scAdr1")->setText("Nový název a.s.");
        window->findChild<QLineEdit*>("scIco")->setText("87654321");
        window->findChild<QPushButton*>("btUlozit")->click();
    });
    action(w, "acUpravitFirmu")->trigger();
    FirmSetup saved = read_firm_setup(db);
    EXPECT_EQ(saved.adr1, "Nový název a.s.");
    EXPECT_EQ(saved.ico, "87654321");
    // A field the user did not touch must survive the save, so the row is not rebuilt from the
    // edited fields alone.
    EXPECT_EQ(saved.adr2, "Hlavní 1");
    EXPECT_EQ(w.firmLabelText(), "Nový název a.s.  |  2026  |  FIRMA26");

    // "Zpět": nothing written, yet the label follows what another program stored meanwhile.
    saved.adr1 = QStringLiteral("Jiný zápis");
    write_firm_setup(db, saved);
    QTimer::singleShot(0, morvel::test::test_scope(), [&w] {
        auto* window = w.findChild<FirmInfoWindow*>("TForm15");
        // Shows that the dialog reads the table on opening and not values remembered from its
        // previous use.
        EXPECT_EQ(window->findChild<QLineEdit*>("scAdr1")->text(), "Jiný zápis");
        window->findChild<QLineEdit*>("scAdr1")->setText("Zahozeno");
        window->findChild<QPushButton*>("btZpet")->click();
    });
    action(w, "acUpravitFirmu")->trigger();
    EXPECT_EQ(read_firm_setup(db).adr1, "Jiný zápis");
    EXPECT_EQ(w.firmLabelText(), "Jiný zápis  |  2026  |  FIRMA26");
    EXPECT_TRUE(install.errors.isEmpty());
}

// Follows three inputs to their separate stores: the radio button to the organisation type, Edit25
// to the VAT account in the control record, and scDphS2 to the accounting value dphs2. The session
// must carry the new values without the firm being reopened.
TEST(LedgerMainWindow, BasicParametersSaveRecordAndRatesAndSwapTheStatements) {
    test::LedgerInstall install;
    LedgerMainWindow w(install.programPath());
    QString caption;
    // The title is copied out while the dialog is open and compared after trigger() returns, when
    // the dialog may no longer exist.
    QTimer::singleShot(0, morvel::test::test_scope(), [&w, &caption] {
        auto* window = w.findChild<QDialog*>("TForm2");
        caption = window->windowTitle();
        window->findChild<QRadioButton*>("RadioButton2")->setChecked(true);
        window->findChild<QLineEdit*>("Edit25")->setText("343");
        window->findChild<QLineEdit*>("scDphS2")->setText("12");
        window->findChild<QPushButton*>("btUlozit")->click();
    });
    action(w, "acZakladniParametry")->trigger();

    EXPECT_EQ(caption, "Základní parametry - Zkušební firma s.r.o.  |  2026  |  FIRMA26");
    const QString ledger = install.firm.ledgerFolder();
    // Loaded from the file on purpose: the session alone would not show that the record reached
    // the disk.
    EXPECT_EQ(LedgerControlRecord::load(ledger + "/rid_ucet.idx").vat_account, 343);
    EXPECT_EQ(w.session().control.organisation_type, 2);
    EXPECT_EQ(read_accounting_value("dphs2", QString(), ledger), "12");
    EXPECT_DOUBLE_EQ(w.session().vat.reduced1, 12);
    // Type 2 reverses the picture of the first test: the business statements button disappears and
    // the two contributory ones appear.
    EXPECT_TRUE(w.findChild<QToolButton*>("btPodnikoveVykazy")->isHidden());
    EXPECT_FALSE(w.findChild<QToolButton*>("btRozvahaPrispevkova")->isHidden());
    EXPECT_FALSE(w.findChild<QToolButton*>("btVykazZS")->isHidden());
    EXPECT_TRUE(install.errors.isEmpty()) << install.errors.join('\n').toStdString();
}

TEST(LedgerMainWindow, MonthlyPostingRebuildsTheCodeListLinesAndMonthFiguresFirst) {
    test::LedgerInstall install;
    LedgerMainWindow w(install.programPath());
    store::Database& db = w.session().database();
    db.exec("INSERT INTO Osnova (Su, Au, St1, Stod, Nazev) VALUES (311, 5, -1, 5, 'Odběratelé')");
    db.exec("INSERT INTO Vykony (Vykon, St2) VALUES (40, 3)");
    db.exec("INSERT INTO Vykony (Vykon) VALUES (7)");
    db.exec("INSERT INTO Texty (Ucty, Text) VALUES ('311', 'Faktura')");
    db.exec("INSERT INTO Uctovano (Rok_zuctovani, Mesic_zuctovani, Davka, Su) VALUES (2026, 2, 3, 311)");
    w.session().interrupted = true; // a run stopped before; the action starts afresh

    bool recapitulated = false;
    // The flag is set only if this runs and finds the dialog visible. The dialog must be rejected
    // here, or trigger() would not return.
    QTimer::singleShot(0, morvel::test::test_scope(), [&w, &recapitulated] {
        auto* recap = w.findChild<QDialog*>("TForm16");
        recapitulated = recap && recap->isVisible();
        if (recap) recap->reject();
    });
    action(w, "acMesicniUctovani")->trigger();

    EXPECT_TRUE(recapitulated);
    const LedgerSession& s = w.session();
    const QString no_centres = QString("00").repeated(9);
    // Su 311 and Au 5 give 311005, and St1 of -1 is written as two dots. Nine empty codes follow
    // as 00, then Stod 5 as 05, one more 00 and the name.
    EXPECT_EQ(s.chartLines, QStringList{"311005.." + no_centres + "0500Odběratelé"});
    // Sorted by Vykon, not by insertion: 7 comes before 40. Each line has a three-digit number and
    // twelve two-digit codes, so 40 with St2 = 3 gives 040, 00, 03 and ten times 00.
    EXPECT_EQ(s.outputLines,
              (QStringList{"007" + QString("00").repeated(12), "0400003" + QString("00").repeated(10)}));
    // The account part is filled with asterisks to 22 characters, here 3 + 19, so the text starts
    // at a fixed column.
    EXPECT_EQ(s.textLines, QStringList{"311" + QString(19, '*') + "Faktura"});
    EXPECT_TRUE(s.calculationUnitLines.isEmpty());
    EXPECT_EQ(s.months[2].rows, 1);
    // The highest batch in February is 3, so the next one offered is 4.
    EXPECT_EQ(s.nextBatch[2], 4);
}

// Four ways an opening can fail, each with the same outcome: one error, a closed session and the
// label that asks for a firm.
TEST(LedgerMainWindow, FirmThatCannotBeOpenedLeavesNoFirmBehind) {
    const struct {
        const char* folder;
        bool drop_setup;
        const char* damaged;  // a file of the ledger folder overwritten by a few bytes of text
    } cases[] = {
        {"FIRMAXX", false, nullptr}, // the year cannot be read from the name Morvel.ini gives
        {"FIRMA26", true, nullptr},  // Setup.db is gone
        {"FIRMA26", false, "Texty.db"},
        {"FIRMA26", false, "rid_ucet.idx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged ? c.damaged : c.folder);
        test::LedgerInstall install(QString::fromLatin1(c.folder));
        if (c.drop_setup) QFile::remove(install.firm.ledgerFolder() + "/Setup.db");
        if (c.damaged) {
            // The QFile goes out of scope at the end of this block, which flushes and closes it
            // before the window reads the folder.
            QFile file(install.firm.ledgerFolder() + '/' + c.damaged);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("poškozeno");
        }
        LedgerMainWindow w(install.programPath());
        // Exactly one error: a failure must not set off further reports from later steps. The
        // assertion also protects errors[0] below.
        ASSERT_EQ(install.errors.size(), 1);
        if (c.damaged) {
            EXPECT_TRUE(install.errors[0].contains(QLatin1String(c.damaged))) << install.errors[0].toStdString();
            EXPECT_TRUE(install.errors[0].contains("poškozen")) << install.errors[0].toStdString();
        }
        EXPECT_FALSE(w.session().isOpen());
        EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
        action(w, "acZakladniParametry")->trigger();
        // told was not cleared beforehand, so this also shows that a failed opening reports
        // through errors alone.
        EXPECT_EQ(install.told, QStringList{"Nejdříve vyberte firmu."});
    }
}

// The path leads back to the existing folder FIRMA26, so it is refused for its form and not
// because nothing is there. The missing control record shows that the refusal came before anything
// was written.
TEST(LedgerMainWindow, FirmNameThatLeavesTheDataRootIsNoFirm) {
    test::LedgerInstall install(QStringLiteral("FIRMA26"), QStringLiteral("../data/FIRMA26"));
    LedgerMainWindow w(install.programPath());
    EXPECT_FALSE(w.session().isOpen());
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
    EXPECT_FALSE(QFileInfo::exists(install.firm.ledgerFolder() + "/rid_ucet.idx"));
}

TEST(LedgerMainWindow, EscInTheFirmListLeavesNoFirmAndKeepsTheProgram) {
    test::LedgerInstall install;
    LedgerMainWindow w(install.programPath());
    // Unlike most tests here, this one needs the window on screen, since the popup and the key
    // events depend on it.
    test::show_active(&w);
    w.findChild<QPushButton*>("btZmenit")->click();
    auto* list = w.findChild<QComboBox*>("cbFirmy");
    ASSERT_TRUE(test::wait_until([list] { return list->view()->isVisible(); }));

    QTest::keyClick(list->view(), Qt::Key_Escape);
    // The result is not used; if the list stays open until the wait ends, the expectation on its
    // visibility below reports it.
    test::wait_until([list] { return !list->isVisible(); });
    EXPECT_TRUE(w.isVisible()) << "Esc in the list must not end the program";
    EXPECT_FALSE(list->isVisible());
    // Opening the list already gives up the current firm, and Esc does not bring it back. The
    // button is enabled again so that a firm can still be chosen.
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
    EXPECT_TRUE(w.findChild<QPushButton*>("btZmenit")->isEnabled());
    action(w, "acZakladniParametry")->trigger();
    EXPECT_EQ(install.told, QStringList{"Nejdříve vyberte firmu."});

    // Esc on the main window itself ends the program.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// A window kept open from before a change of year names the year the program now works on.
TEST(LedgerMainWindow, AWindowKeptFromBeforeAChangeOfYearNamesTheNewYear) {
    test::LedgerInstall install(QStringLiteral("FIRMA25"));
    // Created in the same temporary folder as the installation, so both firms appear in one list.
    const test::FirmFixture earlier(install.temp, QStringLiteral("FIRMA24"));
    LedgerMainWindow w(install.programPath());
    // The reference is held across the change of firm, and kept_window is not called again. The
    // new title must therefore reach the existing window by itself.
    VatDeskWindow& desk = kept_window<VatDeskWindow>(w, w.session());
    EXPECT_EQ(desk.windowTitle(), "Zpracování údajů o DPH - Zkušební firma s.r.o.  |  2025  |  FIRMA25");

    w.findChild<QPushButton*>("btZmenit")->click();
    auto* list = w.findChild<QComboBox*>("cbFirmy");
    emit list->activated(list->findText("FIRMA24"));
    // findText() gives -1 if the firm is not listed; the year would then not be 2024 and the test
    // stops here.
    ASSERT_EQ(w.session().year, 2024);
    EXPECT_EQ(desk.windowTitle(), "Zpracování údajů o DPH - Zkušební firma s.r.o.  |  2024  |  FIRMA24");
}
