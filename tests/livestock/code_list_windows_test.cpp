/*
 * Drives the code list and settings windows as a user would, through menu actions, typed keys and
 * buttons. Each test starts its own installation and main window. A callback has to be registered
 * before the action that opens a modal window, because the action returns only once that window is
 * closed; inside it the test types, saves and finally closes the window. Messages and questions
 * are collected in the installation, and results are checked in the grid, the session's lists, the
 * database or the saved control record.
 */
#include "livestock/core/control/livestock_control_record.h"
#include "livestock/main_window/livestock_main_window.h"
#include "livestock/windows/categories_window.h"
#include "livestock/windows/movement_types_window.h"
#include "livestock/windows/partners_window.h"
#include "livestock/windows/settings_window.h"
#include "livestock/windows/stables_window.h"
#include "livestock_install.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QAction>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Searches the window's children at any depth. An unknown name gives null, which retype would go
// on to use.
QLineEdit* field(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(name); }

// Sends real key presses, so validators and conversions act as they do for a user; setText would
// go past a validator. Empty text just clears the field.
void retype(QWidget* window, const char* name, const QString& text) {
    QLineEdit* edit = field(window, name);
    edit->setFocus();
    edit->selectAll();
    test::press_key(edit, Qt::Key_Backspace);
    test::type_keys(edit, text);
    // The focus does not leave the field and Enter is not pressed, so the signal that ends the
    // editing is sent by hand.
    emit edit->editingFinished();
}

QAction* save_of(QWidget* dialog) { return dialog->findChild<QAction*>("acUlozit"); }

// Reads the model's display text, so rows scrolled out of view count too.
QStringList shown_rows(QTableView* grid, int column = 0) {
    QStringList rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) rows << grid->model()->index(r, column).data().toString();
    return rows;
}

} // namespace

TEST(LivestockCodeListWindows, MovementTypesKeepTheCompulsoryOnesAndCheckTheNumber) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    // Set as the last step of the callback. Without it the test could pass although the window
    // never opened.
    bool ran = false;
    test::on_next_modal([&](QWidget* list) {
        auto* window = qobject_cast<MovementTypesWindow*>(list);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(shown_rows(window->grid()), QStringList({"48", "49", "98", "99"}));
        // The list opens on 48, a compulsory movement, so neither change nor deletion is offered.
        EXPECT_FALSE(window->action("acUpravit")->isEnabled());
        EXPECT_FALSE(window->action("acSmazat")->isEnabled());
        test::press_key(window->grid(), Qt::Key_Return);  // only tells, opens nothing
        EXPECT_EQ(install.told, QStringList({"Nelze opravovat povinné pohyby"}));

        // Registered while the list is open, for the dialog that acPridat opens on top of it. The
        // first two numbers are refused and leave the dialog open for the next try; 47 is saved
        // and closes it.
        test::on_next_modal([&](QWidget* dialog) {
            retype(dialog, "edCislo", "50");
            retype(dialog, "edNazev", QString::fromUtf8("nákup"));
            save_of(dialog)->trigger();
            retype(dialog, "edCislo", "98");
            save_of(dialog)->trigger();
            retype(dialog, "edCislo", "47");
            retype(dialog, "edCisloUE", "20");
            save_of(dialog)->trigger();
        });
        window->action("acPridat")->trigger();
        const QString range = QString::fromUtf8("Číslo pohybu může být zadáváno pouze pro interval \"1-47\" nebo \"51-97\".");
        // Skips the first message, the one about compulsory movements, and expects one refusal
        // each for 50 and 98.
        EXPECT_EQ(install.told.mid(1), QStringList({range, range}));
        EXPECT_EQ(shown_rows(window->grid()), QStringList({"47", "48", "49", "98", "99"}));
        // Column 6 spells out the register event: the 20 typed above appears as words.
        EXPECT_EQ(shown_rows(window->grid(), 6).first(), QString::fromUtf8("Přírůstky nebo příjmy"));
        EXPECT_TRUE(window->action("acUpravit")->isEnabled());  // 47 is current and may change
        // The session's list already knows the new movement, without being loaded again by the
        // test.
        EXPECT_EQ(w.session().lists.register_event(47), 20);
        test::press_key(window->grid(), Qt::Key_Escape);
        ran = true;
    });
    w.runAction("acPovoleneDruhyPohybu");
    EXPECT_TRUE(ran);
}

TEST(LivestockCodeListWindows, CategoryNeedsItsGroupAndSavesOnlyWithoutFindings) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    install.answer = true;
    bool ran = false;
    test::on_next_modal([&](QWidget* list) {
        auto* window = qobject_cast<CategoriesWindow*>(list);
        ASSERT_NE(window, nullptr);
        test::on_next_modal([&](QWidget* dialog) {
            auto* d = qobject_cast<CategoryDialog*>(dialog);
            // An empty dialog has findings, so saving is blocked until they are gone.
            EXPECT_FALSE(save_of(d)->isEnabled());
            retype(d, "edCislo", "101");
            retype(d, "edNazev", "Telata");
            // The first pair names the type that the bare braces after it take on.
            for (const auto& [name, text] : {std::pair{"edSU", "124"}, {"edAU", "1"}, {"edVykon", "100"},
                                             {"edPohyby", "48.98"}, {"edStaje", "01"}})
                retype(d, name, text);
            EXPECT_EQ(field(d, "edPohyby")->text(), "48,98");  // "." typed becomes ","
            // "01" is read as the number 1, and no stable has been defined in this installation.
            EXPECT_EQ(d->findings(), QStringList({QString::fromUtf8("C: stáj 1 není definovaná.")}));
            EXPECT_FALSE(save_of(d)->isEnabled());
            retype(d, "edStaje", "");
            retype(d, "edStaje", "07-03");
            EXPECT_TRUE(save_of(d)->isEnabled());
            EXPECT_TRUE(d->findingList()->item(2)->text().endsWith("BEZ  CHYBY"));
            // Saving is enabled, but it makes one more check that the findings do not cover: 101
            // belongs to group 100, which must exist first.
            save_of(d)->trigger();  // no group 100 yet
            EXPECT_EQ(install.told.last(),
                      QString::fromUtf8("Kategorii číslo 101 nelze zapsat, protože není definovaná skupina 100."));
            // The refused save leaves the dialog open, so it has to be closed here for the trigger
            // to return.
            d->reject();
        });
        window->action("acPridat")->trigger();
        EXPECT_FALSE(w.session().lists.category_exists(101));

        test::on_next_modal([&](QWidget* dialog) {
            retype(dialog, "edCislo", "100");
            // A round hundred is a group, not a category. The panel with the category's own fields
            // is hidden, and the name is enough to save it.
            EXPECT_TRUE(dialog->findChild<QWidget*>("pnKategorie")->isHidden());
            retype(dialog, "edNazev", "Skot");
            save_of(dialog)->trigger();
        });
        window->action("acPridat")->trigger();
        EXPECT_TRUE(w.session().lists.category_exists(100));
        // Kind 0 is what the list gives for a group.
        EXPECT_EQ(w.session().lists.record_kind(100), 0);
        test::press_key(window->grid(), Qt::Key_Escape);
        ran = true;
    });
    w.runAction("acKategorie");
    EXPECT_TRUE(ran);
}

TEST(LivestockCodeListWindows, StableNumbersAreUniqueAndNeedTheirRegisterNumber) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    install.answer = true;  // a refused stable is dropped
    bool ran = false;
    test::on_next_modal([&](QWidget* list) {
        auto* window = qobject_cast<StablesWindow*>(list);
        ASSERT_NE(window, nullptr);
        // Adds one stable through the dialog. If the save is refused and the dialog is still open,
        // it is dropped, so the next add starts with an empty one.
        const auto add = [&](const QString& number, const QString& register_number) {
            test::on_next_modal([&, number, register_number](QWidget* dialog) {
                retype(dialog, "edStaj", number);
                retype(dialog, "edNazev", QString::fromUtf8("Kravín"));
                retype(dialog, "edCisloUE", register_number);
                save_of(dialog)->trigger();
                if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
            });
            window->action("acPridat")->trigger();
        };
        add("05", "");
        add("05", "1234567890");
        // Same stable as "05": numbers are compared by value, not as typed, so only the second add
        // succeeds.
        add("5", "1234567891");
        EXPECT_EQ(install.told, QStringList({QString::fromUtf8("Nezadali jste číslo stáje pro ústřední evidenci."),
                                             QString::fromUtf8("Stáj číslo 5 již existuje.")}));
        EXPECT_EQ(shown_rows(window->grid()), QStringList({"5"}));
        // The register number is the one from the accepted add, not 1234567891 from the refused
        // duplicate.
        EXPECT_EQ(w.session().lists.stable_register_number(5), 1234567890.0);
        test::press_key(window->grid(), Qt::Key_Escape);
        ran = true;
    });
    w.runAction("acStaje");
    EXPECT_TRUE(ran);
}

TEST(LivestockCodeListWindows, PartnerFilterMatchesInAnyCaseAndDeletionKeepsThePlace) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    install.answer = true;
    const char* names[] = {"Zemědělské družstvo", "ZEMAN", "Ozeman", "Novák", "Farma U Jana's"};
    double number = 100;
    for (const char* name : names) {
        // Id 0 stands for a partner not stored yet. The numbers run from 100 to 104.
        Partner p{0, number++, QString::fromUtf8(name)};
        save_partner(w.session().database(), p);
    }
    bool ran = false;
    test::on_next_modal([&](QWidget* list) {
        auto* window = qobject_cast<PartnersWindow*>(list);
        ASSERT_NE(window, nullptr);
        // Opened from the menu the window only maintains the list, so choosing a partner is not
        // offered.
        EXPECT_FALSE(window->action("acVybrat")->isVisible());
        EXPECT_EQ(shown_rows(window->grid(), 1).size(), 5);
        retype(window, "edFiltr", "zem");
        window->findChild<QPushButton*>("btFiltrovat")->click();
        // The text may stand anywhere in the name and in any case, so Ozeman matches as well.
        EXPECT_EQ(shown_rows(window->grid(), 1),
                  QStringList({QString::fromUtf8("Zemědělské družstvo"), "ZEMAN", "Ozeman"}));
        // isVisibleTo asks whether the button would show with its window, so the answer does not
        // depend on the window being on screen.
        EXPECT_TRUE(window->findChild<QPushButton*>("btVse")->isVisibleTo(window));
        // An apostrophe must be taken as an ordinary character to search for, not as the end of a
        // text in the query.
        retype(window, "edFiltr", "'");
        window->findChild<QPushButton*>("btFiltrovat")->click();
        EXPECT_EQ(shown_rows(window->grid(), 1), QStringList({"Farma U Jana's"}));
        window->findChild<QPushButton*>("btVse")->click();
        // Shows all five again and deletes the third, row 2. Four remain and the selection moves
        // to row 1, the one before it, instead of jumping to the top.
        window->grid()->setCurrentIndex(window->grid()->model()->index(2, 0));
        window->action("acSmazat")->trigger();
        EXPECT_EQ(shown_rows(window->grid()).size(), 4);
        EXPECT_EQ(window->grid()->currentIndex().row(), 1);
        test::press_key(window->grid(), Qt::Key_Escape);
        ran = true;
    });
    w.runAction("acDodavateleOdberatele");
    EXPECT_TRUE(ran);
    EXPECT_EQ(list_partners(w.session().database(), QString::fromUtf8("ŽĎ")).size(), 0u);
    // Finds the partner by "děl" inside its name, so ignoring case must also work for accented
    // letters.
    EXPECT_EQ(list_partners(w.session().database(), QString::fromUtf8("DĚL")).size(), 1u);
}

TEST(LivestockCodeListWindows, SettingsAreCheckedThenWrittenIntoTheControlRecord) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    bool ran = false;
    test::on_next_modal([&](QWidget* dialog) {
        retype(dialog, "Edit2", "");
        dialog->findChild<QPushButton*>("btUlozit")->click();
        // The empty Edit2 is refused with a message and the dialog stays open, so the values can
        // be typed next.
        EXPECT_EQ(install.told, QStringList({QString::fromUtf8("Nezadali jste pohyb pro účtování povýšení hodnoty.")}));
        retype(dialog, "Edit1", "20");
        retype(dialog, "Edit2", "21");
        retype(dialog, "Edit3", "f");
        // The drive letter turns into a capital as it is typed, before any save.
        EXPECT_EQ(field(dialog, "Edit3")->text(), "F");
        // A shortcut such as Ctrl+S reaches only the active window, so the dialog is activated
        // first.
        test::show_active(dialog);
        QTest::keyClick(field(dialog, "Edit3"), Qt::Key_S, Qt::ControlModifier);
        // The dialog closes only when the save succeeds, so this also tells that it was accepted.
        ran = !dialog->isVisible();
    });
    w.runAction("acNastaveni");
    EXPECT_TRUE(ran);
    // Read again from disk, so these checks cover the file. The last one covers the session's
    // copy, which must follow without a restart.
    const LivestockControlRecord saved =
        LivestockControlRecord::load(livestock_control_path(install.livestockFolder()));
    EXPECT_EQ(saved.gain_movement, 20);
    EXPECT_EQ(saved.increase_movement, 21);
    EXPECT_EQ(saved.ledger_drive, "F");
    EXPECT_TRUE(w.session().control.posting_movements_set());
}

TEST(LivestockCodeListWindows, ThePrintOfAListShowsItsRowsAsTheGridDoes) {
    test::LivestockInstall install;
    // The print needs its template in the installation, so the shipped one is copied in before the
    // main window starts.
    QFile::copy(test::shipped_data("sablony/zv_povolene_druhy_pohybu.mrt"),
                install.temp.file("sablony/zv_povolene_druhy_pohybu.mrt"));
    LivestockMainWindow w(install.programPath());
    QString printed;
    test::on_next_modal([&](QWidget* list) {
        auto* window = qobject_cast<MovementTypesWindow*>(list);
        // Triggers the print inside the helper, which returns the preview's text with cells parted
        // by "|".
        printed = test::preview_text_of([&] { window->action("acTisk")->trigger(); });
        test::press_key(window->grid(), Qt::Key_Escape);
    });
    w.runAction("acPovoleneDruhyPohybu");
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Povolené druhy pohybů|FARMA26   rok 2026|"))) << printed.toStdString();
    // Flags and codes are printed as the grid's words, such as ANO and průměrnou, not as stored
    // numbers.
    EXPECT_TRUE(printed.contains(QString::fromUtf8("|98|přesun minus|70|ANO|ANO|průměrnou|Přesun minus do jiné stáje|")))
        << printed.toStdString();
    // The four are the compulsory movements 48, 49, 98 and 99.
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Počet záznamů: 4"))) << printed.toStdString();
}

TEST(LivestockCodeListWindows, EscAsksBeforeTypedValuesAreDropped) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    // Kept to show at the end that dropping the changes left the file as it was, byte for byte.
    const QByteArray before = install.temp.read("data/FARMA26/Zodoziv/rid_zvir.idx");
    bool kept_open = false, closed = false;
    test::on_next_modal([&](QWidget* dialog) {
        test::press_key(dialog, Qt::Key_Escape);  // nothing typed: closes at once
    });
    w.runAction("acNastaveni");
    EXPECT_TRUE(install.asked.isEmpty());
    test::on_next_modal([&](QWidget* dialog) {
        retype(dialog, "Edit1", "20");
        test::press_key(dialog, Qt::Key_Escape);
        // The question is answered with no until the test sets otherwise, so the first Esc keeps
        // the dialog and the typed 20.
        kept_open = dialog->isVisible();
        // From here on the answer is yes. The same question comes again, and this time the dialog
        // closes without saving.
        install.answer = true;
        test::press_key(dialog, Qt::Key_Escape);
        closed = !dialog->isVisible();
    });
    w.runAction("acNastaveni");
    EXPECT_TRUE(kept_open);
    EXPECT_TRUE(closed);
    EXPECT_EQ(install.asked, QStringList({QString::fromUtf8("Záznam není uložený. Zavřít okno a změny zahodit?"),
                                          QString::fromUtf8("Záznam není uložený. Zavřít okno a změny zahodit?")}));
    EXPECT_EQ(install.temp.read("data/FARMA26/Zodoziv/rid_zvir.idx"), before);
    EXPECT_EQ(w.session().control.gain_movement, 0);
}

namespace {

// Pixels of the grid's cell drawn in a colour close to `ink`.
int ink_pixels(QTableView* grid, int row, int column, const QColor& ink) {
    // Grabs the viewport, not the whole table, because visualRect gives the cell in viewport
    // coordinates.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Text edges are blended with the background, so an exact match would miss most of
            // them. A tolerance of 40 still keeps colours apart: black differs from navy by 128 in
            // blue and is not counted.
            if (std::abs(c.red() - ink.red()) < 40 && std::abs(c.green() - ink.green()) < 40 &&
                std::abs(c.blue() - ink.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

TEST(LivestockCodeListWindows, MovementRowsAreInkedByTheirKind) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    for (const auto& [number, name] : {std::pair{1, "narození"}, {51, "prodej"}}) {
        MovementType m{0, number, QString::fromUtf8(name), 1, true, true, 0};
        save_movement_type(w.session().database(), m);
    }
    // The movements were written straight to the database, so the session's list has to be loaded
    // again before the window uses it.
    w.session().lists.load_movements(w.session().database());
    int red_sale = 0, red_birth = 0, red_move = 0, navy_move = 0;
    test::on_next_modal([&](QWidget* list) {
        auto* window = qobject_cast<MovementTypesWindow*>(list);
        // Puts the selection on 99, a row that is not measured, so its highlight cannot change the
        // colours counted in rows 0, 3 and 4.
        window->grid()->setCurrentIndex(window->grid()->model()->index(5, 0));  // rows: 01 48 49 51 98 99
        red_birth = ink_pixels(window->grid(), 0, 1, Qt::red);
        red_sale = ink_pixels(window->grid(), 3, 1, Qt::red);
        red_move = ink_pixels(window->grid(), 4, 1, Qt::red);
        navy_move = ink_pixels(window->grid(), 4, 1, QColor(0, 0, 128));
        test::press_key(window->grid(), Qt::Key_Escape);
    });
    w.runAction("acPovoleneDruhyPohybu");
    // The limits are loose because the exact number of pixels depends on the font. The counters
    // start at zero, so this also fails if the window never opened.
    EXPECT_GT(red_sale, 5);
    EXPECT_EQ(red_birth, 0);
    EXPECT_EQ(red_move, 0);
    EXPECT_GT(navy_move, 5);
}
