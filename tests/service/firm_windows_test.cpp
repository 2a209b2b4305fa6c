#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "service/core/tables/definition_tables.h"
#include "service/windows/chart_window.h"
#include "service/windows/new_firm_window.h"
#include "service/windows/statement_window.h"
#include "service/windows/switch_firm_window.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/ui_helpers.h"
#include "support/service_fixture.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::ServiceFixture;
using morvel::test::type_keys;

namespace {

template <typename T> T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST(NewFirmWindow, ListsTheFaultsAndFoundsTheFirm) {
    ServiceFixture f;
    NewFirmWindow window;
    window.show();
    auto* faults = child<TkvMemo>(window, "scChyby");
    auto* save = child<QPushButton>(window, "btUlozit");
    EXPECT_EQ(child<TkvEdit>(window, "scDataRoot")->text(), f.firm.dataRoot());
    EXPECT_TRUE(faults->isVisible());
    EXPECT_EQ(faults->toPlainText().split(u'\n'),
              QStringList({"Název firmy musí být vyplněn.", "Adresa firmy musí být vyplněna.",
                           "IČO firmy musí být vyplněno.", "Složka firmy musí mít alespoň 3 znaky."}));
    EXPECT_FALSE(save->isEnabled());

    child<TkvEdit>(window, "scAdr1")->setText(QStringLiteral("Nová firma a.s."));
    child<TkvEdit>(window, "scAdr3")->setText(QStringLiteral("Tábor 390 01"));
    child<TkvEdit>(window, "scIco")->setText(QStringLiteral("25596641"));
    type_keys(child<TkvEdit>(window, "scDic"), QStringLiteral("cz25596641"));
    child<TkvEdit>(window, "scFirma")->setText(QStringLiteral("AGRO23"));
    EXPECT_EQ(faults->toPlainText(), QStringLiteral("Složka firmy AGRO23 již existuje."));
    child<TkvEdit>(window, "scFirma")->setText(QStringLiteral("  NOVA25"));
    EXPECT_FALSE(faults->isVisible());
    ASSERT_TRUE(save->isEnabled());

    auto box = answer_next_box();
    save->click();
    EXPECT_EQ(box->text, QStringLiteral("Hotovo."));
    EXPECT_FALSE(window.isVisible());
    store::Database db(f.firm.dataRoot() + QStringLiteral("/NOVA25/Ucet"));
    const ledger::FirmSetup setup = ledger::read_firm_setup(db);
    EXPECT_EQ(setup.adr1, QStringLiteral("Nová firma a.s."));
    EXPECT_EQ(setup.dic, QStringLiteral("CZ25596641"));
    EXPECT_EQ(service_session().current_firm(), QStringLiteral("AGRO23"));

    window.show();
    EXPECT_TRUE(child<TkvEdit>(window, "scFirma")->text().isEmpty());
}

TEST(SwitchFirmWindow, ChosenFirmBecomesTheFirmOfEveryModule) {
    ServiceFixture f;
    f.temp.write(QStringLiteral("data/stara24/Ucet/Setup.db"), "x");
    SwitchFirmWindow window;
    window.show();
    auto* firms = child<TkvComboBox>(window, "scFirmy");
    ASSERT_EQ(firms->count(), 2);
    EXPECT_EQ(firms->itemText(0), QStringLiteral("AGRO23"));
    EXPECT_EQ(firms->itemText(1), QStringLiteral("STARA24"));
    EXPECT_EQ(firms->currentText(), QStringLiteral("AGRO23"));  // the firm in use stands chosen, no empty list

    emit firms->activated(1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(service_session().current_firm(), QStringLiteral("stara24"));
    for (const char* key : {"uc", "mz", "ma", "fa", "za", "zv"})
        EXPECT_EQ(read_ini_string(f.ini, QStringLiteral("Firma"), key, QString()), QStringLiteral("stara24"));
}

TEST(SwitchFirmWindow, EscLeavesTheDroppedListFirstAndThenTheWindowWithTheFirmKept) {
    ServiceFixture f;
    f.temp.write(QStringLiteral("data/stara24/Ucet/Setup.db"), "x");
    const QString before = read_ini_string(f.ini, QStringLiteral("Firma"), QStringLiteral("uc"), QString());
    SwitchFirmWindow window;
    test::show_active(&window);
    auto* firms = child<TkvComboBox>(window, "scFirmy");
    firms->showPopup();
    ASSERT_TRUE(test::wait_until([firms] { return firms->view()->isVisible(); }));
    QTest::keyClick(firms->view(), Qt::Key_Escape);
    test::wait_until([firms] { return !firms->view()->isVisible(); });
    EXPECT_FALSE(firms->view()->isVisible());
    EXPECT_TRUE(window.isVisible()) << "Esc in the list closed the window";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(service_session().current_firm(), QStringLiteral("AGRO23"));
    EXPECT_EQ(read_ini_string(f.ini, QStringLiteral("Firma"), QStringLiteral("uc"), QString()), before);
}

TEST(ChartWindow, FoundsTheChartAndAsksBeforeReplacingIt) {
    ServiceFixture f;
    ASSERT_TRUE(service_session().cti_konfiguracni_soubor(QStringLiteral("UCET")));
    ChartWindow window;
    window.show();

    auto missing = answer_next_box();
    child<QPushButton>(window, "Button1")->click();
    EXPECT_TRUE(missing->text.startsWith(QStringLiteral("Soubor \"uc_VZOR_HOS.DB\"")));
    EXPECT_FALSE(chart_exists(f.firm.ledgerFolder()));

    build_model_charts(f.firm.templatesFolder());
    type_keys(child<TkvEdit>(window, "Edit2"), QStringLiteral("-3"));
    type_keys(child<TkvEdit>(window, "Edit5"), QStringLiteral("7x"));
    auto done = answer_next_box();
    child<QPushButton>(window, "Button1")->click();
    EXPECT_EQ(done->text, QStringLiteral("Účtový rozvrh byl založen."));
    store::Database db(f.firm.ledgerFolder());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE St1 = 3 AND St2 = 7 AND St3 = -1"))
                  .toInt(),
              242);  // the model's 227 and the VAT analytic accounts of 2023's three rates
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Nazev FROM Osnova WHERE Su = 343 AND Au = 121")).toString(),
              QStringLiteral("DPH 21 % pořízení zboží z EU"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su = 343 AND Au = 410")).toInt(), 1);

    auto question = answer_next_box(QMessageBox::No);
    child<QPushButton>(window, "Button3")->click();
    EXPECT_EQ(question->text, QStringLiteral("Účtový rozvrh již existuje. Přepsat?"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 242);
}

TEST(StatementWindow, CreatesTheTableAndKeepsItWhenReplacingIsRefused) {
    ServiceFixture f;
    ASSERT_TRUE(service_session().cti_konfiguracni_soubor(QStringLiteral("UCET")));
    StatementWindow window;
    window.show();
    auto done = answer_next_box();
    child<QPushButton>(window, "Button3")->click();
    EXPECT_EQ(done->text, QStringLiteral("Soubor byl řádně založen."));
    EXPECT_FALSE(window.isVisible());
    store::Database db(f.firm.ledgerFolder());
    db.exec(QStringLiteral("DELETE FROM rovy_h_p WHERE Radek > 1"));

    window.show();
    auto refused = answer_next_box(QMessageBox::No);
    child<QPushButton>(window, "Button3")->click();
    EXPECT_EQ(refused->text, QStringLiteral("Soubor \"ROVY_H_P.DB\" již existuje.\r\n\r\nPřemazat?\r\n"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM rovy_h_p")).toInt(), 2);
}
