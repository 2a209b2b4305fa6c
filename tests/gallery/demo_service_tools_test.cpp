// The service program's tools on the demonstration firm as a user meets them: the journal is
// corrected, the stock truncated with its cards back where the movements left them, the
// turnovers checked and a postal order file written.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "platform/store/database.h"
#include "service/core/firm/service_session.h"
#include "service/core/journal/month_change.h"
#include "service/core/ledger_files/turnover_checks.h"
#include "service/core/postal/post_office_file.h"
#include "service/core/stock_truncation/movement_truncation.h"
#include "stock/core/tables/stock_tables.h"
#include "support/checkout_paths.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace morvel;
using namespace morvel::service;

TEST(DemoServiceTools, CorrectTruncateCheckAndWriteThePostOfficeFile) {
    test::TempFolder tmp;
    gallery::DemoInstall install{tmp.path(), morvel::test::source_dir() + QStringLiteral("/data")};
    install.service();
    ServiceSession& s = service_session();
    s.select_tab(1);
    store::Database ledger(s.ledger_folder());
    // The last document of a month; the opening balances of month 0 have no month to change.
    const qint64 last = ledger.scalar(QStringLiteral("SELECT MAX(Pocitadlo) FROM Uctovano WHERE Mesic_zuctovani > 0")).toLongLong();
    ASSERT_GT(last, 10);
    const MonthChangeResult moved = run_month_change(ledger, {int(last) - 1, int(last), 12}, s.year());
    EXPECT_EQ(moved.changed, 2);
    EXPECT_EQ(ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 12")).toInt(), 2);
    const UnusedEntries accounts = accounts_without_turnover(ledger);
    EXPECT_FALSE(accounts.entries.isEmpty());  // a full chart, a quarter's journal

    s.select_tab(3);
    store::Database stock(s.module_folder());
    const qint64 movements = stock.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toLongLong();
    ASSERT_GT(movements, 5);
    const qint64 first = stock.scalar(QStringLiteral("SELECT MAX(Pocitadlo) - 4 FROM Pohyby")).toLongLong();
    const TruncationResult truncated = truncate_movements(stock, truncation_request(first, {}, {}, {}));
    ASSERT_EQ(truncated.status, TruncationResult::Status::Done) << truncated.message.toStdString();
    EXPECT_EQ(truncated.removed, 5);
    EXPECT_EQ(stock.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toLongLong(), movements - 5);

    s.select_tab(5);
    store::Database invoicing(s.module_folder());
    const QString batch = open_postal_batch(invoicing, 1);
    PostalOrder order;
    order.addressee = QStringLiteral("Jan Novák");
    order.house = QStringLiteral("12");
    order.municipality = QStringLiteral("Tábor");
    order.postcode = QStringLiteral("39001");
    order.amount = 1250;
    save_postal_order(invoicing, batch, order);
    PostOfficeHeader h;
    h.created = QStringLiteral("05032026");
    h.submitter = QStringLiteral("123");
    h.total = QStringLiteral("1250,00");
    h.postage = QStringLiteral("43,00");
    h.bank = QStringLiteral("0300");
    h.prefix = QStringLiteral("0");
    h.account = QStringLiteral("123456789");
    h.constant = QStringLiteral("0358");
    h.specific = QStringLiteral("1");
    h.variable = post_office_variable_symbol(h.submitter, h.created);
    h.folder = tmp.mkdir(QStringLiteral("posta"));
    EXPECT_TRUE(post_office_faults(h).isEmpty());
    EXPECT_EQ(write_post_office_files(h, postal_orders(invoicing, batch)), 1);
    EXPECT_EQ(tmp.read(QStringLiteral("posta/bp000123.txt")).size(), 2 * 275);
}
