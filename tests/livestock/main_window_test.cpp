#include "livestock/main_window/livestock_main_window.h"
#include "livestock/main_window/livestock_menu.h"
#include "livestock_install.h"
#include "shared/ui_helpers.h"
#include "platform/store/database.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QFileInfo>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

QStringList disabled_actions(const LivestockMainWindow& w) {
    QStringList names;
    for (const LivestockMenuAction& def : livestock_menu_actions())
        if (!w.action(def.name)->isEnabled()) names << def.name;
    return names;
}

} // namespace

TEST(LivestockMainWindow, OpensTheFirmOfMorvelIniWithEveryTaskButtonAndItsTables) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), QString::fromUtf8("Zkušební firma s.r.o.  |  2026  |  FARMA26"));
    EXPECT_TRUE(w.session().isOpen());
    EXPECT_FALSE(w.endRequested());
    for (const LivestockMenuAction& def : livestock_menu_actions()) {
        auto* button = w.findChild<QToolButton*>("bt" + def.name.mid(2));
        ASSERT_NE(button, nullptr) << def.name.toStdString();
        EXPECT_EQ(button->text(), def.caption);
    }
    for (const char* table : {"Pohyby", "Kateg", "Staje", "Zvi_hrom", "Zvi_pol", "Predpis", "Dod_odb"})
        EXPECT_TRUE(w.session().database().tableExists(table)) << table;
    EXPECT_EQ(QFileInfo(install.livestockFolder() + "/rid_zvir.idx").size(), 110);
    EXPECT_EQ(w.session().lists.movement_name(99).trimmed(), QString::fromUtf8("převod minus"));
    EXPECT_TRUE(disabled_actions(w).isEmpty());
}

TEST(LivestockMainWindow, WithoutAFirmOnlyTheUnguardedTasksRun) {
    test::LivestockInstall install;
    install.temp.write("Morvel.ini", "[data]\nroot=" + install.firm.dataRoot().toUtf8() + "\n[Firma]\nzv=../FARMA26\n");
    LivestockMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
    w.runAction("acKategorie");
    w.runAction("acSmazatZaznamyVMesici");
    EXPECT_EQ(install.told, QStringList({QString::fromUtf8("Nejdříve vyberte firmu."),
                                         QString::fromUtf8("Nejdříve vyberte firmu.")}));
}

TEST(LivestockMainWindow, RestrictionOfTheUserTheLauncherHandedOver) {
    const QByteArray restriction = "[Omezeni]\nPrihlasen=Jana\nJana=acMzdy#\nJanaZodoziv=acStaje#acKategorie#\n";
    const struct {
        const char* handed;
        QStringList disabled;
    } cases[] = {
        {"Jana", {"acStaje", "acKategorie"}},
        {"jana", {"acStaje", "acKategorie"}},
        // Nobody handed over: Prihlasen left in the ini gives no rights.
        {"", [] {
             QStringList all;
             for (const LivestockMenuAction& def : livestock_menu_actions())
                 if (def.name != "acKonec") all << def.name;
             return all;
         }()},
    };
    for (const auto& c : cases) {
        test::LivestockInstall install(restriction);
        qputenv("MORVEL_PRIHLASEN", c.handed);
        LivestockMainWindow w(install.programPath());
        qunsetenv("MORVEL_PRIHLASEN");
        EXPECT_EQ(disabled_actions(w), c.disabled) << c.handed;
        w.runAction("acStaje");  // a disabled task does not run
        EXPECT_TRUE(install.told.isEmpty());
    }
}

TEST(LivestockMainWindow, RefusalsBeforeMovementEntryAndOpeningBalances) {
    test::LivestockInstall install;
    LivestockMainWindow w(install.programPath());
    QStringList opened;
    const auto note_window = [&] {
        test::on_next_modal([&](QWidget* window) {
            opened << window->objectName();
            window->close();
        });
    };
    const QString not_set = QString::fromUtf8("Nezadali jste údaje v parametrech - nelze zadávat pohyby běžného měsíce.");
    w.session().control.gain_movement = 20;
    w.runAction("acZadavaniPohybuMesice");
    w.session().control.increase_movement = 21;
    note_window();
    w.runAction("acZadavaniPohybuMesice");
    EXPECT_EQ(install.told, QStringList({not_set}));

    install.told.clear();
    store::Database& db = w.session().database();
    db.exec("INSERT INTO Zvi_hrom (Kategorie, mesic_zuctovani) VALUES (101, 0)");
    db.exec("INSERT INTO Zvi_hrom (Kategorie, mesic_zuctovani) VALUES (101, 3)");
    db.exec("INSERT INTO Zvi_pol (Kategorie, mesic_zuctovani_zar) VALUES (101, 0)");
    w.runAction("acEvidenceHromadna");
    // A movement of group records ends the openings of item records too.
    w.runAction("acEvidencePolozkova");
    ASSERT_EQ(install.told.size(), 2);
    for (const QString& told : install.told)
        EXPECT_TRUE(told.startsWith(QString::fromUtf8("Soubor \"ZODOZIV.DB\" již obsahuje položky běžného účtování.")));
    db.exec("DELETE FROM Zvi_hrom WHERE mesic_zuctovani = 3");
    note_window();
    w.runAction("acEvidencePolozkova");
    EXPECT_EQ(opened, QStringList({"TForm13", "TForm9"}));
}

TEST(LivestockMainWindow, MissingLedgerFilesEndTheProgram) {
    test::LivestockInstall install;
    QFile::remove(install.firm.ledgerFolder() + "/Adresy.db");
    LivestockMainWindow w(install.programPath());
    EXPECT_TRUE(w.endRequested());
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told.front().endsWith(QString::fromUtf8("Ve zpracování nelze pokračovat.")));
}
