#include "shared/core/action_error.h"
#include "stock/core/cards/card_checks.h"
#include "stock/core/cards/card_list.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/control/parameter_form.h"
#include "stock/core/movements/entry_lookups.h"
#include "stock/core/movements/movement_correction.h"
#include "stock_fixture.h"

#include "platform/store/table_cursor.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

QStringList listed(store::Database& db, const CardListFilter& filter) {
    const CardListQuery q = card_list_query(filter);
    store::TableCursor cursor(db, cards_table);
    cursor.setIndex(q.index);
    if (!q.condition.isEmpty()) cursor.setFilter(q.condition, q.params);
    QStringList names;
    for (bool more = cursor.first(); more; more = cursor.next()) names << cursor.record().text("Nomenklatura");
    return names;
}

} // namespace

TEST(CardList, FiltersMatchTypedTextAsDataAndDisplayChoices) {
    test::StockFolder f;
    f.card("A10", 1, 10);
    f.card("A1B", 0, 5);
    f.card("BA1", 5, 0);
    f.card("A1%", -1, -10);
    f.card("Q'1", 0, 0);
    CardListFilter filter;
    filter.nomenclature = "a1";
    EXPECT_EQ(listed(f.db, filter), QStringList({"A1%", "A10", "A1B"}));
    filter.nomenclature = "A1%";
    EXPECT_EQ(listed(f.db, filter), QStringList({"A1%"}));
    filter.nomenclature = "Q'";
    EXPECT_EQ(listed(f.db, filter), QStringList({"Q'1"}));
    filter = {};
    filter.name = QString::fromUtf8("položka b");
    EXPECT_EQ(listed(f.db, filter), QStringList({"BA1"}));
    filter = {};
    filter.display = CardDisplay::Zero;
    EXPECT_EQ(listed(f.db, filter), QStringList({"A1B", "BA1", "Q'1"}));
    filter.display = CardDisplay::NonZero;
    EXPECT_EQ(listed(f.db, filter), QStringList({"A1%", "A10", "A1B", "BA1"}));
    filter.display = CardDisplay::Negative;
    EXPECT_EQ(listed(f.db, filter), QStringList({"A1%"}));
}

TEST(CardList, QuantitiesAndLevelsShowInTheirShortForm) {
    EXPECT_EQ(level_value_text(0.001, 2), "...");
    EXPECT_EQ(level_value_text(1217.9, 2), "1 217,90");
    EXPECT_EQ(level_value_text(21, 0), "21");
    EXPECT_FALSE(shows_negative(-0.4));
    EXPECT_FALSE(shows_negative(-0.5));
    EXPECT_TRUE(shows_negative(-0.6));
}

TEST(CardChecks, CardsAreRefusedInTheOrderTheUserReadsThem) {
    test::StockFolder f;
    const StockCard existing = f.card("X1");
    StockCard card;
    card.store = 1;
    card.group = 5;
    card.nomenclature = "x1";
    card.stockPrice = 10;
    CardCheck check{QString::fromUtf8("Materiál"), {}, true, false, {21, 12, 0}};
    EXPECT_EQ(card_fault(f.db, card, check)->message, QString::fromUtf8("Položka už v ceníku existuje."));
    card.nomenclature = "X\"2";
    EXPECT_EQ(card_fault(f.db, card, check)->field, "DBEdit8");
    card.nomenclature = "X2";
    card.vatPercent = 10;
    EXPECT_TRUE(card_fault(f.db, card, check)->message.endsWith(QString::fromUtf8("zadat 21% nebo 12%.")));
    card.vatPercent = 12;
    EXPECT_FALSE(card_fault(f.db, card, check));
    card.stockPrice = 0;
    EXPECT_EQ(card_fault(f.db, card, check)->field, "DBEdit6");
    check.zeroPriceAllowed = true;
    EXPECT_FALSE(card_fault(f.db, card, check));
    // An unchanged card is never its own duplicate.
    StockCard same = existing;
    same.stockPrice = 1;
    EXPECT_FALSE(card_fault(f.db, same, {QString::fromUtf8("Materiál"), identity_of(existing), false, false, {}}));
    card.group = 100;
    EXPECT_EQ(card_fault(f.db, card, check)->message, group_range_message());
}

TEST(StockCodeLists, CodesAboveNinetyNineAndBlankNamesAreRefused) {
    test::StockFolder f;
    MaterialGroup group{0, 100, "Velká", 21, 0, 0, 0};
    EXPECT_THROW(save_group(f.db, group), ActionError);
    group.number = 99;
    save_group(f.db, group);
    EXPECT_EQ(find_group(f.db, 99)->name, QString::fromUtf8("Velká"));
    MovementType type{0, 100, "Výdej"};
    EXPECT_EQ(movement_type_fault(type), movement_type_range_message());
    type.name = "  ";
    type.code = 5;
    EXPECT_EQ(movement_type_fault(type), QString::fromUtf8("Název Druhu pohybu musí být vyplněn."));
    type.name = "Příjem";
    save_movement_type(f.db, type);
    MovementType twin{0, 5, "Druhý"};
    save_movement_type(f.db, twin);  // two rows with one code are allowed
    EXPECT_EQ(find_movement_type(f.db, 5)->name, QString::fromUtf8("Příjem"));
}

TEST(StockParameters, BlankDriveKeepsTheStoredOneAndTheIndicationNumberIsChecked) {
    const StockControlRecord stored = StockControlRecord::defaults("K:/x");
    ParameterForm form = parameter_form(stored);
    form.drive.clear();
    form.issueFrom = "60";
    form.labels[0] = "Traktor s dlouhým jménem";
    form.negativeStock = 0;
    const ParameterSave save = parameters_from_form(form, stored);
    EXPECT_TRUE(save.refusal.isEmpty());
    EXPECT_EQ(save.record.ledger_drive, "K");
    EXPECT_EQ(save.record.issue_from, 60);
    EXPECT_EQ(save.record.indication_labels[0], QString::fromUtf8("Traktor s dlouh"));
    EXPECT_EQ(save.record.negative_stock, 1);
    form.postedIndication = "5";
    EXPECT_EQ(parameters_from_form(form, stored).refusal,
              QString::fromUtf8("Do účetnictví lze přenášet jen pořadové číslo 0 až 4."));
}

TEST(MovementCorrection, DirectionCannotChange) {
    const StockControlRecord control = StockControlRecord::defaults("/");
    EXPECT_TRUE(correction_fault(control, 12, "15").isEmpty());
    EXPECT_EQ(correction_fault(control, 12, "60"), QString::fromUtf8("Z příjmu jste udělali po opravě výdej - nepřípustné."));
    EXPECT_EQ(correction_fault(control, 60, "12"), QString::fromUtf8("Z výdeje jste udělali po opravě příjem - nepřípustné."));
    EXPECT_EQ(correction_fault(control, 60, ""), QString::fromUtf8("Není zadaný druh pohybu."));
}

TEST(MovementCorrection, DocumentRunsOfAMonth) {
    test::StockFolder f;
    const StockCard card = f.card("D");
    EXPECT_EQ(document_runs(f.db, 3), QStringList({"      Žádný doklad", "     nebyl zúčtován."}));
    for (int document : {10, 1, 2, 2, 3, 7, 9}) {
        MovementRequest r = test::StockFolder::receipt(1, 1);
        r.document = document;
        record_movement(f.db, f.control, card.id, r);
    }
    EXPECT_EQ(document_runs(f.db, 3), QStringList({QString::fromUtf8("1 až 3"), "7", QString::fromUtf8("9 až 10")}));
}
