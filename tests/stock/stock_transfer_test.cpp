#include "shared/core/action_error.h"
#include "stock/core/transfer/stock_transfer.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

TransferRequest request(qint64 source, double quantity, const QString& nomenclature = QStringLiteral("B")) {
    TransferRequest r;
    r.sourceId = source;
    r.store = 2;
    r.group = 5;
    r.nomenclature = nomenclature;
    r.quantity = quantity;
    r.date = DateValue::fromYmd(2026, 3, 12);
    r.document = 12345678;
    r.text = QStringLiteral("Přesun");
    r.month = 3;
    return r;
}

QList<QVariantList> movements(store::Database& db) {
    QList<QVariantList> out;
    store::Query q = db.query(QStringLiteral(
        "SELECT pohyb, sklad, mnozstvi, celkem_Kc, cena, stav_mno, stav_Kc, doklad FROM Pohyby ORDER BY Pocitadlo"));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 8; ++i) row << q.value(i).toDouble();
        out << row;
    }
    return out;
}

} // namespace

TEST(StockTransfer, MovesThePricedValueIntoANewCardWithBothMovements) {
    test::StockFolder f;
    const StockCard source = f.card(QStringLiteral("A"), 10, 333.33, 33.33);
    const TransferOutcome out = write_transfer(f.db, request(source.id, 3));
    EXPECT_DOUBLE_EQ(out.source.quantity, 7);
    EXPECT_DOUBLE_EQ(out.source.value, 233.34);
    EXPECT_DOUBLE_EQ(out.source.stockPrice, 33.33);
    EXPECT_EQ(out.source.lastIssueCode, 99);
    EXPECT_EQ(out.target.store, 2);
    EXPECT_DOUBLE_EQ(out.target.quantity, 3);
    EXPECT_DOUBLE_EQ(out.target.value, 99.99);
    EXPECT_DOUBLE_EQ(out.target.stockPrice, 33.33);
    EXPECT_EQ(out.target.lastReceiptCode, 49);
    EXPECT_EQ(out.target.name, source.name);
    EXPECT_EQ(movements(f.db), (QList<QVariantList>{{99, 1, -3, -99.99, 33.33, 7, 233.34, 12345678},
                                                    {49, 2, 3, 99.99, 33.33, 3, 99.99, 12345678}}));
}

TEST(StockTransfer, WholeQuantityTakesTheWholeValueIntoAnExistingCard) {
    test::StockFolder f;
    const StockCard source = f.card(QStringLiteral("A"), 3, 100, 33.33);
    StockCard target = f.card(QStringLiteral("B"), 1, 50, 50);
    target.store = 2;
    update_card(f.db, target);
    const TransferOutcome out = write_transfer(f.db, request(source.id, 3.0005));
    EXPECT_EQ(out.target.id, target.id);
    EXPECT_DOUBLE_EQ(out.source.value, 0);
    EXPECT_DOUBLE_EQ(out.target.value, 150);
    EXPECT_DOUBLE_EQ(out.target.stockPrice, to_cents(150 / out.target.quantity));
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM cenik")).toInt(), 2);
}

TEST(StockTransfer, RollsBackBothCardsAndMovementsWhenTheSecondWriteFails) {
    test::StockFolder f;
    const StockCard source = f.card(QStringLiteral("A"), 10, 100, 10);
    // The receipt, the last write, fails as a full disk would.
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(f.db.tableFile(movements_table)).constData(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file, "CREATE TRIGGER fail_receipt BEFORE INSERT ON Pohyby WHEN NEW.pohyb = 49 "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(file);
    EXPECT_THROW(write_transfer(f.db, request(source.id, 4)), std::exception);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toInt(), 0);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM cenik")).toInt(), 1);
    EXPECT_DOUBLE_EQ(read_card(f.db, source.id)->quantity, 10);
}

TEST(StockTransfer, StopsWhenTheSourceCardIsGoneInsteadOfTakingAnother) {
    test::StockFolder f;
    const StockCard other = f.card(QStringLiteral("X"), 5, 50, 10);
    EXPECT_THROW(write_transfer(f.db, request(other.id + 100, 1)), ActionError);
    EXPECT_DOUBLE_EQ(read_card(f.db, other.id)->quantity, 5);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toInt(), 0);
}

TEST(StockTransfer, CheckListsEveryFault) {
    test::StockFolder f;
    StockCard source;
    source.store = 1;
    source.group = 5;
    source.nomenclature = QStringLiteral("A");
    TransferForm form{"1", "5", "A  ", "", "123456789", "13", "49", "99"};
    EXPECT_EQ(transfer_faults(form, source, f.control),
              (QStringList{"Nové hodnoty jsou shodné s hodnotami původními.", "Není zadané množství.",
                           "Číslo dokladu může mít nejvýše 8 číslic.", "Chybně zadaný měsíc zúčtování.",
                           "Pohyb pro \"převod mínus\" není výdej.", "Pohyb pro \"převod plus\" není příjem."}));
    form = TransferForm{"", "", "", "-", "0", "", "0", ""};
    EXPECT_EQ(transfer_faults(form, source, f.control),
              (QStringList{"Není zadaný sklad.", "Není zadaná materiálová skupina.", "Není zadaná nomenklatura.",
                           "Není zadané množství.", "Není zadané číslo dokladu.", "Není zadaný měsíc zúčtování.",
                           "Není zadaný pohyb pro \"převod mínus\".", "Není zadaný pohyb pro \"převod plus\"."}));
    // Codes past 99 would stop the month's posting for good: "nenalezen zúčtovací kód".
    form = TransferForm{"2", "100", "A", "1", "1", "3", "150", "-4"};
    EXPECT_EQ(transfer_faults(form, source, f.control),
              (QStringList{"Číslo materiálové skupiny musí být 0 až 99.", "Číslo druhu pohybu musí být 0 až 99.",
                           "Číslo druhu pohybu musí být 0 až 99."}));
    form = TransferForm{"2", "5", "A", "1,5", "12345678", "3", "99", "49"};
    EXPECT_TRUE(transfer_faults(form, source, f.control).isEmpty());
}
