#include "ledger/core/tables/journal_table.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/movements/movement_writer.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/main_window/stock_main_window.h"
#include "stock/windows/kept_window.h"
#include "stock/windows/stock_posting_window.h"
#include "stock/windows/transfer_window.h"
#include "stock_install.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// The stock program on a firm with one card of 10 units at 5 Kč received in January.
struct PostingDesk {
    test::StockInstall install;
    StockMainWindow main{install.programPath()};
    qint64 card = 0;

    PostingDesk() {
        store::Database& db = main.session().database();
        StockCard c;
        c.store = 1;
        c.group = 5;
        c.nomenclature = "H-1";
        c.name = "Hřebíky";
        c.unit = "kg";
        insert_card(db, c);
        MovementRequest opening;
        opening.month = 1;
        opening.code = 10;
        opening.document = 1;
        opening.quantity = 10;
        opening.price = 5;
        record_movement(db, main.session().control, c.id, opening);
        card = c.id;
    }
    store::Database& db() { return main.session().database(); }
};

} // namespace

TEST(StockTransferWindow, TransfersTheCardIntoAnotherStoreFromTheTypedFields) {
    PostingDesk d;
    TransferWindow& w = kept_window<TransferWindow>(d.main, d.main.session());
    bool saveEnabled = true;
    QTimer::singleShot(0, &w, [&] {
        w.field("Edit1")->setText("2");
        w.field("Edit2")->setText("5");
        w.field("Edit3")->setText("H-2");
        w.field("Edit4")->setText("4");
        w.field("Edit5")->setText("123456789");  // nine digits do not fit the posting
        saveEnabled = w.save_action()->isEnabled();
        w.field("Edit5")->setText("77");
        w.field("Edit11")->setText("1");
        w.save_action()->trigger();
    });
    EXPECT_TRUE(w.transfer(d.card));
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(d.db().scalar("SELECT COUNT(*) FROM Pohyby WHERE doklad = 77").toInt(), 2);
    EXPECT_DOUBLE_EQ(d.db().scalar("SELECT Kcs_celkem FROM cenik WHERE sklad = 2").toDouble(), 20);
    EXPECT_DOUBLE_EQ(d.db().scalar("SELECT mnozstvi FROM cenik WHERE sklad = 1").toDouble(), 6);
}

TEST(StockPostingWindow, PostsTheMonthAndListsMissingRules) {
    PostingDesk d;
    StockPostingWindow& w = kept_window<StockPostingWindow>(d.main, d.main.session());
    w.previewAfterRun = false;
    w.month()->setText("1");
    w.document()->setText("900");
    EXPECT_TRUE(w.start()->isEnabled());
    EXPECT_TRUE(w.run().isEmpty());
    EXPECT_EQ(w.messages()->item(w.messages()->count() - 1)->text(), QStringLiteral("NELZE  POKRAČOVAT."));

    PostingRuleGrid rules;
    rules.groups = {5};
    rules.movementTypes = {10};
    rules.cells = {{{5, 0}, "112"}, {{5, 10}, "111"}};
    save_posting_rule_grid(d.db(), rules);
    EXPECT_EQ(w.run().size(), 2);
    store::Database ledger(d.main.session().ledgerFolder);
    EXPECT_DOUBLE_EQ(ledger.scalar("SELECT SUM(Kcs_MD) FROM Uctovano WHERE Su = 112 AND Doklad = 900").toDouble(), 50);
    EXPECT_EQ(d.db().scalar("SELECT polozka_ucetnictvi FROM Pohyby").toInt(), 1);
}
