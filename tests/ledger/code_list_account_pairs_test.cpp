#include "code_list_support.h"
#include "ledger/core/code_lists/account_pair_lines.h"
#include "ledger/windows/code_lists/account_pairs_window.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/windows/ledger_windows.h"
#include "shared/widgets/program_frame.h"
#include "shared/ui_helpers.h"

#include <QLineEdit>
#include <QPushButton>

#include <QAction>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

void add_pair(store::Database& db, int number, double amount, QList<int> sides, const QString& text) {
    static const char* const columns[8] = {"Su_MD", "Au_MD", "St_MD", "Vykon_MD",
                                           "Su_D",  "Au_D",  "St_D",  "Vykon_D"};
    QVariantHash row{{"Podvojnost", number}, {"Kcs", amount}, {"Text", text}};
    for (int i = 0; i < 8; ++i)
        row.insert(QLatin1String(columns[i]), sides.value(i));
    db.insert(QStringLiteral("Souvztaz"), row);
}

} // namespace

TEST(CodeListAccountPairs, TemplateRowsFillTheEntryGrid) {
    test::CodeListFirm f;
    store::Database& db = f.db();
    add_pair(db, 5, 1500.5, {501, 100, 2, 0, 321, 1, 0, 0}, QStringLiteral("nákup materiálu"));
    add_pair(db, 7, 99, {211, 0, 0, 0, 602, 0, 0, 0}, QStringLiteral("jiná"));
    add_pair(db, 5, 0.0005, {343, 21, 0, 0, 321, 1, 0, 0}, QStringLiteral("DPH"));
    add_pair(db, 5, -20, {0, 0, 0, 0, 0, 0, 0, 3}, QString());

    const std::vector<AccountPairLine> lines = account_pair_lines(db, 5);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              (AccountPairLine{"1500,5", "501", "100", "2", "", "321", "1", "", "", "nákup materiálu"}));
    EXPECT_EQ(lines[1][0], QString()); // |amount| <= 0.001 leaves the amount empty
    EXPECT_EQ(lines[1][9], QStringLiteral("DPH"));
    EXPECT_EQ(lines[2], (AccountPairLine{"-20", "", "", "", "", "", "", "", "3", ""}));
    EXPECT_TRUE(account_pair_lines(db, 6).empty());

    PostingGrid grid;
    for (int line = 1; line <= 5; ++line)
        grid.at(line, col_text) = QStringLiteral("před %1").arg(line);
    grid.at(1, col_invoice) = QStringLiteral("2026001");
    fill_posting_grid(grid, lines);
    EXPECT_EQ(grid.at(1, col_amount), QStringLiteral("1500,5"));
    EXPECT_EQ(grid.at(1, col_dal_su), QStringLiteral("321"));
    EXPECT_EQ(grid.at(3, col_dal_output), QStringLiteral("3"));
    EXPECT_EQ(grid.at(3, col_text), QString());
    EXPECT_EQ(grid.at(1, col_invoice), QStringLiteral("2026001")); // beyond column 10 stays
    EXPECT_EQ(grid.at(4, col_text), QStringLiteral("před 4"));     // lines below stay
}

TEST(CodeListAccountPairs, AtMostTwentyLinesAreTaken) {
    test::CodeListFirm f;
    for (int i = 1; i <= 25; ++i)
        add_pair(f.db(), 9, i, {501, i}, QStringLiteral("ř. %1").arg(i));
    const auto lines = account_pair_lines(f.db(), 9);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front()[2], QStringLiteral("1"));
    EXPECT_EQ(lines.back()[2], QStringLiteral("20"));
}

TEST(CodeListAccountPairs, PickHandsBackTheChosenTemplate) {
    test::CodeListFirm f;
    add_pair(f.db(), 3, 10, {211}, QStringLiteral("a"));
    add_pair(f.db(), 8, 10, {221}, QStringLiteral("b"));
    QWidget owner;
    test::when_modal(QStringLiteral("TForm110"), [](QWidget* w) {
        auto* list = static_cast<AccountPairsWindow*>(w);
        EXPECT_TRUE(list->action(QStringLiteral("acVybrat"))->isVisible());
        list->grid()->setCurrentIndex(list->model()->index(1, 0));
        list->action(QStringLiteral("acVybrat"))->trigger();
    });
    EXPECT_EQ(pick_account_pair_template(&owner, f.session), QStringLiteral("8"));

    test::when_modal(QStringLiteral("TForm110"), [](QWidget* w) {
        EXPECT_FALSE(static_cast<AccountPairsWindow*>(w)->action(QStringLiteral("acVybrat"))->isVisible());
        static_cast<AccountPairsWindow*>(w)->action(QStringLiteral("acZpet"))->trigger();
    });
    open_account_pairs(&owner, f.session);

    test::when_modal(QStringLiteral("TForm110"), [](QWidget* w) {
        static_cast<AccountPairsWindow*>(w)->action(QStringLiteral("acZpet"))->trigger();
    });
    EXPECT_EQ(pick_account_pair_template(&owner, f.session), QString()); // left without a choice
}

TEST(CodeListAccountPairs, DetailTakesDigitsOnlyAndTheAmountItsMinusFirst) {
    test::CodeListFirm f;
    const QLocale before;
    apply_czech_formats();  // the decimal comma, as the program runs
    AccountPairsWindow w(f.session);
    w.show();
    test::when_modal(QStringLiteral("TForm111"), [](QWidget* d) {
        const auto typed = [d](const char* field, const QString& keys) {
            auto* edit = d->findChild<QLineEdit*>(QLatin1String(field));
            edit->setFocus();
            test::type_keys(edit, keys);
            return edit->text();
        };
        EXPECT_EQ(typed("scPodvojnost", QStringLiteral("-12")), QStringLiteral("12"));
        EXPECT_EQ(typed("scSuMD", QStringLiteral("5-01")), QStringLiteral("501"));
        EXPECT_EQ(typed("scKcs", QStringLiteral("-15-,255")), QStringLiteral("-15,25"));
        d->findChild<QPushButton*>("btUlozit")->click();
    });
    w.action(QStringLiteral("acPridat"))->trigger();
    const store::Record row = w.current_row();
    EXPECT_EQ(row.integer("Podvojnost"), 12);
    EXPECT_DOUBLE_EQ(row.number("Kcs"), -15.25);
    EXPECT_TRUE(row.isNull("Au_MD")); // blank stays blank

    // A foreign-currency ledger folder refuses the print.
    f.session.foreignCurrency = true;
    auto refused = test::answer_next_box();
    w.action(QStringLiteral("acTisk"))->trigger();
    EXPECT_EQ(refused->text, QStringLiteral("V adresáři pro cizí měnu je tato volba nepřístupná."));
    QLocale::setDefault(before);
}
