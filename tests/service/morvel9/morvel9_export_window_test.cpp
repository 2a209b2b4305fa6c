#include "ledger/core/tables/ledger_tables.h"
#include "platform/firebird/firebird_transaction.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "service/windows/morvel9/morvel9_export_window.h"
#include "shared/ui_helpers.h"
#include "support/firebird_scratch.h"
#include "support/service_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;

namespace {

template <typename T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

struct WindowFixture {
    test::ServiceFixture service;
    test::FirebirdScratch target;
    QString settings = service.temp.file("nastaveni.ini");

    WindowFixture() {
        store::Database ledger(service.firm.ledgerFolder());
        ledger::create_missing_ledger_tables(ledger, 2023, service.firm.templatesFolder());
        ledger.insert("Uctovano", {{"Su", 311}, {"Kcs_MD", 100}, {"Kcs_Dal", 0}, {"Rok_zuctovani", 2023}});
        write_ini_value(settings, "export", "slozka", service.firm.firmFolder());
        write_ini_value(settings, "export", "fb", target.path());
    }
};

} // namespace

TEST(Morvel9ExportWindow, MakesTheMissingDatabaseAndExportsTheTickedTables) {
    WindowFixture f;
    Morvel9ExportWindow window;
    window.show();
    EXPECT_EQ(child<QLineEdit>(window, "scSlozka")->text(), f.service.firm.firmFolder());
    EXPECT_EQ(child<QLabel>(window, "lbRok")->text(), "2023");
    EXPECT_FALSE(child<QProgressBar>(window, "ProgressBar1")->isVisible());
    EXPECT_EQ(window.findChildren<QCheckBox*>().size(), 31);
    EXPECT_FALSE(child<QCheckBox>(window, "scZviHrom")->isEnabled());
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) EXPECT_FALSE(box->isChecked());

    test::press_key(child<QCheckBox>(window, "scUctovano"), Qt::Key_Space);
    ASSERT_TRUE(child<QCheckBox>(window, "scUctovano")->isChecked());
    auto question = test::answer_next_box(QMessageBox::Yes);
    child<QPushButton>(window, "btExport")->click();
    EXPECT_TRUE(question->text.startsWith(QStringLiteral("Databáze %1 neexistuje.").arg(f.target.path())));
    EXPECT_EQ(child<QLabel>(window, "lbTabulka")->text(), "HOTOVO");
    EXPECT_FALSE(child<QProgressBar>(window, "ProgressBar1")->isVisible());
    {
        firebird::Connection db = firebird::Connection::open(f.target.settings());
        firebird::Transaction t = db.begin();
        firebird::Statement count = t.prepare("select count(*), sum(castka_md) from uctovano");
        count.open();
        ASSERT_TRUE(count.next());
        EXPECT_EQ(count.value(0).toInt(), 1);
        EXPECT_DOUBLE_EQ(count.value(1).toDouble(), 100);
    }

    // Esc closes and keeps what was typed; the ticks stay for the next opening.
    child<QLineEdit>(window, "scSlozka")->setText(f.service.firm.firmFolder() + "/");
    EXPECT_EQ(child<QLabel>(window, "lbRok")->text(), "2023");
    test::press_key(child<QLineEdit>(window, "scFb"), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(read_ini_value(f.settings, "export", "slozka", {}), f.service.firm.firmFolder() + "/");
    window.show();
    EXPECT_TRUE(child<QCheckBox>(window, "scUctovano")->isChecked());
    auto refused = test::answer_next_box();
    child<QPushButton>(window, "btExport")->click();
    EXPECT_EQ(refused->text, QStringLiteral("Nepodařilo se získat rok dat"));
}

TEST(Morvel9ExportWindow, ServerDatabaseThatDoesNotAnswerStopsTheRun) {
    WindowFixture f;
    Morvel9ExportWindow window;
    window.show();
    child<QLineEdit>(window, "scServer")->setText("127.0.0.1");
    child<QSpinBox>(window, "scPort")->setValue(test::unused_local_port());
    child<QLineEdit>(window, "scUzivatel")->setText("uctarna");
    child<QLineEdit>(window, "scFb")->setText("/srv/firebird/morvel9.fdb");
    test::press_key(child<QCheckBox>(window, "scUctovano"), Qt::Key_Space);

    auto no_password = test::answer_next_box();
    child<QPushButton>(window, "btExport")->click();
    EXPECT_EQ(no_password->text, QStringLiteral("Zadejte heslo uživatele uctarna k databázi na serveru 127.0.0.1."));

    child<QLineEdit>(window, "scHeslo")->setText("tajne-heslo");
    EXPECT_EQ(child<QLineEdit>(window, "scHeslo")->echoMode(), QLineEdit::Password);
    auto failure = test::answer_next_box();
    child<QPushButton>(window, "btExport")->click();
    EXPECT_TRUE(failure->text.startsWith(QStringLiteral("Nepodařilo se otevřít databázi Morvel9.\n"))) << failure->text.toStdString();
    EXPECT_FALSE(failure->text.contains("tajne-heslo"));
    window.reject();
    const IniDocument ini = IniDocument::load(f.settings);
    EXPECT_EQ(ini.value("export", "server", {}), "127.0.0.1");
    EXPECT_EQ(ini.value("export", "uzivatel", {}), "uctarna");
    EXPECT_FALSE(ini.text().contains("tajne-heslo"));
}
