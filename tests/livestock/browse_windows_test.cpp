#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/main_window/livestock_main_window.h"
#include "livestock/windows/card_browse_window.h"
#include "livestock/windows/card_data_windows.h"
#include "livestock/windows/completion_window.h"
#include "livestock/windows/movement_browse_window.h"
#include "livestock/windows/movement_entry_window.h"
#include "livestock_install.h"
#include "shared/core/text_format.h"
#include "shared/ui_helpers.h"
#include "platform/store/record.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// A farm firm with cows of the breeding herd (103, 25 % a year) and piglets kept as a group
// (201): two cows at 1 January, piglets bought and a cow sold in February.
struct BrowseFirm {
    test::LivestockInstall install;
    std::unique_ptr<LivestockMainWindow> window;
    qint64 cow = 0;

    BrowseFirm() {
        window = std::make_unique<LivestockMainWindow>(install.programPath());
        store::Database& db = session().database();
        for (auto [number, name, kind, unit] : {std::tuple{100, "Skot", 0, 0}, {103, "Krávy", 3, 1}, {200, "Prasata", 0, 0},
                                                {201, "Selata", 1, 2}}) {
            Category c;
            c.number = number;
            c.name = QString::fromUtf8(name);
            c.record_kind = kind;
            c.price_unit = unit;
            c.accounting_percent = kind == ItemRecordsWithAssets ? 25 : 0;
            save_category(db, c);
        }
        for (int s : {1, 2}) {
            Stable stable{0, s, QStringLiteral("Stáj %1").arg(s), 0, {}};
            save_stable(db, stable);
        }
        for (auto [number, name] : {std::pair{2, "nákup"}, {51, "prodej"}}) {
            MovementType m{0, number, QString::fromUtf8(name), 10, true, true, 0};
            save_movement_type(db, m);
        }
        session().lists.load(db);
        session().control.gain_movement = 20;
        session().control.increase_movement = 21;
        for (double number : {1001.0, 1002.0}) {
            QVariantHash row{{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", number}, {"kcs_0", 36000}, {"opravky_0", 9000},
                             {"Ucetni_procento", 25}};
            for (int m = 1; m <= 12; ++m) row.insert(QStringLiteral("odpis_%1").arg(m), 750);
            const qint64 id = db.insert("Zvi_pol", row);
            if (number == 1001) cow = id;
        }
        RecordWriter w(db, session().lists, 2, 2026);
        w.choose(201, 1);
        w.write_group_movement({DateValue::fromYmd(2026, 2, 3), 2, 201, 5, 20, 240, 40, 9600, "nákup", 1});
        w.choose(103, 1);
        w.remove_animal({cow, 1001, 103, 1, 51, DateValue::fromYmd(2026, 2, 20), 6, "prodej", 0});
    }
    LivestockSession& session() { return window->session(); }
    store::Database& db() { return session().database(); }
};

void type_into(QWidget* window, const char* name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) test::press_key(edit, Qt::Key_Delete);
    test::type_keys(edit, text);
}

void press(QWidget* window, const char* button) {
    auto* b = window->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    b->setFocus();
    test::press_key(b, Qt::Key_Return);
}

} // namespace

// The clerk finds the cow by its ear tag, reads its card, then looks at the movements.
TEST(LivestockBrowseWindows, AnAnimalFoundByItsNumberShowsItsCard) {
    BrowseFirm firm;
    bool cards = false, browsed = false;
    test::on_next_modal([&](QWidget* selection) {
        EXPECT_EQ(selection->objectName(), "TForm17");
        type_into(selection, "Edit10", "1002");
        type_into(selection, "Edit11", "1002");
        test::on_modal_named(QStringLiteral("TForm19"), [&](QWidget* w) {
            auto* browse = qobject_cast<CardBrowseWindow*>(w);
            ASSERT_NE(browse, nullptr);
            EXPECT_EQ(browse->grid()->rowCount(), 1);
            EXPECT_EQ(browse->valueText("lbInvCislo"), "1002");
            EXPECT_EQ(browse->valueText("lbKategorie"), QString::fromUtf8("103 - Krávy"));
            EXPECT_EQ(browse->findChild<QLabel*>("lbOmezeni")->text(), QString::fromUtf8("OMEZENÍ: inv. číslo: 1002 - 1002"));
            const QStringList lines = browse->pageLines("DAZ");
            ASSERT_EQ(lines.size(), 13);
            EXPECT_TRUE(lines[12].startsWith(QString::fromUtf8("   prosinec 2026: "))) << lines[12].toStdString();
            EXPECT_TRUE(lines[12].endsWith(format_grouped(36000 - 9000 - 9000).rightJustified(15)));
            cards = true;
            test::press_key(browse->grid(), Qt::Key_Escape);
        });
        press(selection, "Button4");
        test::on_modal_named(QStringLiteral("TForm18"), [&](QWidget* w) {
            auto* browse = qobject_cast<MovementBrowseWindow*>(w);
            ASSERT_NE(browse, nullptr);
            EXPECT_EQ(browse->grid()->rowCount(), 2);
            EXPECT_EQ(browse->grid()->currentRow(), 1);
            EXPECT_EQ(browse->findChild<QLabel*>("lbPrijemVydej")->text(), QString::fromUtf8("Výdej"));
            EXPECT_EQ(browse->findChild<QLabel*>("lbEvidence")->text(), QString::fromUtf8("Položková evidence"));
            browsed = true;
            test::press_key(browse->grid(), Qt::Key_Escape);
        });
        press(selection, "Button3");
        test::press_key(selection, Qt::Key_Escape);
    });
    firm.window->runAction("acPohybyProhlizeni");
    EXPECT_TRUE(cards);
    EXPECT_TRUE(browsed);
}

// From the movement entry window of February: the cow's sale is deleted as the latest movement,
// and the entry window shows the cow in the stock again, ready to be entered anew.
TEST(LivestockBrowseWindows, TheLatestMovementDeletedFromTheEntryWindowComesBackIntoItsStock) {
    BrowseFirm firm;
    bool ran = false;
    test::on_next_modal([&](QWidget* start) {
        type_into(start, "Edit1", "2");
        test::press_key(start->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
        test::on_modal_named(QStringLiteral("TForm14"), [&](QWidget* w) {
            auto* entry = qobject_cast<MovementEntryWindow*>(w);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->writer()->stock().stock(103, 1).pieces, 1);
            test::on_modal_named(QStringLiteral("TForm17"), [&](QWidget* selection) {
                // A limited selection cannot delete: all three reasons at once.
                type_into(selection, "Edit16", "51");
                test::on_modal_named(QStringLiteral("TForm18"), [&](QWidget* w) {
                    auto* browse = qobject_cast<MovementBrowseWindow*>(w);
                    ASSERT_NE(browse, nullptr);
                    ASSERT_EQ(browse->grid()->rowCount(), 1);
                    browse->setOrder(1);
                    EXPECT_FALSE(browse->findChild<QPushButton*>("Button2")->isEnabled());
                    browse->setOrder(0);
                    firm.install.told.clear();
                    browse->deleteToEnd();
                    EXPECT_EQ(firm.install.told.value(0),
                              QString::fromUtf8("Věty lze vypouštět jen pokud není v zadání pro výběr žádné omezení."));
                    test::press_key(browse->grid(), Qt::Key_Escape);
                });
                press(selection, "Button3");
                type_into(selection, "Edit16", "");
                test::on_modal_named(QStringLiteral("TForm18"), [&](QWidget* w) {
                    auto* browse = qobject_cast<MovementBrowseWindow*>(w);
                    ASSERT_NE(browse, nullptr);
                    ASSERT_EQ(browse->grid()->rowCount(), 2);
                    firm.install.told.clear();
                    firm.install.asked.clear();
                    firm.install.answer = true;
                    press(browse, "Button2");
                    EXPECT_EQ(firm.install.asked.value(0), QString::fromUtf8("Opravdu chcete vypustit poslední položku?"));
                    EXPECT_EQ(firm.install.told.value(0), QString::fromUtf8("Byla smazána poslední položka."));
                    test::press_key(browse->grid(), Qt::Key_Escape);
                });
                press(selection, "Button3");
                test::press_key(selection, Qt::Key_Escape);
            });
            press(entry, "btProhlizet");
            EXPECT_EQ(entry->writer()->stock().stock(103, 1).pieces, 2);
            EXPECT_TRUE(entry->writer()->herd_numbers().join(' ').contains("1001"));
            ran = true;
            test::press_key(entry, Qt::Key_Escape);
        });
        press(start, "Button2");
    });
    firm.window->runAction("acZadavaniPohybuMesice");
    ASSERT_TRUE(ran) << firm.install.told.join('|').toStdString();
    EXPECT_TRUE(firm.db().scalar("SELECT Pohyb_vyr FROM Zvi_pol WHERE Pocitadlo = ?", {firm.cow}).isNull());
    EXPECT_EQ(firm.db().scalar("SELECT odpis_12 FROM Zvi_pol WHERE Pocitadlo = ?", {firm.cow}).toDouble(), 750);
}

// Breed and sire completed by keys; the number turns from red once all four data are there.
TEST(LivestockBrowseWindows, BreedAndSireAreCompletedByKeys) {
    BrowseFirm firm;
    firm.db().exec("UPDATE Zvi_pol SET Datum_zarazeni = '2024-05-01', Datum_narozeni = '2022-03-02'");
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        auto* list = qobject_cast<CompletionWindow*>(w);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->grid()->rowCount(), 2);
        EXPECT_EQ(list->grid()->item(0, 2)->foreground().color(), QColor(Qt::red));
        list->grid()->setCurrentCell(1, 2);
        test::on_modal_named(QStringLiteral("TForm71"), [&](QWidget* d) {
            EXPECT_EQ(d->objectName(), "TForm71");
            EXPECT_EQ(d->findChild<QLabel*>("lbInvCislo")->text(), QString::fromUtf8("Inv. číslo:  1002"));
            test::type_keys(d->findChild<QLineEdit*>("Edit1"), "CBX");
            test::press_key(d->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
            test::type_keys(QApplication::focusWidget(), "CZ 000123");
            // Meanwhile another workstation corrects the cow's entry text.
            firm.db().exec("UPDATE Zvi_pol SET Text_zar = 'jinde' WHERE Inv_cislo = 1002");
            test::press_key(QApplication::focusWidget(), Qt::Key_F2);
        });
        test::press_key(list->grid(), Qt::Key_Return);
        EXPECT_NE(list->grid()->item(1, 2)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(list->grid()->item(1, 3)->text(), "CB");
        ran = true;
        test::press_key(list->grid(), Qt::Key_Escape);
    });
    firm.window->runAction("acDoplneniHodnot");
    ASSERT_TRUE(ran);
    const store::Record row = firm.db().query("SELECT * FROM Zvi_pol WHERE Inv_cislo = 1002").all().value(0);
    EXPECT_EQ(row.text("Plemeno"), "CB");
    EXPECT_EQ(row.text("StatniRegOtce"), "CZ 000123");
    EXPECT_EQ(row.text("Text_zar"), "jinde");
    EXPECT_EQ(row.date("Datum_narozeni"), DateValue::fromYmd(2022, 3, 2));
}

// From the card of a cow the clerk corrects its accounting values, sees the year's schedule
// follow, then corrects its tax data; the animal's row keeps both.
TEST(LivestockBrowseWindows, CardDataAreCorrectedWithTheirScheduleByKeys) {
    BrowseFirm firm;
    CardBrowseWindow browse(firm.session());
    QStringList shown, after, findings_before, findings_after;
    QString tax_shown;
    bool save_enabled = true;
    test::on_modal_named(QStringLiteral("TForm19"), [&](QWidget*) {
        test::on_modal_named(QStringLiteral("TForm60"), [&](QWidget* w) {
            auto* d = static_cast<CardAccountingWindow*>(w);
            const auto enter = [d](const char* field) { test::press_key(d->findChild<QLineEdit*>(field), Qt::Key_Return); };
            shown = d->scheduleLines();
            type_into(d, "edUcetniSkupina", "");
            enter("edUcetniSkupina");
            findings_before = d->findings();
            save_enabled = d->findChild<QPushButton*>("btUlozit")->isEnabled();
            type_into(d, "edUcetniSkupina", "1");
            enter("edUcetniSkupina");
            findings_after = d->findings();
            type_into(d, "edVstupniCena", "24000");
            enter("edVstupniCena");
            after = d->scheduleLines();
            press(d, "btUlozit");
        });
        test::press_key(browse.grid(), Qt::Key_Return);
        browse.pages()->setCurrentIndex(3);
        test::on_modal_named(QStringLiteral("TForm54"), [&](QWidget* w) {
            type_into(w, "Edit1", "10000");
            type_into(w, "Edit5", "20");
            test::press_key(w->findChild<QLineEdit*>("Edit5"), Qt::Key_Return);
            tax_shown = w->findChild<QLabel*>("lbRocniDanovyOdpis")->text();
            press(w, "btUlozit");
        });
        test::press_key(browse.grid(), Qt::Key_Return);
        test::press_key(browse.grid(), Qt::Key_Escape);
    });
    const auto rows = firm.db().query("SELECT * FROM Zvi_pol WHERE Inv_cislo = 1002").all();
    browse.openBrowse(rows, QStringLiteral("bez omezení"));
    ASSERT_EQ(shown.size(), 13);
    EXPECT_EQ(shown[12], "Roční suma účetních odpisů " + format_grouped(9000).rightJustified(15));
    EXPECT_EQ(findings_before, QStringList{"Nezadali jste účetní skupinu."});
    EXPECT_FALSE(save_enabled);
    EXPECT_TRUE(findings_after.isEmpty()) << findings_after.join('|').toStdString();
    ASSERT_EQ(after.size(), 13);
    EXPECT_EQ(after[0], "      leden 2026: " + format_grouped(500).rightJustified(14));  // 24000 x 25 % / 12
    EXPECT_EQ(tax_shown, format_grouped(2000));
    const store::Record cow = firm.db().query("SELECT * FROM Zvi_pol WHERE Inv_cislo = 1002").all().value(0);
    EXPECT_EQ(cow.number("kcs_0"), 24000);
    EXPECT_EQ(cow.number("odpis_12"), 500);
    EXPECT_EQ(cow.number("Ucetni_skupina"), 1);
    EXPECT_EQ(cow.number("Rocni_danovy_odpis"), 2000);
    EXPECT_EQ(browse.pageLines("DAZ").value(1).contains(format_grouped(500)), true);
}
