#include "shared/widgets/program_frame.h"
#include "support/firm_list_keys.h"
#include "stock/main_window/stock_main_window.h"
#include "stock/main_window/stock_menu.h"
#include "stock_install.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

TEST(StockMainWindow, OpensTheFirmOfMorvelIniWithEveryTaskButton) {
    test::StockInstall install;
    StockMainWindow w(install.programPath());
    EXPECT_EQ(w.objectName(), "TForm1");
    EXPECT_EQ(w.firmLabelText(), QString::fromUtf8("Zkušební firma s.r.o.  |  2026  |  FIRMA26"));
    EXPECT_TRUE(w.session().isOpen());
    EXPECT_FALSE(w.endRequested());
    for (const StockMenuAction& def : stock_menu_actions()) {
        auto* button = w.findChild<QToolButton*>("bt" + def.name.mid(2));
        ASSERT_NE(button, nullptr) << def.name.toStdString();
        EXPECT_EQ(button->text(), def.caption);
    }
}

TEST(StockMainWindow, WithoutAFirmTheTasksAnswerChooseAFirm) {
    test::StockInstall install;
    install.temp.write("Morvel.ini", "[data]\nroot=" + install.firm.dataRoot().toUtf8() + "\n");
    StockMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
    w.runAction("acNastaveni");
    w.runAction("acProhlizeniPohybu");
    EXPECT_EQ(install.told, QStringList({QString::fromUtf8("Nejdříve vyberte firmu."),
                                         QString::fromUtf8("Nejdříve vyberte firmu.")}));
}

TEST(StockMainWindow, MissingLedgerFilesEndTheProgram) {
    test::StockInstall install;
    QFile::remove(install.firm.ledgerFolder() + "/Adresy.db");
    StockMainWindow w(install.programPath());
    EXPECT_TRUE(w.endRequested());
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told.front().endsWith(QString::fromUtf8("Ve zpracování nelze pokračovat.")));
}

TEST(StockProgram, RefusesToStartOtherThanFromTheMenu) {
    EXPECT_FALSE(is_started_from_menu({"Zudodo"}));
    EXPECT_TRUE(start_refusal_text(true).contains(QString::fromUtf8("Ostatní ikony vztahující se k Morvelu")));
}

TEST(StockMainWindow, FirmSwitchLeavesNoFirmUntilOneIsChosen) {
    test::StockInstall install;
    const test::FirmFixture other = test::make_ledger_firm(install.temp, "JINA25");
    ledger::LedgerControlRecord::load_or_create(other.ledgerFolder() + "/rid_ucet.idx");
    StockMainWindow w(install.programPath());
    w.findChild<QPushButton*>("btZmenit")->click();
    auto* list = w.findChild<QComboBox*>("cbFirmy");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "FIRMA26");
    w.runAction("acDruhyPohybu");
    EXPECT_EQ(install.told, QStringList{QString::fromUtf8("Nejdříve vyberte firmu.")});

    emit list->activated(list->findText("JINA25"));
    EXPECT_EQ(w.session().year, 2025);
    EXPECT_TRUE(w.session().isOpen());
    EXPECT_TRUE(QFileInfo::exists(other.moduleFolder("Zudodo") + "/rid_zas.idx"));
    EXPECT_TRUE(install.temp.read("Morvel.ini").contains("za=JINA25"));
}

TEST(StockMainWindow, EscInTheFirmListLeavesTheListNotTheProgram) {
    test::StockInstall install;
    StockMainWindow w(install.programPath());
    test::expect_esc_leaves_firm_list(w);
}
