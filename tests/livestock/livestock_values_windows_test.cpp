#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/main_window/livestock_main_window.h"
#include "livestock/windows/month_deletion_window.h"
#include "livestock/windows/movement_entry_start_window.h"
#include "livestock/windows/opening_balances_window.h"
#include "livestock_install.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// A farm firm with piglets kept as a group by weight (201), cows with asset values (103, 25 %
// a year, tax group 1 at 20 %) and two stables; the backups go into the firm fixture's folder.
struct Farm {
    test::LivestockInstall install;
    std::unique_ptr<LivestockMainWindow> window;

    Farm() {
        QFile ini(install.temp.file("Morvel.ini"));
        ini.open(QIODevice::Append);
        ini.write("[Backup]\nroot=" + install.firm.backupRoot().toUtf8() + "\n");
        ini.close();
        window = std::make_unique<LivestockMainWindow>(install.programPath());
        store::Database& db = session().database();
        for (auto [number, name, kind, unit] : {std::tuple{100, "Skot", 0, 0}, {103, "Krávy", 3, 1}, {200, "Prasata", 0, 0},
                                                {201, "Selata", 1, 2}}) {
            Category c;
            c.number = number;
            c.name = QString::fromUtf8(name);
            c.record_kind = kind;
            c.price_unit = unit;
            if (kind == ItemRecordsWithAssets) {
                c.accounting_percent = 25;
                c.tax_group = 1;
                c.tax_percent = 20;
            }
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
};

void type_into(QWidget* window, const char* name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    test::type_keys(edit, text);
    test::press_key(edit, Qt::Key_Return);
}

QString label_of(QWidget* window, const char* name) { return window->findChild<QLabel*>(name)->text(); }

} // namespace

TEST(LivestockValuesWindows, ItemOpeningBalancesTypedAnimalByAnimal) {
    Farm farm;
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        auto* window = qobject_cast<ItemOpeningWindow*>(w);
        ASSERT_NE(window, nullptr);
        test::show_active(window);
        QTest::keyClick(window->findChild<QLineEdit*>("edKategorie"), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(farm.install.told.value(0), QString::fromUtf8("Nezadali jste kategorii."));
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit*>("edKategorie"));
        type_into(window, "edKategorie", "103");
        EXPECT_EQ(label_of(window, "lbKategorie"), QString::fromUtf8("Krávy"));
        type_into(window, "edStaj", "1");
        type_into(window, "edKusy", "3");
        type_into(window, "edKc", "12000");
        type_into(window, "edOpravkyUcetni", "0");
        type_into(window, "edOpravkyDanove", "2400");
        type_into(window, "edMesic", "1");
        type_into(window, "edKodex", "5");
        EXPECT_EQ(window->findChild<QLineEdit*>("edKodex")->text(), "005");
        EXPECT_EQ(window->numbers()->toPlainText(), "1005\n2005\n3005");
        // From the second line on the numbers run on from 12005.
        window->numbers()->setPlainText("1005\n12005\n3005");
        QTextCursor second(window->numbers()->document()->findBlockByNumber(1));
        window->numbers()->setTextCursor(second);
        window->findChild<QPushButton*>("btDoplnRadu")->click();
        EXPECT_EQ(window->numbers()->toPlainText(), "1005\n12005\n13005");
        QTest::keyClick(window->findChild<QLineEdit*>("edKodex"), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(window->grid()->model()->rowCount(), 3);
        EXPECT_TRUE(window->findChild<QLineEdit*>("edKategorie")->text().isEmpty());
        test::press_key(window->grid(), Qt::Key_Escape);  // nothing typed: closes without asking
        ran = true;
    });
    farm.window->runAction("acEvidencePolozkova");
    ASSERT_TRUE(ran);
    EXPECT_TRUE(farm.install.asked.isEmpty());
    store::Query q = farm.session().database().query("SELECT Inv_cislo, odpis_1, odpis_12, Rocni_danovy_odpis FROM Zvi_pol");
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble())
                    .arg(q.value(3).toDouble());
    EXPECT_EQ(rows, QStringList({"1005 250 250 2400", "12005 250 250 2400", "13005 250 250 2400"}));
}

TEST(LivestockValuesWindows, GroupOpeningShowsThePriceAndAsksBeforeDroppingTypedValues) {
    Farm farm;
    bool ran = false;
    test::on_next_modal([&](QWidget* window) {
        ASSERT_EQ(window->objectName(), "TForm8");
        type_into(window, "edKategorie", "103");
        type_into(window, "edStaj", "1");
        type_into(window, "edKusy", "10");
        window->findChild<QPushButton*>("btUlozit")->click();
        EXPECT_EQ(farm.install.told.value(0), QString::fromUtf8("Kategorie 103 se sleduje položkově."));
        type_into(window, "edKategorie", "201");
        type_into(window, "edKg", "120");
        type_into(window, "edKc", "5000");
        EXPECT_EQ(label_of(window, "lbCena"), "41,67");
        test::press_key(window->findChild<QLineEdit*>("edKc"), Qt::Key_Escape);  // asked, answered No: stays
        EXPECT_EQ(farm.install.asked.size(), 1);
        ASSERT_TRUE(window->isVisible());
        window->findChild<QPushButton*>("btUlozit")->click();
        test::press_key(window, Qt::Key_Escape);
        ran = true;
    });
    farm.window->runAction("acEvidenceHromadna");
    ASSERT_TRUE(ran);
    EXPECT_EQ(farm.session().database().scalar("SELECT Kcsp FROM Zvi_hrom WHERE Kategorie = 201 AND Kgp = 120").toDouble(),
              5000);
}

TEST(LivestockValuesWindows, EntryMonthIsJudgedAgainstTheLastMonthWithData) {
    Farm farm;
    store::Database& db = farm.session().database();
    db.exec("INSERT INTO Zvi_hrom (Kategorie, Staj, Ksp, Kgp, Kcsp, mesic_zuctovani) VALUES (201, 1, 20, 240, 9600, 3)");
    bool ran = false;
    test::on_next_modal([&](QWidget* w) {
        auto* window = qobject_cast<MovementEntryStartWindow*>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(label_of(window, "lbNaposledy"), QString::fromUtf8("březen 2026"));
        EXPECT_EQ(label_of(window, "lbStav"), QString::fromUtf8("V pořádku"));
        auto* proceed = window->findChild<QPushButton*>("Button2");
        type_into(window, "Edit1", "2");
        EXPECT_EQ(label_of(window, "lbStav"), QString::fromUtf8("Uzavřený měsíc"));
        proceed->click();
        EXPECT_EQ(farm.install.told.value(0),
                  QString::fromUtf8("Můžete  zadávat  data  pouze  pro  období  březen až  prosinec 2026."));
        type_into(window, "Edit1", "13");
        EXPECT_FALSE(proceed->isEnabled());
        type_into(window, "Edit1", "4");
        EXPECT_EQ(label_of(window, "lbStav"), QString::fromUtf8("Nový měsíc"));
        QString entry;
        test::on_modal_named(QStringLiteral("TForm14"), [&](QWidget* w) {
            entry = w->objectName();
            test::press_key(w, Qt::Key_Escape);
        });
        proceed->setFocus();
        test::press_key(proceed, Qt::Key_Return);
        EXPECT_EQ(entry, QStringLiteral("TForm14"));
        EXPECT_EQ(window->entry_month(), 4);
        EXPECT_EQ(window->stock().stock(201, 1).pieces, 20);
        EXPECT_FALSE(window->isVisible());
        ran = true;
    });
    farm.window->runAction("acZadavaniPohybuMesice");
    ASSERT_TRUE(ran);
}

TEST(LivestockValuesWindows, DeletingTheLastMonthBacksUpFirstAndOnlyOnYes) {
    Farm farm;
    store::Database& db = farm.session().database();
    db.exec("INSERT INTO Zvi_hrom (Kategorie, Staj, Ksp, Kgp, Kcsp) VALUES (201, 1, 20, 240, 9600)");
    farm.window->runAction("acSmazatZaznamyVMesici");
    EXPECT_EQ(farm.install.told.value(0),
              QString::fromUtf8("Soubory obsahují pouze počáteční stavy - není co vypouštět."));
    EXPECT_TRUE(farm.install.asked.isEmpty());

    RecordWriter writer(db, farm.session().lists, 2, 2026);
    writer.choose(201, 1);
    writer.write_group_movement({DateValue::fromYmd(2026, 2, 3), 51, 201, 5, 4, 50, 200, 800, "prodej", 1});
    const QDir backups(farm.install.firm.backupRoot());
    for (const bool yes : {false, true}) {
        farm.install.told.clear();
        farm.install.answer = yes;
        bool ran = false;
        test::on_next_modal([&](QWidget* window) {
            EXPECT_EQ(label_of(window, "lbMesic"), QString::fromUtf8("únor 2026"));
            window->findChild<QPushButton*>("btSmazatZaznamy")->click();
            if (window->isVisible()) test::press_key(window, Qt::Key_Escape);
            ran = true;
        });
        farm.window->runAction("acSmazatZaznamyVMesici");
        ASSERT_TRUE(ran);
        EXPECT_EQ(farm.install.asked.last(), QString::fromUtf8("NEVRATNÁ AKCE!!!\nSmazat záznamy pohybů měsíce únor 2026?"));
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Zvi_hrom").toInt(), yes ? 1 : 2);
        EXPECT_EQ(backups.entryList({"*.zip"}, QDir::Files).size(), yes ? 1 : 0);
        EXPECT_EQ(farm.install.told, yes ? QStringList({"Hotovo"}) : QStringList());
    }
}
