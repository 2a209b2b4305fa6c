#include "platform/store/database.h"
#include "service/core/maintenance/reindexing.h"
#include "service/core/maintenance/work_file_cleanup.h"
#include "shared/core/table_queries.h"
#include "service/windows/maintenance/reindex_window.h"
#include "service/windows/maintenance/work_file_cleanup_window.h"
#include "shared/ui_helpers.h"
#include "support/service_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::ServiceFixture;
using morvel::test::TempFolder;

TEST(WorkFileRule, TellsRunTablesFromData) {
    const struct {
        const char* name;
        bool work;
    } cases[] = {
        {"U123456.DB", true},  {"KA12345.PX", true},   {"UHA123.X02", true},  {"u123.db", true},
        {"OP123.db-journal", true}, {"UHA123456.DB", false}, {"KA12.DB", false},  {"SL000123.DB", false},
        {"ABCD123.DB", false}, {"U123456", false},     {".", false},          {"..", false},
        {"Uctovano.db", false}, {"Hrube03.db", false}, {"1234.db", false},    {"U12A4.db", false},
        {"Kniha1.db", false},  {"A1.db", false},       {"ABC1234.DB", true},  {"Č123.db", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_run_work_file(QString::fromUtf8(c.name)), c.work) << c.name;
    EXPECT_TRUE(is_program_work_file(QStringLiteral("_QSQ0001.DB")));
    EXPECT_TRUE(is_program_work_file(QStringLiteral("deleted.txt")));
    EXPECT_FALSE(is_program_work_file(QStringLiteral("QSQ0001.DB")));
}

TEST(WorkFileRule, ResultTextCountsInCzech) {
    EXPECT_EQ(cleanup_result_text(0), QStringLiteral("Nebyl  nalezen  žádný  soubor k  výmazu."));
    EXPECT_EQ(cleanup_result_text(1), QStringLiteral("Byl  vymazán  1  soubor."));
    EXPECT_EQ(cleanup_result_text(4), QStringLiteral("Byly  vymazány  4  soubory."));
    EXPECT_EQ(cleanup_result_text(5), QStringLiteral("Bylo  vymazáno  5  souborů."));
}

TEST(WorkFileCleanupWindow, DeletesWorkFilesOfFirmsAndProgramFoldersOnly) {
    ServiceFixture f;
    const QString firm = QStringLiteral("data/AGRO23/");
    f.temp.write(firm + "Ucet/KA12345.DB", "x");
    f.temp.write(firm + "Ucet/KA12345.PX", "x");
    f.temp.write(firm + "Ucet/OP7.db", "x");  // the ledger's own work name
    f.temp.write(firm + "Vuradur/SL000001.DB", "x");
    f.temp.write(firm + "Mzdy/Hrube03.db", "x");
    // Only the old firm record: not a firm the cleanup visits.
    f.temp.write("data/stara24/Firma/Setup.db", "x");
    f.temp.write("data/stara24/Ucet/U1234.db", "x");
    f.temp.write("Firma/_QSQ0001.DB", "x");
    f.temp.write("Vorn/DELETED.TXT", "x");
    f.temp.write("Vorn/QSQ0001.DB", "x");

    WorkFileCleanupWindow window;
    window.show();
    auto* list = window.findChild<QListWidget*>("ListBox1");
    auto* result = window.findChild<QLabel*>("Label3");
    auto* erase = window.findChild<QPushButton*>("btSmazat");
    EXPECT_FALSE(result->isVisible());
    erase->click();

    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    const QString ledger = f.firm.ledgerFolder();
    EXPECT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Mažu:  " + ledger + "/KA12345.DB"));
    EXPECT_TRUE(lines.contains("Mažu:  " + ledger + "/OP7.db"));
    EXPECT_TRUE(lines.contains("Mažu:  " + f.temp.file("Vorn/DELETED.TXT")));
    EXPECT_EQ(result->text(), QStringLiteral("Bylo  vymazáno  5  souborů."));
    EXPECT_TRUE(result->isVisible());
    EXPECT_FALSE(erase->isEnabled());
    EXPECT_FALSE(QFile::exists(ledger + "/KA12345.PX"));
    for (const char* kept : {"data/AGRO23/Vuradur/SL000001.DB", "data/AGRO23/Mzdy/Hrube03.db",
                             "data/stara24/Ucet/U1234.db", "Vorn/QSQ0001.DB"})
        EXPECT_TRUE(QFile::exists(f.temp.file(kept))) << kept;

    window.hide();
    window.show();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(erase->isEnabled());
    erase->click();
    EXPECT_EQ(result->text(), QStringLiteral("Nebyl  nalezen  žádný  soubor k  výmazu."));
}

TEST(WorkFileCleanupWindow, KeepsAUsersTablesAndAsksBeforeFilesThatAreNoTables) {
    ServiceFixture f;
    const QString firm = QStringLiteral("data/AGRO23/");
    f.temp.write(firm + "Ucet/KA12.DB", "x");            // the rule's own example of a kept table
    f.temp.write(firm + "Ucet/KA123456.DB", "x");        // a costing work table
    f.temp.write(firm + "Vuradur/bp000123.txt", "x");    // the post office's files
    f.temp.write(firm + "Vuradur/PR000123.txt", "x");
    f.temp.write(firm + "Ucet/DPH2025.xml", "x");        // a filing saved in the module folder
    WorkFileCleanupWindow window;
    window.show();
    auto* list = window.findChild<QListWidget*>("ListBox1");

    // No (the default) keeps them.
    auto question = answer_next_box();
    window.findChild<QPushButton*>("btSmazat")->click();
    ASSERT_TRUE(question->seen);
    EXPECT_EQ(question->default_button, QMessageBox::No);
    for (const char* name : {"bp000123.txt", "PR000123.txt", "DPH2025.xml"}) EXPECT_TRUE(question->text.contains(name)) << name;
    EXPECT_FALSE(question->text.contains("KA123456"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Mažu:  " + f.firm.ledgerFolder() + "/KA123456.DB");
    for (const char* kept : {"Ucet/KA12.DB", "Vuradur/bp000123.txt", "Vuradur/PR000123.txt", "Ucet/DPH2025.xml"})
        EXPECT_TRUE(QFile::exists(f.temp.file(firm + kept))) << kept;

    // Yes deletes them, listed as the others are.
    window.hide();
    window.show();
    auto agreed = answer_next_box(QMessageBox::Yes);
    window.findChild<QPushButton*>("btSmazat")->click();
    EXPECT_TRUE(agreed->seen);
    EXPECT_EQ(list->count(), 3);
    EXPECT_FALSE(QFile::exists(f.temp.file(firm + "Vuradur/bp000123.txt")));
    EXPECT_TRUE(QFile::exists(f.temp.file(firm + "Ucet/KA12.DB")));
}

namespace {

store::TableDef chart_with(bool counted_key) {
    store::TableBuilder b("Osnova");
    if (counted_key) b.autoInc("Pocitadlo");
    else b.integer("Pocitadlo");
    return b.text("Su", 3).text("Au", 3).text("Nazev", 30).index("By_Ucet", {"Su", "Au", "Pocitadlo"});
}

QStringList index_names(const QString& folder, const QString& table) {
    store::Database db(folder);
    QStringList names;
    for (const store::IndexDef& ix : db.tableDef(table).indexes) names << ix.name;
    return names;
}

} // namespace

TEST(Reindexing, RebuildsListedIndexesAndReportsATableItCannotKey) {
    TempFolder temp;
    const QString firm = temp.mkdir("FIRMA26");
    const QString ledger = temp.mkdir("FIRMA26/Ucet");
    const QString stock = temp.mkdir("FIRMA26/Zudodo");
    {
        store::Database db(ledger);
        db.createTable(chart_with(true));
        db.insert("Osnova", {{"Su", "311"}, {"Au", "000"}});
        // A centre table that lost its index.
        db.createTable(store::TableBuilder("Stredisk").autoInc("Pocitadlo").text("Stred", 5).build());
        // A table keyed by a plain number that repeats: its key cannot be built.
        store::Database st(stock);
        st.createTable(store::TableBuilder("Skupiny").integer("Pocitadlo").text("Skupina", 5)
                           .index("By_skupina", {"Skupina", "Pocitadlo"}).build());
        st.insert("Skupiny", {{"Pocitadlo", 1}, {"Skupina", "A"}});
        st.insert("Skupiny", {{"Pocitadlo", 1}, {"Skupina", "B"}});
    }
    QStringList failed;
    reindex_firm(firm, [&](const QString& table) { failed << table; });
    EXPECT_EQ(failed, QStringList{"Skupiny"});
    EXPECT_EQ(index_names(ledger, "Osnova"), QStringList{"By_Ucet"});
    EXPECT_EQ(index_names(ledger, "Stredisk"), QStringList{"By_Stred"});
    // The failed table keeps the index it had: the rebuild rolled back whole.
    EXPECT_EQ(index_names(stock, "Skupiny"), QStringList{"By_skupina"});
    store::Database db(ledger);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Osnova WHERE Su = '311'").toInt(), 1);
    EXPECT_EQ(table_index_failure("Uctovano"), QStringLiteral("vytvoření indexu tabulky Uctovano neproběhlo správně"));
}

TEST(ReindexWindow, StartsOnlyWithAFirmChosenAndSaysDone) {
    ServiceFixture f;
    ReindexWindow window;
    window.show();
    auto* firms = window.findChild<QListWidget*>("scFirmy");
    auto* start = window.findChild<QAction*>("acStart");
    ASSERT_EQ(firms->count(), 1);
    EXPECT_EQ(firms->item(0)->text(), QStringLiteral("AGRO23"));
    EXPECT_FALSE(start->isEnabled());
    firms->setCurrentRow(0);
    ASSERT_TRUE(start->isEnabled());
    auto box = answer_next_box();
    start->trigger();
    EXPECT_EQ(box->text, QStringLiteral("Hotovo."));
    EXPECT_TRUE(start->isEnabled());
}
