/*
 * Drives the cattle, pig and stable register dialogs by keystrokes and checks the messages, output
 * files, table rows and stored settings that result. Every test builds its own install and main
 * window, saves the rows it needs and then loads the session's lists. A handler for the dialog has
 * to be registered before runAction opens it, and the handler ends by sending Escape so that the
 * action can return. The handlers capture the test's locals by reference, and what the install was
 * told or asked is read back from it.
 */
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/registers/cattle_register.h"
#include "livestock/main_window/livestock_main_window.h"
#include "livestock_install.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/print_preview_window.h"
#include "support/checkout_paths.h"

#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Selecting all first makes the typed text replace what the field already holds, so a field can be
// filled twice in one test. A failed ASSERT leaves only this helper, and the calling test runs on.
void type_in_field(QWidget* window, const char* name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    test::type_keys(edit, text);
}

void press(QWidget* window, const char* button) {
    auto* b = window->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    // The button must be enabled before the key is sent: otherwise the key would do nothing and
    // the caller would compare a message left from an earlier step.
    ASSERT_TRUE(b->isEnabled()) << button;
    test::press_key(b, Qt::Key_Return);
}

} // namespace

TEST(CattleRegisterWindow, ClerkWritesCancelsAndRepeatsAMonth) {
    test::LivestockInstall install;
    LivestockMainWindow window(install.programPath());
    LivestockSession& s = window.session();
    store::Database& db = s.database();
    MovementType birth{0, 1, QString::fromUtf8("narození"), 1, true, true, 2};
    save_movement_type(db, birth);
    Category calves;
    calves.number = 101;
    calves.name = QStringLiteral("Telata");
    calves.record_kind = ItemRecords;
    save_category(db, calves);
    Stable stable{0, 2, QString::fromUtf8("Teletník"), 6123456702, {}};
    save_stable(db, stable);
    // Loaded after the movement, category and stable are saved, as a load before that would not
    // find them.
    s.lists.load(db);
    db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 2}, {"Inv_cislo", 203456781}, {"Pohyb_zar", 1},
                          {"Datum_zarazeni", "2026-03-05"}, {"mesic_zuctovani_zar", 3}, {"odkud", 100234567}});
    const QString out = install.temp.file("vystupy");
    QDir().mkpath(out);
    // Taken before the dialog opens; it is used further down to cancel the entry written today.
    const QString mark = report_mark(QDate::currentDate());

    QStringList browsed;
    test::on_next_modal([&](QWidget* w) {
        // Both buttons start disabled. The later presses also prove that they become enabled,
        // since press insists on it.
        EXPECT_FALSE(w->findChild<QPushButton*>("Button3")->isEnabled());
        EXPECT_FALSE(w->findChild<QPushButton*>("Button6")->isEnabled());
        type_in_field(w, "Edit1", "3");
        type_in_field(w, "Edit4", "101");
        type_in_field(w, "Edit5", "104");
        type_in_field(w, "Edit6", "1");
        // Edit7 is still empty, so this press has to be refused, with the focus moved to the
        // missing field. The same press succeeds once the field is filled.
        press(w, "Button3");
        EXPECT_EQ(install.told.last(), QString::fromUtf8("Nezadali jste číslo pohybu pro narození zvířete."));
        EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>("Edit7"));
        type_in_field(w, "Edit7", "1");
        press(w, "Button3");
        EXPECT_EQ(install.told.last(), QString::fromUtf8("Soubor byl vytvořen."));

        // Registered before Button4 is pressed, because that press opens the nested window. The
        // texts of its first row are collected here and compared after both windows are closed.
        test::on_next_modal([&](QWidget* grid) {
            auto* table = grid->findChild<QTableWidget*>("DBGrid1");
            for (int c = 0; c < table->columnCount(); ++c) browsed << table->item(0, c)->text();
            test::press_key(grid, Qt::Key_Escape);
        });
        press(w, "Button4");

        // A folder that does not exist is refused by name. The button has to stay enabled after
        // the refusal, since it is pressed again with the real folder.
        type_in_field(w, "Edit8", out + "/chybi");
        press(w, "Button6");
        EXPECT_TRUE(install.told.last().endsWith(QString::fromUtf8("/chybi\" neexistuje."))) << install.told.last().toStdString();
        type_in_field(w, "Edit8", out);
        press(w, "Button6");
        EXPECT_EQ(install.told.last(), QString::fromUtf8("Soubor \"UESKOT.TXT\" byl řádně vytvořen a archivován."));
        EXPECT_FALSE(w->findChild<QPushButton*>("Button6")->isEnabled());

        // The mark is typed without its character at index 2: one shaped like 12x34 is entered as
        // 1234.
        type_in_field(w, "Edit9", mark.left(2) + mark.mid(3, 2));
        press(w, "Button7");
        EXPECT_TRUE(install.told.last().endsWith(QString::fromUtf8("Počet zrušených zápisů: 1."))) << install.told.last().toStdString();
        press(w, "Button3");
        // Cancelling and writing again must leave exactly one row: a leftover from the first run
        // would make it two, a second run that wrote nothing would make it none.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Ue_skot").toInt(), 1);
        test::press_key(w, Qt::Key_Escape);
    });
    window.runAction("acUESkot");

    // The message gives the name in capitals, but the file is opened as UEskot.txt, which matters
    // where file names are case-sensitive.
    QFile file(out + "/UEskot.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literals join into one string. Animal numbers are padded to twelve digits, so 203456781
    // becomes 000203456781, and 2026-03-05 becomes 260305. Only the start of the file is fixed
    // here.
    EXPECT_TRUE(file.readAll().startsWith("16123456702" "01" "CZ" "000203456781" "260305" "CZ" "000100234567"));
    // Comparing the whole list also fixes the number and order of the columns.
    EXPECT_EQ(browsed, QStringList({"203456781", "5.3.2026", "26", "1", "1", "6123456702", "100234567", "ano", "1"}));
    // The settings typed are kept for the next opening.
    const LivestockControlRecord stored = LivestockControlRecord::load(s.controlPath());
    // Checked on a record loaded anew from the control file, so a setting kept only in the
    // session's memory would fail.
    EXPECT_EQ(stored.cattle_category_from, "101");
    EXPECT_EQ(stored.cattle_birth_movement2, "1");
}

TEST(PigRegisterWindow, ClerkWritesTheMonthsFileAndIsOfferedTheForm) {
    test::LivestockInstall install;
    LivestockMainWindow window(install.programPath());
    LivestockSession& s = window.session();
    store::Database& db = s.database();
    MovementType birth{0, 1, QString::fromUtf8("narození"), 20, true, true, 0};
    save_movement_type(db, birth);
    Category piglets;
    piglets.number = 201;
    piglets.name = QStringLiteral("Selata");
    piglets.record_kind = GroupRecords;
    save_category(db, piglets);
    Stable stable{0, 4, QString::fromUtf8("Vepřín"), 6123456704, QStringLiteral("LH01")};
    save_stable(db, stable);
    s.lists.load(db);
    db.insert("Zvi_hrom", {{"Kategorie", 201}, {"Staj", 4}, {"Pohyb", 1}, {"Ksp", 5}, {"mesic_zuctovani", 3}});
    const QString out = install.temp.file("vystupy");
    QDir().mkpath(out);

    // Set before the dialog runs, because the question about printing comes up in the middle of
    // the handler.
    install.answer = false;
    test::on_next_modal([&](QWidget* w) {
        type_in_field(w, "Edit1", "3");
        type_in_field(w, "Edit2", "3");
        type_in_field(w, "Edit3", "201");
        type_in_field(w, "Edit4", "210");
        type_in_field(w, "Edit5", "210");
        type_in_field(w, "Edit6", out);
        press(w, "Button3");
        // Without movement 1 among those always reported, the births have no source: nothing to write.
        EXPECT_TRUE(install.told.last().contains(QString::fromUtf8("Soubor nebyl vytvořen."))) << install.told.last().toStdString();
        type_in_field(w, "Edit11", "1");
        press(w, "Button3");
        EXPECT_TRUE(install.asked.last().contains(QString::fromUtf8("Požadujete vytisknout hlášení?")));
        // One entry after two presses: the refused attempt added none.
        EXPECT_EQ(w->findChild<QListWidget*>("ListBox1")->count(), 1);
        test::press_key(w, Qt::Key_Escape);
    });
    window.runAction("acUEPrasata");
    // The name joins the stable's LH01, month 03 and year 26.
    QFile file(out + "/LH010326.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole content is compared, CRLF endings included. 61234567 is the first eight digits of
    // the stable's 6123456704, and the five animals of the inserted row appear as 00005.
    EXPECT_EQ(file.readAll(), QByteArray("61234567" "00" "03" "2026" "20" "00005" "00000000" "000" "00000" "00005\r\n"
                                         "61234567" "00" "03" "2026" "09" "00000" "00000000" "000" "00000" "00000\r\n"));
    EXPECT_EQ(LivestockControlRecord::load(s.controlPath()).pig_movements[0], "1");
}

TEST(StableRegisterWindows, AMissingTemplateIsNamedAndNothingPrinted) {
    test::LivestockInstall install;
    LivestockMainWindow window(install.programPath());
    LivestockSession& s = window.session();
    Stable stable{0, 4, QString::fromUtf8("Vepřín"), 6123456704, QStringLiteral("LH01")};
    save_stable(s.database(), stable);
    s.lists.load(s.database());
    // Set in the session directly, so the cattle dialog opens with its button ready to press and
    // nothing has to be typed.
    s.control.cattle_category_from = "101";
    s.control.cattle_category_to = "104";

    test::on_next_modal([&](QWidget* w) {
        press(w, "BitBtn1");
        test::press_key(w, Qt::Key_Escape);
    });
    window.runAction("acStajovyRegistrSkotu");
    // Start and end are checked separately because the path between them depends on the temporary
    // folder.
    EXPECT_TRUE(install.told.last().startsWith(QString::fromUtf8("Soubor se sestavou \"")));
    EXPECT_TRUE(install.told.last().endsWith(QString::fromUtf8("zv_Stájový registr skotu.mrt\" neexistuje.")))
        << install.told.last().toStdString();

    test::on_next_modal([&](QWidget* w) {
        // Unlike the cattle dialog above, this one keeps its button disabled until the dates are
        // typed.
        EXPECT_FALSE(w->findChild<QPushButton*>("BitBtn1")->isEnabled());
        type_in_field(w, "scDatumOd", "1.3.2026");
        type_in_field(w, "scDatumDo", "31.3.2026");
        press(w, "BitBtn1");
        test::press_key(w, Qt::Key_Escape);
    });
    window.runAction("acStajovyRegistrPrasat");
    EXPECT_TRUE(install.told.last().endsWith(QString::fromUtf8("zv_stajovy_registr_prasat.mrt\" neexistuje.")))
        << install.told.last().toStdString();
}

// The preview opened from the stable field by its Alt key: closed by Esc, the window holds the keys
// again and they go to the stable.
TEST(StableRegisterWindows, AfterThePreviewTheKeysGoToTheStableAgain) {
    test::LivestockInstall install;
    const QString name = QString::fromUtf8("sablony/zv_Stájový registr skotu.mrt");
    // QFile::copy neither creates folders nor overwrites, so the install must already have sablony
    // without this template in it.
    ASSERT_TRUE(QFile::copy(test::shipped_data(name), install.temp.file(name)));
    LivestockMainWindow window(install.programPath());
    LivestockSession& s = window.session();
    // Two stables are needed so that the Down key has somewhere to move: from 4 to 5.
    for (int number : {4, 5}) {
        Stable stable{0, number, QString::fromUtf8("Kravín"), 6123456704, QStringLiteral("LH01")};
        save_stable(s.database(), stable);
    }
    s.lists.load(s.database());
    s.control.cattle_category_from = "101";
    s.control.cattle_category_to = "104";
    test::show_active(&window);
    int previews = 0;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Polled every 20 ms from whichever event loop is running. A preview is closed only once
        // it has finished rendering, and a hidden one is skipped, so it is not counted again.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<PrintPreviewWindow*>(top); p && p->isVisible() && p->rendering_finished()) {
                ++previews;
                QTest::keyClick(p, Qt::Key_Escape);
            }
    });
    closer.start();
    // Stays false if the dialog never opens or an ASSERT leaves the handler early, as that ASSERT
    // would not end the test itself.
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        test::show_active(w);
        auto* stables = w->findChild<QComboBox*>("scStaje");
        ASSERT_EQ(w->focusWidget(), stables);
        QTest::keyClick(stables, Qt::Key_N, Qt::AltModifier);
        // Nothing activates the window for it here, as on a desktop that gives the focus to none.
        EXPECT_TRUE(test::wait_until([&] { return previews == 1 && QApplication::activeWindow() == w; }));
        EXPECT_EQ(QApplication::focusWidget(), stables);
        // The keys go where the keyboard is: with no control holding it, to no control of the window.
        QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(keys, Qt::Key_Down);
        EXPECT_EQ(stables->currentData().toInt(), 5);
        // Had the focus landed on the radio buttons, Down would have moved the choice there
        // instead of changing the stable.
        EXPECT_TRUE(w->findChild<QRadioButton*>("RadioGroup1_0")->isChecked());
        QTest::keyClick(w, Qt::Key_Escape);
        ran = true;
    });
    window.runAction("acStajovyRegistrSkotu");
    EXPECT_TRUE(ran);
}
