#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/main_window/livestock_main_window.h"
#include "livestock/windows/movement_entry_start_window.h"
#include "livestock/windows/movement_entry_window.h"
#include "livestock_install.h"
#include "shared/ui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Piglets kept as a group by weight (201) in stables 1 and 2, with a purchase, a sale and a move.
struct PigFarm {
    test::LivestockInstall install;
    std::unique_ptr<LivestockMainWindow> window;

    PigFarm() {
        window = std::make_unique<LivestockMainWindow>(install.programPath());
        store::Database& db = session().database();
        for (auto [number, name] : {std::pair{2, "nákup"}, {51, "prodej"}}) {
            MovementType m{0, number, QString::fromUtf8(name), 10, true, true, number == 51 ? 1 : 0};
            save_movement_type(db, m);
        }
        for (auto [number, name, kind] : {std::tuple{200, "Prasata", 0}, {201, "Selata", 1}, {204, "Prasnice", 2}}) {
            Category c;
            c.number = number;
            c.name = QString::fromUtf8(name);
            c.record_kind = kind;
            c.price_unit = kind ? PerKilogram : 0;
            c.permitted_movements = kind == 1 ? QStringLiteral("02,48,51,98,99") : QStringLiteral("02");
            c.permitted_transfers = kind == 1 ? QStringLiteral("204") : QString();
            c.permitted_stables = QStringLiteral("01-02");
            save_category(db, c);
        }
        for (int s : {1, 2}) {
            Stable stable{0, s, QStringLiteral("Stáj %1").arg(s), 0, {}};
            save_stable(db, stable);
        }
        session().lists.load(db);
        session().control.gain_movement = 20;
        session().control.increase_movement = 21;
    }
    LivestockSession& session() { return window->session(); }

    QStringList rows() {
        QStringList out;
        store::Query q = session().database().query(
            "SELECT Pohyb, Staj, Ksp, Kgp, Kcsp, mesic_zuctovani, Doklad FROM Zvi_hrom ORDER BY Pocitadlo");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toDouble())
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toInt())
                       .arg(q.value(6).toInt());
        return out;
    }
};

QWidget* focused() {
    QApplication::processEvents();
    return QApplication::focusWidget();
}

// Types into the focused field and leaves it by Enter, as a clerk does.
void type_and_enter(const char* expected, const QString& text) {
    QWidget* field = focused();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->objectName(), QLatin1String(expected));
    test::type_keys(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void enter_on(const char* expected) {
    QWidget* w = focused();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), QLatin1String(expected));
    QTest::keyClick(w, Qt::Key_Return);
}

QString text_of(QWidget* window, const char* name) { return window->findChild<QLabel*>(name)->text(); }

// The shown part is told by its fields only: no caption names a part's number.
void expect_panel(QWidget* window, const char* page) {
    auto* pages = window->findChild<QStackedWidget*>("pg");
    ASSERT_TRUE(pages && pages->currentWidget());
    EXPECT_EQ(pages->currentWidget()->objectName(), QLatin1String(page));
    for (auto* label : window->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().startsWith(QLatin1String("Panel ")))
            << label->objectName().toStdString();
}

QStringList check_lines(QWidget* window) {
    QStringList lines;
    auto* list = window->findChild<QListWidget*>("ListBox9");
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// Opens the movement entry of March from the start window and hands it to `step`.
void enter_march(PigFarm& farm, const std::function<void(QWidget*)>& step) {
    bool ran = false;
    test::on_next_modal([&](QWidget* start) {
        start->findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("3"));
        test::on_modal_named(QStringLiteral("TForm14"), [&](QWidget* w) {
            test::show_active(w);
            step(w);
            ran = true;
        });
        auto* proceed = start->findChild<QPushButton*>("Button2");
        proceed->setFocus();
        test::press_key(proceed, Qt::Key_Return);
    });
    farm.window->runAction("acZadavaniPohybuMesice");
    ASSERT_TRUE(ran);
}

} // namespace

TEST(LivestockMovementEntryWindow, PurchaseSaleAndMoveByKeyboardFollowTheStock) {
    PigFarm farm;
    enter_march(farm, [&](QWidget* w) {
        EXPECT_EQ(text_of(w, "lbNadpis"), QString::fromUtf8("ZADÁVÁME  POHYBY  -  březen 2026"));
        enter_on("ListBox1");
        ASSERT_EQ(w->findChild<QListWidget*>("ListBox2")->count(), 4);
        enter_on("ListBox2");
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("0"));
        // 48 is written by the program, never offered.
        EXPECT_EQ(w->findChild<QListWidget*>("ListBox3")->count(), 4);
        enter_on("ListBox3");
        expect_panel(w, "p11");
        EXPECT_EQ(check_lines(w).value(0), QString::fromUtf8("Nezadali jste datum."));
        EXPECT_FALSE(w->findChild<QPushButton*>("btZapis")->isVisible());
        // An impossible date is refused and stays as typed, to be corrected.
        {
            auto box = test::answer_next_box(QMessageBox::Ok);
            type_and_enter("Edit1", "31.2.2026");
            test::wait_until([&] { return box->seen; }, 2000);
            EXPECT_EQ(box->text, QString::fromUtf8("„Datum“: Hodnota 31.2.2026 není platné datum"));
            EXPECT_EQ(w->findChild<QLineEdit*>("Edit1")->text(), QStringLiteral("31.2.2026"));
            EXPECT_TRUE(check_lines(w).contains(QString::fromUtf8("Datum 31.2.2026 není platné.")));
            w->findChild<QLineEdit*>("Edit1")->clear();
        }
        type_and_enter("Edit1", "12.3.2026");
        type_and_enter("Edit2", "5");
        type_and_enter("Edit3", "10");
        type_and_enter("Edit4", "240");
        type_and_enter("Edit5", "40");
        EXPECT_EQ(text_of(w, "Label13"), QString::fromUtf8("9 600,00"));
        EXPECT_TRUE(check_lines(w).isEmpty());
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.rows(), QStringList({"2|1|10|240|9600|3|5"}));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("10"));
        EXPECT_EQ(text_of(w, "lbPrumCena"), QString::fromUtf8("40,00  Kč"));
        // Pieces, kilograms and price go; date and document stay for the next movement.
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit3")->text(), QString());
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit2")->text(), QStringLiteral("5"));
        EXPECT_EQ(focused()->objectName(), QLatin1String("Edit1"));

        // The sale offers the average price; a date of February is kept only when the user says so.
        auto* movements = w->findChild<QListWidget*>("ListBox3");
        movements->setFocus();
        QTest::keyClick(movements, Qt::Key_Down);
        enter_on("ListBox3");
        type_and_enter("Edit1", "28.2.2026");
        QTest::keyClick(focused(), Qt::Key_Return);
        type_and_enter("Edit3", "4");
        type_and_enter("Edit4", "100");
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit5")->text(), QStringLiteral("40"));
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.install.asked.value(0),
                  QString::fromUtf8("Měsíc u data neodpovídá účtovanému měsíci.\nChcete zadané datum ponechat?"));
        EXPECT_EQ(farm.rows().size(), 1);
        EXPECT_EQ(focused()->objectName(), QLatin1String("Edit1"));
        farm.install.answer = true;
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.rows().value(1), QStringLiteral("51|1|-4|-100|-4000|3|5"));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("6"));

        // The move of the rest writes both sides; the only other stable is chosen at once.
        movements->setFocus();
        QTest::keyClick(movements, Qt::Key_Down);
        enter_on("ListBox3");
        expect_panel(w, "p14");
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit31")->text(), QStringLiteral("28.2.2026"));
        EXPECT_EQ(w->findChild<QComboBox*>("ComboBox3")->currentText(), QStringLiteral("02 - Stáj 2"));
        type_and_enter("Edit31", "20.3.2026");
        QTest::keyClick(focused(), Qt::Key_Return);
        type_and_enter("Edit33", "6");
        type_and_enter("Edit34", "150");
        type_and_enter("Edit35", "40");
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.rows().mid(2), QStringList({"98|1|-6|-140|-5600|3|5", "48|2|6|150|5600|3|5"}));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("0"));
        const StockLine moved = qobject_cast<MovementEntryWindow*>(w)->writer()->stock().stock(201, 2);
        EXPECT_EQ(moved.pieces, 6);
        EXPECT_DOUBLE_EQ(moved.kg, 150);
        QTest::keyClick(focused(), Qt::Key_Escape);
    });
}

// The check list empties as the last field is typed and the write button takes its turn: the
// fields, the list's place and the buttons stay where they were.
TEST(LivestockMovementEntryWindow, KeepsItsLayoutWhileTheCheckListEmpties) {
    PigFarm farm;
    enter_march(farm, [&](QWidget* w) {
        enter_on("ListBox1");
        enter_on("ListBox2");
        enter_on("ListBox3");
        expect_panel(w, "p11");
        // Every panel's page counts in the window's least height: with room for a title bar, a task
        // bar and larger letters, its buttons stay on a 1024-px screen.
        EXPECT_LE(w->minimumSizeHint().height(), 1024 - 100);
        EXPECT_LE(w->height(), 1024 - 100);
        const auto place = [w](const char* name) {
            QApplication::processEvents();
            auto* widget = w->findChild<QWidget*>(name);
            return QRect(widget->mapTo(w, QPoint(0, 0)), widget->size());
        };
        const QRect fields = place("pg"), back = place("btZpet"), price = place("Edit5");
        ASSERT_FALSE(check_lines(w).isEmpty());
        type_and_enter("Edit1", "12.3.2026");
        type_and_enter("Edit2", "5");
        type_and_enter("Edit3", "10");
        type_and_enter("Edit4", "240");
        EXPECT_FALSE(check_lines(w).isEmpty());
        EXPECT_EQ(place("pg"), fields);
        type_and_enter("Edit5", "40");
        ASSERT_TRUE(check_lines(w).isEmpty());
        EXPECT_TRUE(w->findChild<QPushButton*>("btZapis")->isVisible());
        EXPECT_EQ(place("pg"), fields);
        EXPECT_EQ(place("Edit5"), price);
        EXPECT_EQ(place("btZpet"), back);
        farm.install.answer = true;
        QTest::keyClick(focused(), Qt::Key_Escape);
    });
}

TEST(LivestockMovementEntryWindow, TransferIntoItemRecordsTakesTheMemoNumbers) {
    PigFarm farm;
    StockList stock;
    stock.merge(201, 1, 10, 200, 8000, 0);
    MovementEntryWindow window(farm.session());
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        test::show_active(w);
        enter_on("ListBox1");
        enter_on("ListBox2");
        auto* movements = w->findChild<QListWidget*>("ListBox3");
        movements->setCurrentRow(movements->count() - 1);
        enter_on("ListBox3");
        expect_panel(w, "p13");
        // The only category it may go to is chosen at once.
        EXPECT_EQ(w->findChild<QComboBox*>("ComboBox1")->currentText(), QStringLiteral("204 - Prasnice"));
        type_and_enter("Edit21", "25.3.2026");
        type_and_enter("Edit22", "9");
        type_and_enter("Edit23", "3");
        auto* memo = w->findChild<QPlainTextEdit*>("Memo1");
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2\n3"));
        type_and_enter("Edit24", "100");
        type_and_enter("Edit25", "10");
        EXPECT_EQ(text_of(w, "Label44"), QString::fromUtf8("1 000,00"));
        // Two numbers for three pieces: refused until the series is completed.
        memo->setPlainText(QStringLiteral("1001\n1002"));
        EXPECT_TRUE(check_lines(w).contains(QString::fromUtf8("Inventárních čísel je méně než kusů (2 z 3).")));
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_TRUE(farm.rows().isEmpty());
        memo->setPlainText(QStringLiteral("1001\n0\n0"));
        memo->moveCursor(QTextCursor::Start);
        w->findChild<QPushButton*>("btDoplnit")->click();
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("1001\n1002\n1003"));
        EXPECT_TRUE(check_lines(w).isEmpty());
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.rows(), QStringList({"99|1|-3|-100|-1000|3|9"}));
        store::Query q = farm.session().database().query("SELECT Inv_cislo, kg_0, koruny_0 FROM Zvi_pol ORDER BY Inv_cislo");
        QStringList animals;
        while (q.next())
            animals << QStringLiteral("%1|%2|%3").arg(q.value(0).toLongLong()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble());
        EXPECT_EQ(animals, QStringList({"1001|33|333.33", "1002|33|333.33", "1003|34|333.34"}));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("7"));
        EXPECT_TRUE(memo->toPlainText().isEmpty());
        QTest::keyClick(focused(), Qt::Key_Escape);
        ran = true;
    });
    window.openWindow(3, stock, {});
    ASSERT_TRUE(ran);
}

namespace {

// Calves kept one by one by the piece (101, central register) in stables 1 and 2: births at the
// rearing price, weight gains at the gain price, sales and moves.
struct CalfFarm : PigFarm {
    CalfFarm() {
        store::Database& db = session().database();
        for (auto [number, name, offer] : {std::tuple{1, "narození", 2}, {20, "přírůstek", 3}}) {
            MovementType m{0, number, QString::fromUtf8(name), 10, true, true, offer};
            save_movement_type(db, m);
        }
        Category c;
        c.number = 101;
        c.name = QStringLiteral("Telata");
        c.record_kind = ItemRecords;
        c.price_unit = PerPiece;
        c.in_register = true;
        c.permitted_movements = QStringLiteral("01,20,51,98");
        c.permitted_stables = QStringLiteral("01-02");
        c.rearing_price = 3500;
        c.gain_price = 42;
        save_category(db, c);
        Category header;
        header.number = 100;
        header.name = QStringLiteral("Skot");
        save_category(db, header);
        session().lists.load(db);
    }

    QStringList animals() {
        QStringList out;
        store::Query q = session().database().query(
            "SELECT Inv_cislo, Staj, koruny_0, kg_3, Koruny_3, Pohyb_vyr, odkud, kam FROM Zvi_pol ORDER BY Pocitadlo");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(q.value(0).toLongLong())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).toInt())
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toInt())
                       .arg(q.value(6).toLongLong())
                       .arg(q.value(7).toLongLong());
        return out;
    }
};

// Types into whatever has the focus, key by key: a grid opens its cell editor on the first key.
void type_in_focus(const QString& text) {
    for (QChar c : text) test::type_keys(focused(), QString(c));
}

void choose_movement(QWidget* w, int row) {
    auto* movements = w->findChild<QListWidget*>("ListBox3");
    movements->setFocus();
    movements->setCurrentRow(row);
    enter_on("ListBox3");
    focused();  // the panel takes the focus once the events are through
}

} // namespace

TEST(LivestockMovementEntryWindow, CalvesAreBornGainWeightAreSoldAndMovedByKeyboard) {
    CalfFarm farm;
    MovementEntryWindow window(farm.session());
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        test::show_active(w);
        enter_on("ListBox1");  // 100 - Skot
        enter_on("ListBox2");  // 101 stable 01
        enter_on("ListBox3");  // 01 - narození
        expect_panel(w, "p21");
        type_and_enter("Edit41", "5.3.2026");
        type_and_enter("Edit42", "12");
        type_and_enter("Edit8", "");
        type_and_enter("Edit9", "");
        type_and_enter("Edit43", "narozena");
        type_and_enter("Edit44", "4711001");
        // The grid: number, kg (none by the piece), crowns offered at the rearing price.
        ASSERT_EQ(focused()->objectName(), QLatin1String("StringGrid1"));
        type_in_focus(QStringLiteral("1001"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Return);
        auto* grid = w->findChild<QTableWidget*>("StringGrid1");
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("3500"));
        for (int i = 0; i < 4; ++i) QTest::keyClick(focused(), Qt::Key_Return);
        type_in_focus(QStringLiteral("1002"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Return);
        type_in_focus(QStringLiteral("3600"));
        EXPECT_TRUE(check_lines(w).isEmpty()) << check_lines(w).join('|').toStdString();
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.animals(), QStringList({"1001|1|3500|0|0|0|4711001|0", "1002|1|3600|0|0|0|4711001|0"}));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("2"));
        EXPECT_EQ(grid->item(1, 0)->text(), QString());

        // A gain of 10 kg for both at the gain price offered in the empty price field.
        choose_movement(w, 1);
        expect_panel(w, "p23");
        enter_on("ListBox5");
        enter_on("ListBox5");
        QTest::keyClick(focused(), Qt::Key_Tab);  // to the search field, Enter on it goes on
        enter_on("Edit102");
        type_and_enter("Edit61", "13");
        type_and_enter("Edit62", "10");
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit63")->text(), QStringLiteral("42"));
        EXPECT_EQ(text_of(w, "Label113"), QString::fromUtf8("420,00"));
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.animals(), QStringList({"1001|1|3500|5|210|0|4711001|0", "1002|1|3600|5|210|0|4711001|0"}));
        EXPECT_EQ(w->findChild<QLabel*>("lbKc")->text(), QString::fromUtf8("7 520,00"));

        // The move of 1002: "-" unmarks all, the second line is marked, the only other stable chosen.
        choose_movement(w, 3);
        expect_panel(w, "p27");
        EXPECT_EQ(w->findChild<QComboBox*>("ComboBox7")->currentText(), QStringLiteral("02 - Stáj 2"));
        auto* list = w->findChild<QListWidget*>("ListBox10");
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_TRUE(list->item(1)->text().endsWith(QStringLiteral("ANO")));
        w->findChild<QLineEdit*>("Edit171")->setFocus();
        type_and_enter("Edit171", "20.3.2026");
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.animals().mid(1), QStringList({"1002|1|3600|5|210|98|4711001|0", "1002|2|3810|0|0|0|0|0"}));
        EXPECT_EQ(list->count(), 1);

        // The sale of 1001 names the buyer.
        choose_movement(w, 2);
        expect_panel(w, "p29");
        enter_on("ListBox12");
        w->findChild<QLineEdit*>("Edit195")->setFocus();
        type_and_enter("Edit195", "4711018");
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.animals().value(0), QStringLiteral("1001|1|3500|5|210|51|4711001|4711018"));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("0"));
        EXPECT_EQ(qobject_cast<MovementEntryWindow*>(w)->writer()->stock().stock(101, 2).crowns, 3810);

        // The stock by categories and stables shows the calf in its new stable.
        bool viewed = false;
        test::on_next_modal([&](QWidget* view) {
            auto* lines = view->findChild<QListWidget*>("ListBox1");
            ASSERT_GE(lines->count(), 3);
            EXPECT_TRUE(lines->item(0)->text().startsWith(QStringLiteral("101 - Telata")));
            EXPECT_TRUE(lines->item(0)->text().contains(QStringLiteral("3 810,00"))) << lines->item(0)->text().toStdString();
            viewed = true;
            QTest::keyClick(view, Qt::Key_Escape);
        });
        w->findChild<QPushButton*>("btStavyKatStaje")->click();
        EXPECT_TRUE(viewed);
        QTest::keyClick(w, Qt::Key_Escape);
        ran = true;
    });
    window.openWindow(3, {}, {});
    ASSERT_TRUE(ran);
}

TEST(LivestockMovementEntryWindow, ValueChangeOffersQuantityTimesDailyChange) {
    PigFarm farm;
    store::Database& db = farm.session().database();
    MovementType change{0, 21, QString::fromUtf8("přecenění"), 0, false, false, 0};
    save_movement_type(db, change);
    db.exec("UPDATE Kateg SET povolene_pohyby = '21' WHERE Cislo = 201");
    farm.session().lists.load(db);
    StockList stock;
    stock.merge(201, 1, 10, 200, 8000, 0);
    MovementEntryWindow window(farm.session());
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        test::show_active(w);
        enter_on("ListBox1");
        enter_on("ListBox2");
        enter_on("ListBox3");
        expect_panel(w, "p12");
        type_and_enter("Edit11", "31.3.2026");
        type_and_enter("Edit12", "40");
        EXPECT_EQ(check_lines(w), QStringList{QString::fromUtf8("Zadejte koruny.")});
        auto* quantity = w->findChild<QLineEdit*>("Edit10");
        quantity->setFocus();
        quantity->selectAll();
        test::type_keys(quantity, QStringLiteral("200"));
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit13")->text(), QStringLiteral("170"));
        QTest::keyClick(focused(), Qt::Key_F2);
        EXPECT_EQ(farm.rows(), QStringList({"21|1|0|0|170|3|40"}));
        EXPECT_EQ(text_of(w, "lbKusy"), QStringLiteral("10"));
        EXPECT_EQ(text_of(w, "lbKc"), QString::fromUtf8("8 170,00"));
        EXPECT_EQ(w->findChild<QLineEdit*>("Edit13")->text(), QString());
        QTest::keyClick(w, Qt::Key_Escape);
        ran = true;
    });
    window.openWindow(3, stock, {});
    ASSERT_TRUE(ran);
}

// Of the three lists, each keeping its picked line, only the focused one shows it in the strong colour.
TEST(LivestockMovementEntryWindow, TheFocusedChoiceListShowsItsLine) {
    PigFarm farm;
    enter_march(farm, [&](QWidget* w) {
        enter_on("ListBox1");
        enter_on("ListBox2");
        QApplication::processEvents();
        const auto line_colour = [w](const char* name) {
            auto* list = w->findChild<QListWidget*>(name);
            const QRect line = list->visualItemRect(list->currentItem());
            return list->viewport()->grab().toImage().pixelColor(line.right() - 2, line.center().y());
        };
        // The style shades the highlight a little: near enough is the highlight's colour.
        const auto strong = [highlight = w->palette().color(QPalette::Active, QPalette::Highlight)](const QColor& c) {
            return std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                       std::abs(c.blue() - highlight.blue()) < 24;
        };
        ASSERT_TRUE(w->findChild<QListWidget*>("ListBox3")->hasFocus());
        EXPECT_TRUE(strong(line_colour("ListBox3")));
        EXPECT_FALSE(strong(line_colour("ListBox1")));
        EXPECT_FALSE(strong(line_colour("ListBox2")));
        QTest::keyClick(focused(), Qt::Key_Escape);
    });
}
