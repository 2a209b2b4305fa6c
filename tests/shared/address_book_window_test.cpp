#include "address_book_fixture.h"
#include "platform/store/table_model.h"
#include "shared/widgets/address_book/address_book_window.h"
#include "shared/widgets/address_book/address_detail_window.h"
#include "shared/widgets/address_book/register_window.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/output_groups.h"
#include "support/https_test_server.h"
#include "ui_helpers.h"
#include "support/test_scope.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::AddressBookFixture;

// Runs `act` on the dialog of that object name once it is shown (it runs a modal loop).
// Acts on the window once it is shown and `ready` holds; polling from the window's own event loop
// lets work it has queued for itself run first.
void when_shown(const QString& name, std::function<void(QWidget*)> act,
                std::function<bool(QWidget*)> ready = [](QWidget*) { return true; }) {
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [name, act, ready, poll](int tries) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible() && ready(w)) return act(w);
        if (tries > 0) QTimer::singleShot(10, morvel::test::test_scope(), [poll, tries] { (*poll)(tries - 1); });
    };
    QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(500); });
}

TkvEdit* field(QWidget* detail, const char* name) {
    return detail->findChild<TkvEdit*>(name);
}

void click(QWidget* window, const char* button) {
    window->findChild<QPushButton*>(button)->click();
}

struct BookWindow {
    AddressBookFixture f;
    AddressBookWindow window;

    BookWindow() {
        f.add(1, "Alfa s.r.o.", "Praha", "27074358");
        f.add(2, "Beta a.s.", "Brno");
        f.add(3, "Gama v.o.s.", "Cheb");
        window.open_on(f.db);
        window.resize(900, 500);
        test::show_active(&window);
    }
    store::Record current() const { return current_record(*window.model(), window.grid()); }
    QString current_name() const { return current().text("Radek1"); }
    int rows() const { return window.model()->rowCount(); }
    void set_name_filter(const QString& text) {
        window.findChild<TkvEdit*>("scfNazev")->setText(text);
        click(&window, "btFiltrovat");
    }
};

TEST(AddressBookWindow, AddsEditsAndDeletesAndKeepsTheGridOnTheRow) {
    BookWindow b;
    EXPECT_EQ(b.window.objectName(), "TFAdresy");
    EXPECT_FALSE(b.window.action("acVybrat")->isEnabled());
    b.set_name_filter("alfa");
    ASSERT_EQ(b.rows(), 1);

    // Adding a partner that the filter hides clears the filter and shows the new row.
    QString offered_number;
    when_shown("TFAdresyDet", [&](QWidget* d) {
        offered_number = field(d, "scCislo")->text();
        field(d, "scRadek1")->setText("Delta družstvo");
        click(d, "btUlozit");
    });
    click(&b.window, "btPridat");
    EXPECT_EQ(offered_number, "4");
    EXPECT_EQ(b.rows(), 4);
    EXPECT_EQ(b.current_name(), "Delta družstvo");
    EXPECT_EQ(b.current().integer("Cislo"), 4);
    EXPECT_EQ(b.current().integer("Su_od"), 0);
    EXPECT_TRUE(b.window.findChild<TkvEdit*>("scfNazev")->text().isEmpty());

    // Editing keeps the row current; the short name is filled from the name when blank. The
    // numbers start at 0 and hold one: one left empty is refused, the message naming it.
    b.window.grid()->setCurrentIndex(b.window.model()->index(1, 0));
    QStringList held;
    when_shown("TFAdresyDet", [&](QWidget* d) {
        held = test::held_when_left_empty(d, {"scKodBanky", "scStDo"});
        EXPECT_EQ(field(d, "scRadek1")->text(), "Beta a.s.");
        field(d, "scRadek1")->setText("Beta nová a.s.");
        emit field(d, "scRadek1")->editingFinished();
        field(d, "scSuOd")->setText("311");
        click(d, "btUlozit");
    });
    click(&b.window, "btUpravit");
    EXPECT_EQ(b.window.grid()->currentIndex().row(), 1);
    const QString bank = "scKodBanky: „Kód banky“: Není platné celé číslo";
    const QString centre = "scStDo: „Saldokonto dodavatelů: středisko“: Není platné celé číslo";
    EXPECT_EQ(held, QStringList({bank, bank, centre, centre}));
    EXPECT_EQ(b.current_name(), "Beta nová a.s.");
    EXPECT_EQ(b.current().text("Zkraceny_nazev"), "Beta nová a.s.");
    EXPECT_EQ(b.current().integer("Su_od"), 311);

    // "Smazat" asks first; No keeps the row, Yes deletes it and moves to the row before it.
    auto no = test::answer_next_box(QMessageBox::No);
    click(&b.window, "btSmazat");
    EXPECT_EQ(no->text, "Smazat záznam?");
    EXPECT_EQ(no->default_button, QMessageBox::No);
    EXPECT_EQ(b.rows(), 4);
    test::answer_next_box(QMessageBox::Yes);
    click(&b.window, "btSmazat");
    EXPECT_EQ(b.rows(), 3);
    EXPECT_EQ(b.current_name(), "Alfa s.r.o.");
    // Deleting the first row leaves the new first row current.
    test::answer_next_box(QMessageBox::Yes);
    click(&b.window, "btSmazat");
    EXPECT_EQ(b.rows(), 2);
    EXPECT_EQ(b.window.grid()->currentIndex().row(), 0);
    EXPECT_EQ(b.current_name(), "Gama v.o.s.");
}

TEST(AddressBookWindow, TwoPartnersNeverShareANumber) {
    BookWindow b;
    b.window.grid()->setCurrentIndex(b.window.model()->index(2, 0)); // Gama, number 3
    QStringList messages;
    bool save_enabled = true;
    when_shown("TFAdresyDet", [&](QWidget* d) {
        field(d, "scCislo")->setText("1");
        messages = static_cast<AddressDetailWindow*>(d)->message_lines();
        save_enabled = d->findChild<QPushButton*>("btUlozit")->isEnabled();
        click(d, "btStorno");
    });
    click(&b.window, "btUpravit");
    EXPECT_EQ(messages, QStringList{"Číslo již existuje"});
    EXPECT_FALSE(save_enabled);

    // Another program takes the number while the detail is open: saving refuses it and the
    // detail comes back with what was typed.
    std::shared_ptr<test::AnsweredBox> refused;
    QString typed_again;
    when_shown("TFAdresyDet", [&](QWidget* d) {
        field(d, "scCislo")->setText("9");
        field(d, "scRadek2")->setText("Dodatek");
        store::Database other(b.f.db.folder());
        other.insert(address_table, {{"Cislo", 9}, {"Radek1", "Cizí"}});
        refused = test::answer_next_box();
        when_shown("TFAdresyDet", [&](QWidget* again) {
            typed_again = field(again, "scCislo")->text() + "|" + field(again, "scRadek2")->text();
            messages = static_cast<AddressDetailWindow*>(again)->message_lines();
            click(again, "btStorno");
        });
        click(d, "btUlozit");
    });
    click(&b.window, "btUpravit");
    EXPECT_EQ(refused->text, "Číslo již existuje");
    EXPECT_EQ(typed_again, "9|Dodatek");
    EXPECT_EQ(messages, QStringList{"Číslo již existuje"});
    EXPECT_EQ(b.f.db.scalar("SELECT COUNT(*) FROM Adresy WHERE Cislo = 9").toInt(), 1);
    EXPECT_EQ(b.current_name(), "Gama v.o.s.");
    EXPECT_EQ(b.current().integer("Cislo"), 3);
}

TEST(AddressBookWindow, ChoosingReturnsThePartnerNumberAndExportWritesTheList) {
    BookWindow b;
    b.window.set_choosing(true);
    b.window.grid()->setCurrentIndex(b.window.model()->index(1, 0));
    ASSERT_TRUE(b.window.action("acVybrat")->isEnabled());
    click(&b.window, "btVybrat");
    EXPECT_EQ(b.window.result(), CodeListWindow::Chosen);
    EXPECT_EQ(b.window.chosen_number(), 2);
    // Enter in the list picks as well (it edits only when the book is not opened to pick).
    b.window.setResult(QDialog::Rejected);
    b.window.grid()->setCurrentIndex(b.window.model()->index(0, 0));
    QTest::keyClick(b.window.grid(), Qt::Key_Return);
    EXPECT_EQ(b.window.result(), CodeListWindow::Chosen);
    EXPECT_EQ(b.window.chosen_number(), 1);

    QString offered;
    set_save_file_chooser([&](QWidget*, const QString& path) { return offered = path; });
    auto done = test::answer_next_box();
    b.window.export_list();
    set_save_file_chooser({});
    EXPECT_EQ(offered, b.f.temp.file("data/adresar_export.csv"));
    EXPECT_EQ(done->text, "Export Adresáře proběhl v pořádku.");
    const QStringList lines = QString::fromLatin1(b.f.temp.read("data/adresar_export.csv")).split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QString::fromLatin1("\xC8\xEDslo;N\xE1zev firmy;"))); // windows-1250
    EXPECT_TRUE(lines[1].startsWith("1;\"Alfa s.r.o.\";"));
}

// Opened to pick (F12 of an entry), the book has the focus in the name filter: Down walks the list
// from there and Enter picks the partner.
TEST(AddressBookWindow, DownInTheFilterWalksTheListAndEnterPicks) {
    BookWindow b;
    b.window.set_choosing(true);
    auto* name = b.window.findChild<TkvEdit*>("scfNazev");
    ASSERT_EQ(b.window.focusWidget(), name);
    b.window.grid()->setCurrentIndex(b.window.model()->index(0, 0));
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(b.window.focusWidget(), b.window.grid());
    EXPECT_EQ(b.current_name(), "Beta a.s.");
    QTest::keyClick(b.window.grid(), Qt::Key_Down);
    QTest::keyClick(b.window.grid(), Qt::Key_Return);
    EXPECT_EQ(b.window.result(), CodeListWindow::Chosen);
    EXPECT_EQ(b.window.chosen_number(), 3);
}

TEST(AddressBookWindow, RegisterLookupFillsTheDetail) {
    test::HttpsTestServer server(test::HttpsTestServer::Mode::Replies);
    ASSERT_TRUE(server.ready());
    const QString path = "ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/";
    server.put_reply(
        path + "45274215", "200 OK",
        R"({"ico":"45274215","obchodniJmeno":"Zemědělské družstvo Lhota","dic":"CZ45274215",)"
        R"("sidlo":{"nazevObce":"Lhota","nazevCastiObce":"Dolní Lhota","cisloDomovni":27,"psc":53401}})");
    server.put_reply(path + "12345679", "404 Not Found", R"({"kod":"NENALEZENO"})");
    BookWindow b;
    b.f.write_ini(
        QString("[ARES]\nsluzba=%1\nca_soubor=%2\n").arg(server.base_url(), server.ca_file()).toUtf8());

    const auto looked_up = [](QWidget* w) { return static_cast<RegisterWindow*>(w)->looked_up(); };
    struct Seen {
        bool ares_enabled_for_invalid = true;
        QString message, name_box;
        AddressEntry entry;
    } seen;
    when_shown("TFAdresyDet", [&](QWidget* w) {
        auto* d = static_cast<AddressDetailWindow*>(w);
        field(d, "scIco")->setText("45274216");
        seen.ares_enabled_for_invalid = d->findChild<QPushButton*>("btAres")->isEnabled();
        field(d, "scIco")->setText("45274215");
        field(d, "scRadek1")->setText("Starý název");
        when_shown("TFAres", [&](QWidget* ares) {
            auto* r = static_cast<RegisterWindow*>(ares);
            seen.name_box = r->findChild<QCheckBox*>("cbNazev")->text();
            click(ares, "btPrenest");
        }, looked_up);
        click(d, "btAres");
        seen.entry = d->entry();
        // An IČO the register does not know: the window says so and nothing changes.
        field(d, "scIco")->setText("12345679");
        when_shown("TFAres", [&](QWidget* ares) {
            auto* r = static_cast<RegisterWindow*>(ares);
            seen.message = r->message()->text();
            r->findChild<QCheckBox*>("cbNazev")->setChecked(true);
            click(ares, "btPrenest");
        }, looked_up);
        click(d, "btAres");
        EXPECT_EQ(field(d, "scRadek1")->text(), "Zemědělské družstvo Lhota");
        click(d, "btStorno");
    });
    click(&b.window, "btPridat");
    EXPECT_FALSE(seen.ares_enabled_for_invalid);
    EXPECT_EQ(seen.name_box, "Zemědělské družstvo Lhota");
    EXPECT_EQ(seen.entry.radek1, "Zemědělské družstvo Lhota");
    EXPECT_EQ(seen.entry.radek2, "");
    EXPECT_EQ(seen.entry.radek3, "Dolní Lhota 27");
    EXPECT_EQ(seen.entry.radek4, "Lhota, Dolní Lhota");
    EXPECT_EQ(seen.entry.psc, "534 01");
    EXPECT_EQ(seen.entry.dic, "CZ45274215");
    EXPECT_EQ(seen.message, "Subjekt s IČO 12345679 registr ARES nezná.");
    EXPECT_EQ(b.rows(), 3); // cancelled: nothing written
}

TEST(AddressBookWindow, PrintsAreOfferedInTheirGroup) {
    BookWindow b;
    QStringList titles;
    QString embedded;
    when_shown("TFSkupiny", [&](QWidget* w) {
        auto* group = static_cast<OutputGroupWindow*>(w);
        for (int i = 0; i < group->list()->count(); ++i) {
            group->choose_row(i);
            titles << group->list()->item(i)->text();
            embedded += (group->embedded() ? group->embedded()->objectName() : QString("-")) + " ";
        }
        group->reject();
    });
    click(&b.window, "btNahled");
    EXPECT_EQ(titles.size(), 6);
    EXPECT_EQ(embedded, "TForm139 TForm179 TFSest001 TFSest002 TFSest003 TFNeplatnaIco ");
}

} // namespace
} // namespace morvel
