/*
 * Drives the small-asset windows through their widgets, as a user would, and checks the result in
 * the grids and the database. A dialog is handled by a callback given to on_next_modal before the
 * call that opens it, because that call returns only after the dialog has closed. Values seen
 * inside a dialog are therefore copied into local variables and compared afterwards. AssetsInstall
 * takes part too: told and asked collect the messages and questions, and answer sets the reply to
 * the next question.
 */
#include "assets/core/small_assets/small_asset_list.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/windows/disposal_windows.h"
#include "assets/windows/rooms_window.h"
#include "assets/windows/small_asset_views_window.h"
#include "assets/windows/small_assets_window.h"
#include "assets_install.h"
#include "shared/ui_helpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// The name must be the object name of a line edit inside the window; findChild gives null for any
// other, and type_into uses the result directly.
QLineEdit* edit(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); }

// Selecting the old text first makes the typed keys replace it instead of adding to it, which
// matters for fields that open with a proposed value.
void type_into(QWidget* window, const char* name, const QString& text) {
    QLineEdit* e = edit(window, name);
    e->setFocus();
    e->selectAll();
    test::type_keys(e, text);
}

// Only fills the structure; the line exists in Dhim once the caller passes it to save_small_asset.
SmallAsset stored(const char* number, int pieces, double price, int room = 1) {
    SmallAsset a;
    a.number = number;
    a.name = QStringLiteral("Židle %1").arg(number);
    a.pieces = pieces;
    a.price = price;
    a.room = room;
    return a;
}

} // namespace

// Follows the register from empty to one line. The buttons that need a line are disabled at first,
// and btVyradit becomes enabled once the first line is saved.
TEST(SmallAssetsWindow, AnEmptyRegisterOffersOnlyNewLinesAndANewLineIsTypedIn) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    SmallAssetsWindow w(session);
    w.openList();
    EXPECT_EQ(w.findChild<QLabel*>("lbPocet")->text(), QString::fromUtf8("0 záznamů"));
    for (const char* name : {"btOpravit", "btSmazat", "btVybery", "btVyradit"}) EXPECT_FALSE(w.button(name)->isEnabled()) << name;

    // "Zpět" in a new line adds nothing.
    test::on_next_modal([](QWidget* dialog) { test::press_key(dialog, Qt::Key_Escape); });
    w.addItem();
    EXPECT_EQ(w.rowCount(), 0);

    test::on_next_modal([](QWidget* dialog) {
        auto* save = dialog->findChild<QPushButton*>("btUlozit");
        // Saving is blocked until the entry is complete, and again as soon as the pieces are
        // removed. The total follows the typing: 3 * 250,5 shows as 751,50 before anything is
        // stored.
        EXPECT_FALSE(save->isEnabled());
        type_into(dialog, "edMistnost", "12");
        type_into(dialog, "edCislo", "ab7");
        type_into(dialog, "edNazev", "Stůl");
        type_into(dialog, "edKusy", "3");
        type_into(dialog, "edCena", "250,5");
        EXPECT_EQ(dialog->findChild<QLabel*>("lbCelkem")->text(), "751,50");
        EXPECT_TRUE(save->isEnabled());
        type_into(dialog, "edKusy", "");
        // Typing an empty text need not remove the selected characters, so clear() makes sure that
        // the field is empty.
        edit(dialog, "edKusy")->clear();
        EXPECT_FALSE(save->isEnabled());
        type_into(dialog, "edKusy", "3");
        save->click();
    });
    w.addItem();
    ASSERT_EQ(w.rowCount(), 1);
    // The new line is the current one after the dialog closes, so currentRow() leads to it. Its
    // number typed as ab7 was stored as AB7.
    const SmallAsset added = read_small_asset(session.database(), w.currentRow());
    EXPECT_EQ(added.number, "AB7");
    EXPECT_EQ(added.room, 12);
    EXPECT_DOUBLE_EQ(added.total, 751.5);
    EXPECT_EQ(w.findChild<QLabel*>("lbPocet")->text(), QString::fromUtf8("1 záznamů"));
    EXPECT_TRUE(w.button("btVyradit")->isEnabled());
}

// Too many pieces disable the button, while a missing or wrong month is refused only on the click.
// The dialog stays open after each refusal, so one callback can go through all the attempts.
TEST(SmallAssetsWindow, DisposalRefusesTooManyPiecesAndAMissingMonth) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    const qint64 row = save_small_asset(session.database(), stored("5", 5, 300));
    SmallAssetsWindow w(session);
    w.openList();
    QStringList seen;
    test::on_next_modal([&](QWidget* dialog) {
        auto* dispose = dialog->findChild<QPushButton*>("btVyrad");
        type_into(dialog, "edKusy", "6");
        seen << QString::number(dispose->isEnabled());
        // Of 5 pieces at 300, disposing of 2 takes away 600 and leaves 3 worth 900. The labels
        // show this before the disposal is confirmed.
        type_into(dialog, "edKusy", "2");
        seen << dialog->findChild<QLabel*>("lbVyrazeno")->text() << dialog->findChild<QLabel*>("lbKusyPo")->text()
             << dialog->findChild<QLabel*>("lbCelkemPo")->text();
        dispose->click();  // no month yet
        type_into(dialog, "edMesic", "13");
        dispose->click();
        type_into(dialog, "edMesic", "3");
        dispose->click();
    });
    w.disposeItem();
    EXPECT_EQ(seen, QStringList({"0", QString::fromUtf8("600,00 Kč"), "3", QString::fromUtf8("900,00 Kč")}));
    EXPECT_EQ(install.told, QStringList({QString::fromUtf8("Nezadali jste měsíc vyřazení."),
                                         QString::fromUtf8("Měsíc vyřazení je chybný.")}));
    EXPECT_EQ(read_small_asset(session.database(), row).pieces, 3);
    EXPECT_EQ(session.database().scalar("SELECT Mes_vyr FROM Dhim_vyr").toInt(), 3);

    // The disposals' own list changes only its rows, never the register.
    DisposalsWindow list(session);
    ASSERT_EQ(list.rowCount(), 1);
    // Deleting asks first, so the reply has to be set before the click. Removing the disposal does
    // not give its 2 pieces back, and the register line stays at 3.
    install.answer = true;
    list.findChild<QPushButton*>("btSmazat")->click();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(read_small_asset(session.database(), row).pieces, 3);
}

TEST(SmallAssetViewsWindow, ShowsTheItemsOfTheChosenRoomPersonOrGroup) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    save_code_entry(db, CodeListKind::Rooms, {0, 1, "Kancelář"});
    save_code_entry(db, CodeListKind::Rooms, {0, 2, "Sklad"});
    save_code_entry(db, CodeListKind::Groups, {0, 28, "Nábytek"});
    SmallAsset a = stored("1", 1, 10, 2);
    a.group = 28;
    save_small_asset(db, a);
    SmallAssetViewsWindow w(session);
    EXPECT_EQ(w.itemsGrid()->model()->rowCount(), 0);  // room 1 holds nothing
    // Grid rows count from 0, so row 1 is the second room, number 2, which holds the only item.
    w.codesGrid()->selectRow(1);
    EXPECT_EQ(w.itemsGrid()->model()->rowCount(), 1);
    // Switching to groups shows the item without a further selection: the list of group 28 is
    // filled by choose() itself.
    w.choose(CodeListKind::Groups);
    EXPECT_EQ(w.codesGrid()->model()->rowCount(), 1);
    EXPECT_EQ(w.itemsGrid()->model()->rowCount(), 1);
}

// An empty list proposes number 1. Number 0 is refused with a message and the dialog stays open,
// so the same callback can correct it to 7.
TEST(RoomsWindow, ProposesTheNextNumberAndChecksTheEntry) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    RoomsWindow w(session);
    w.openList();
    for (const char* name : {"acOpravit", "acKopirovat", "acSmazat", "acTisk"}) EXPECT_FALSE(w.action(name)->isEnabled()) << name;
    QString proposed;
    test::on_next_modal([&](QWidget* dialog) {
        proposed = edit(dialog, "edCislo")->text();
        type_into(dialog, "edCislo", "0");
        type_into(dialog, "edNazev", "Kancelář");
        dialog->findChild<QPushButton*>("btUlozit")->click();
        EXPECT_TRUE(dialog->isVisible());
        type_into(dialog, "edCislo", "7");
        dialog->findChild<QPushButton*>("btUlozit")->click();
    });
    w.addRoom();
    EXPECT_EQ(proposed, "1");
    EXPECT_EQ(install.told, QStringList{QString::fromUtf8("Číslo musí být vyplněno.")});
    ASSERT_EQ(w.rowCount(), 1);

    QString copied;
    test::on_next_modal([&](QWidget* dialog) {
        copied = edit(dialog, "edCislo")->text() + " " + edit(dialog, "edNazev")->text();
        dialog->findChild<QPushButton*>("btUlozit")->click();
    });
    // The copy takes over the name but proposes 8, one past the existing 7, so it can be saved
    // without changing anything.
    w.copyRoom();
    EXPECT_EQ(copied, QString::fromUtf8("8 Kancelář"));
    EXPECT_EQ(w.rowCount(), 2);
}

TEST(SmallAssetsWindow, EscAsksBeforeTypedValuesAreDropped) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    SmallAssetsWindow w(session);
    w.openList();
    // The first Escape is answered with no, so the dialog stays with its typed text. The second is
    // answered with yes and drops it, which makes two identical questions and no new line.
    bool stayed = false;
    test::on_next_modal([&](QWidget* dialog) {
        type_into(dialog, "edNazev", "Stůl");
        test::press_key(dialog, Qt::Key_Escape);
        stayed = dialog->isVisible();
        install.answer = true;
        test::press_key(dialog, Qt::Key_Escape);
    });
    w.addItem();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(install.asked, QStringList(2, QString::fromUtf8("Záznam není uložený. Zavřít okno a změny zahodit?")));
    EXPECT_EQ(w.rowCount(), 0);
}
