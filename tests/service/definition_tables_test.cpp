#include "ledger/core/tables/code_list_tables.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_replacement.h"
#include "service/core/statements/cash_flow_definition.h"
#include "service/core/statements/statement_definitions.h"
#include "service/core/tables/definition_tables.h"
#include "service/core/tables/layout_table_def.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::FirmFixture;
using morvel::test::TempFolder;

namespace {

// Every row of a table in Pocitadlo order, Pocitadlo first.
std::vector<QVariantList> rows_of(store::Database& db, const QString& table) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY Pocitadlo").arg(table));
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.columnCount(); ++i)
            row << q.value(i);
        rows.push_back(row);
    }
    return rows;
}

template <typename Row> std::vector<QVariantList> numbered(const std::vector<Row>& rows) {
    std::vector<QVariantList> numbered;
    for (std::size_t i = 0; i < rows.size(); ++i)
        numbered.push_back(QVariantList{qlonglong(i + 1)} + rows[i].values());
    return numbered;
}

// Values compared as text, so that a stored 70 equals a compiled 70 whatever its integer type.
std::vector<QStringList> as_text(const std::vector<QVariantList>& rows) {
    std::vector<QStringList> text;
    for (const QVariantList& row : rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        text.push_back(cells);
    }
    return text;
}

} // namespace

TEST(DefinitionTables, ModelChartsHoldTheModelRows) {
    TempFolder temp;
    const QString templates = temp.mkdir(QStringLiteral("sablony"));
    build_model_charts(templates);
    build_model_charts(templates); // a second run starts again from Pocitadlo 1

    for (ChartKind kind : {ChartKind::Business, ChartKind::Contributory}) {
        EXPECT_TRUE(model_chart_exists(templates, kind));
        const auto rows = read_model_chart(templates, kind);
        EXPECT_EQ(rows.size(), kind == ChartKind::Business ? 227u : 228u);
        EXPECT_EQ(rows, model_chart_accounts(kind));
        store::Database db(templates);
        EXPECT_EQ(
            db.scalar(QStringLiteral("SELECT MAX(Pocitadlo) FROM \"%1\"").arg(model_chart_file_name(kind)))
                .toInt(),
            int(rows.size()));
    }
    const auto business = read_model_chart(templates, ChartKind::Business);
    const auto cash = std::ranges::find(business, 211, &ModelAccount::Su);
    ASSERT_NE(cash, business.end());
    EXPECT_EQ(*cash, (ModelAccount{211, "Pokladna", "AKT", "NE "}));
}

TEST(DefinitionTables, ChartFromModelEqualsTheModelRows) {
    TempFolder temp;
    const FirmFixture firm(temp, QStringLiteral("AGRO23"));
    build_model_charts(firm.templatesFolder());
    const CostCentreSlots centres = Dopln_strediska({"", "3", "", "", "7", ""});
    const VatRateSet rates{21, 12, 0};

    for (ChartKind kind : {ChartKind::Business, ChartKind::Contributory}) {
        ASSERT_TRUE(found_chart_from_model(firm.ledgerFolder(), firm.templatesFolder(), kind, centres, rates));
        store::Database db(firm.ledgerFolder());
        const auto model = read_model_chart(firm.templatesFolder(), kind);
        EXPECT_EQ(as_text(rows_of(db, QStringLiteral("Osnova"))),
                  as_text(numbered(chart_from_model(model, centres, rates))));
        EXPECT_EQ(db.tableDef(QStringLiteral("Osnova")).indexes.size(), 2);
        // Built under another name, the file's table is named as the file for every other program.
        EXPECT_EQ(db.tableDef(QStringLiteral("Osnova")).name, QStringLiteral("Osnova"));
        // The ledger walks the chart in account order through its index.
        store::TableCursor cursor(db, QStringLiteral("Osnova"));
        cursor.setIndex(QStringLiteral("By_Ucet"));
        ASSERT_TRUE(cursor.first());
        EXPECT_EQ(cursor.value(QStringLiteral("Su")).toInt(), model.front().Su);
    }
}

TEST(DefinitionTables, MissingModelLeavesTheChartAlone) {
    TempFolder temp;
    const FirmFixture firm(temp, QStringLiteral("AGRO23"));
    Zaloz_vzorovou_osnovu(firm.templatesFolder(), ChartKind::Contributory);
    ASSERT_TRUE(found_chart_from_model(firm.ledgerFolder(), firm.templatesFolder(), ChartKind::Contributory,
                                       Dopln_strediska({}), {}));

    EXPECT_FALSE(found_chart_from_model(firm.ledgerFolder(), firm.templatesFolder(), ChartKind::Business,
                                        Dopln_strediska({}), {}));
    store::Database db(firm.ledgerFolder());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 228);
}

TEST(DefinitionTables, FailedReplacementLeavesTheOldChart) {
    TempFolder temp;
    const FirmFixture firm(temp, QStringLiteral("AGRO23"));
    build_model_charts(firm.templatesFolder());
    ASSERT_TRUE(found_chart_from_model(firm.ledgerFolder(), firm.templatesFolder(), ChartKind::Business,
                                       Dopln_strediska({}), {}));
    store::Database db(firm.ledgerFolder());
    const auto before = as_text(rows_of(db, QStringLiteral("Osnova")));

    // The last row does not fit its small-integer column: the store refuses it mid-way.
    std::vector<QVariantList> rows;
    for (const ChartAccount& a :
         chart_from_model(model_chart_accounts(ChartKind::Contributory), Dopln_strediska({}), {}))
        rows.push_back(a.values());
    rows.back()[0] = 70000;
    EXPECT_THROW(store::replace_table(db, ledger::chart_table_def(), rows), store::StoreError);

    store::Database reopened(firm.ledgerFolder());
    EXPECT_EQ(as_text(rows_of(reopened, QStringLiteral("Osnova"))), before);
    EXPECT_EQ(reopened.tableNames().filter(QStringLiteral("Osnova"), Qt::CaseInsensitive),
              QStringList({"Osnova"}));
}

TEST(DefinitionTables, StatementTablesAreMadeOneAtATime) {
    TempFolder temp;
    const FirmFixture firm(temp, QStringLiteral("AGRO23"));
    const QString ledger = firm.ledgerFolder();
    create_statement_table(ledger, contributory_statement_file_name());
    store::Database db(ledger);
    db.exec(QStringLiteral("UPDATE rovy_pri SET Parametr = '999' WHERE Pocitadlo = 1"));

    create_statement_table(ledger, business_statement_file_name());
    EXPECT_EQ(as_text(rows_of(db, QStringLiteral("rovy_h_p"))),
              as_text(numbered(business_statement_lines())));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM rovy_pri")).toInt(), 318);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Parametr FROM rovy_pri WHERE Pocitadlo = 1")).toString(),
              "999");

    create_statement_table(ledger, contributory_statement_file_name());
    EXPECT_EQ(as_text(rows_of(db, QStringLiteral("rovy_pri"))),
              as_text(numbered(contributory_statement_lines())));
}

TEST(DefinitionTables, CashFlowTableHoldsTheFortyFiveLines) {
    TempFolder temp;
    const FirmFixture firm(temp, QStringLiteral("AGRO23"));
    create_cash_flow_table(firm.ledgerFolder());
    store::Database db(firm.ledgerFolder());
    const auto rows = rows_of(db, QStringLiteral("Cash_Flo"));
    EXPECT_EQ(as_text(rows), as_text(numbered(cash_flow_lines())));
    ASSERT_EQ(rows.size(), 45u);
    // Line 4: su11 = 70, su12 empty, su14 = 999; empty fields stay empty in the file.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT su11 FROM Cash_Flo WHERE Pocitadlo = 4")).toInt(), 70);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT su12 FROM Cash_Flo WHERE Pocitadlo = 4")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT su14 FROM Cash_Flo WHERE Pocitadlo = 4")).toInt(), 999);
}
