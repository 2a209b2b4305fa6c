#include "code_list_support.h"
#include "ledger/core/code_lists/cost_centre_derivation.h"
#include "ledger/windows/code_lists/cost_centres_window.h"
#include "ledger/windows/code_lists/outputs_window.h"
#include "platform/store/table_cursor.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/ui_helpers.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

AllowedCentres centres(std::initializer_list<int> listed, int from = -1, int to = -1) {
    AllowedCentres c;
    std::copy(listed.begin(), listed.end(), c.listed.begin());
    c.from = from;
    c.to = to;
    return c;
}

void add_row(store::Database& db, const QString& table, QVariantHash values, const AllowedCentres& c) {
    put_allowed_centres(values, c);
    db.insert(table, values);
}

void add_account(store::Database& db, int su, const AllowedCentres& c) {
    add_row(db, QStringLiteral("Osnova"),
            {{"Su", su}, {"Au", 0}, {"Nazev", QStringLiteral("účet %1").arg(su)}}, c);
}

// Stred -> (Poc_osn, Poc_vyk, Text) in the order of By_Stred.
QList<QVariantList> centre_rows(store::Database& db) {
    QList<QVariantList> rows;
    store::TableCursor c(db, QStringLiteral("Stredisk"));
    c.setIndex(QStringLiteral("By_Stred"));
    for (bool more = c.first(); more; more = c.next())
        rows.append({c.value("Stred"), c.value("Poc_osn"), c.value("Poc_vyk"), c.value("Text")});
    return rows;
}

} // namespace

TEST(CodeListCostCentres, CountsEachAllowedCentreOnce) {
    struct Case {
        const char* what;
        AllowedCentres allowed;
        std::vector<int> counted;
    } cases[] = {
        {"listed and interval overlap", centres({1, 3}, 2, 4), {1, 2, 3, 4}},
        {"new output default", centres({0}), {0}},
        {"empty slots and no interval", centres({}), {}},
        {"listed twice counts twice", centres({7, 7}), {7, 7}},
        {"numbers outside 0-99", centres({120, 5}, 98, 140), {5, 98, 99}},
        {"reversed interval allows nothing", centres({}, 10, 5), {}},
    };
    for (const Case& c : cases) {
        std::array<int, centre_count> counters{};
        count_allowed_centres(c.allowed, counters);
        std::array<int, centre_count> expected{};
        for (int centre : c.counted)
            ++expected[centre];
        EXPECT_EQ(counters, expected) << c.what;
    }
}

TEST(CodeListCostCentres, RebuildKeepsNamesAndFollowsTheChartAndOutputs) {
    test::CodeListFirm f;
    store::Database& db = f.db();
    add_account(db, 501, centres({1, 3}, 2, 4));
    add_account(db, 502, centres({1}));
    add_row(db, QStringLiteral("Vykony"), {{"Vykon", 10}}, centres({0}));
    rebuild_cost_centres(db);
    EXPECT_EQ(centre_rows(db), (QList<QVariantList>{{0, 0, 1, QVariant()},
                                                    {1, 2, 0, QVariant()},
                                                    {2, 1, 0, QVariant()},
                                                    {3, 1, 0, QVariant()},
                                                    {4, 1, 0, QVariant()}}));

    // The first and the last row lose their last use; the rows between keep their names and counts.
    db.exec(QStringLiteral("UPDATE Stredisk SET Text = 'Dílna' WHERE Stred = 3"));
    db.exec(QStringLiteral("DELETE FROM Vykony"));
    db.exec(QStringLiteral("UPDATE Osnova SET Stdo = 3 WHERE Su = 501"));
    rebuild_cost_centres(db);
    EXPECT_EQ(centre_rows(db),
              (QList<QVariantList>{
                  {1, 2, 0, QVariant()}, {2, 1, 0, QVariant()}, {3, 1, 0, QStringLiteral("Dílna")}}));

    // A centre used again comes back without its former name.
    db.exec(QStringLiteral("UPDATE Osnova SET St2 = -1, Stod = -1, Stdo = -1 WHERE Su = 501"));
    rebuild_cost_centres(db);
    EXPECT_EQ(centre_rows(db), (QList<QVariantList>{{1, 2, 0, QVariant()}}));
    add_account(db, 503, centres({3}));
    rebuild_cost_centres(db);
    EXPECT_EQ(centre_rows(db).last(), (QVariantList{3, 1, 0, QVariant()}));
}

TEST(CodeListCostCentres, WindowRebuildsOnShowAndRenamesACentre) {
    test::CodeListFirm f;
    add_account(f.db(), 501, centres({5, 8}));
    CostCentresWindow w(f.session);
    EXPECT_EQ(w.objectName(), QStringLiteral("TForm7"));
    w.show();
    ASSERT_EQ(w.model()->rowCount(), 2);

    w.grid()->setCurrentIndex(w.model()->index(1, 0));
    test::when_modal(QStringLiteral("TFStrDet"), [](QWidget* d) {
        d->findChild<QLineEdit*>("scNazev")->setText(QStringLiteral("Sklad"));
        d->findChild<QPushButton*>("btUlozit")->click();
    });
    w.action(QStringLiteral("acUpravit"))->trigger();
    EXPECT_EQ(current_record(*w.model(), w.grid()).text("Text"), QStringLiteral("Sklad"));
    EXPECT_EQ(current_record(*w.model(), w.grid()).integer("Stred"), 8);

    // Adding and deleting only tell how centres come and go.
    auto added = test::answer_next_box();
    w.action(QStringLiteral("acPridat"))->trigger();
    EXPECT_TRUE(added->text.startsWith(QStringLiteral("Středisko se přidá automaticky")));
    auto deleted = test::answer_next_box();
    w.action(QStringLiteral("acSmazat"))->trigger();
    EXPECT_TRUE(deleted->text.startsWith(QStringLiteral("Středisko se smaže automaticky")));
    EXPECT_EQ(w.model()->rowCount(), 2);

    w.hide();
    w.show();
    EXPECT_EQ(w.model()->rowCount(), 2);
    EXPECT_EQ(w.cursor().recordAt(1).text("Text"), QStringLiteral("Sklad"));
}
