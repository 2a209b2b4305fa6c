#include "books_fixture.h"

#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/outputs/account_movement_book.h"
#include "platform/report/dataset.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct AccountMovementOld : ::testing::Test, test::BooksFixture {
    // The printed lines: the label column, or the row's document, with the debit and credit.
    QStringList lines(const AccountMovementRequest& r) {
        const std::optional<PreparedBook> book = account_movement_book(db(), read_firm_setup(db()), r);
        if (!book) return {"nic"};
        auto data = book->sources.dataset(book_lines_dataset);
        QStringList out;
        const auto text = [&](const char* f) { return data->value(data->field_index(QString::fromLatin1(f))).toString(); };
        for (bool more = data->first(); more; more = data->next()) {
            QString line = text("popis").isEmpty() ? QStringLiteral("doklad ") + text("doklad") : text("popis");
            if (!text("md").isEmpty()) line += QStringLiteral(" | ") + text("md") + QStringLiteral(" | ") + text("dal");
            out << line;
        }
        return out;
    }
    static AccountMovementRequest request(const char* su, const char* au, const char* from, const char* to) {
        AccountMovementRequest r;
        r.year = 2026;
        r.su = QString::fromLatin1(su);
        r.au = QString::fromLatin1(au);
        r.month_from = QString::fromLatin1(from);
        r.month_to = QString::fromLatin1(to);
        return r;
    }
};

} // namespace

TEST_F(AccountMovementOld, MonthByMonthWithOpeningTurnoversAndBalances) {
    EXPECT_EQ(lines(request("211", "", "1", "3")),
              (QStringList{"211 / 0 : Pokladna", "leden 2026", "Stav k 1.1.2026 | 1 000,00 | 0,00",
                           "doklad 10 | ...     | 200,00", "Obraty za měsíc leden 2026 : | 0,00 | 200,00",
                           "Zůstatek k 31.1.2026 : | 800,00 | 0,00", "únor 2026", "Stav k 1.2.2026 | 800,00 | 0,00",
                           "doklad 20 | 300,10 | ...    ", "Obraty za měsíc únor 2026 : | 300,10 | 0,00",
                           "Zůstatek k 28.2.2026 : | 1 100,10 | 0,00", "březen 2026", "Stav k 1.3.2026 | 1 100,10 | 0,00",
                           "doklad 31 | 100,00 | ...    ", "Obraty za měsíc březen 2026 : | 100,00 | 0,00",
                           "Zůstatek k 31.3.2026 : | 1 200,10 | 0,00", "211 / 1 : Pokladna valutová", "březen 2026",
                           "Stav k 1.3.2026 | 0,00 | 0,00", "doklad 30 | 50,00 | ...    ",
                           "Obraty za měsíc březen 2026 : | 50,00 | 0,00", "Zůstatek k 31.3.2026 : | 50,00 | 0,00",
                           "<<<  konec tisku  >>>"}));
    EXPECT_EQ(lines(request("211", "1", "4", "4")), QStringList{"nic"});
    EXPECT_THROW(lines(request("", "", "", "")), ActionError);
}

TEST_F(AccountMovementOld, CentresApartAndMonthZero) {
    AccountMovementRequest r = request("602", "0", "", "");
    r.each_centre = true;
    const QStringList each = lines(r);
    EXPECT_EQ(each.filter(QStringLiteral("středisk")), (QStringList{"středisko  01", "konec  střediska  01",
                                                                     "středisko  02", "konec  střediska  02"}));
    // PAS: the credit balance on the credit side; the second centre starts from its own opening.
    EXPECT_TRUE(each.contains(QStringLiteral("Zůstatek k 31.3.2026 : | 0,00 | 50,00")));
    const QStringList zero = lines(request("211", "0", "0", "0"));
    EXPECT_EQ(zero.mid(1, 2), (QStringList{"??? 2026", "Stav k 1.0.2026 | 0,00 | 0,00"}));
    EXPECT_TRUE(zero.contains(QStringLiteral("Zůstatek k 0.0.2026 : | 1 000,00 | 0,00")));
}

TEST_F(AccountMovementOld, BalanceSidesQuickFilterAndMonthlyTurnovers) {
    const DebitCredit credit{100, 250};
    EXPECT_EQ(movement_balance("AKT", credit).md, -150);
    EXPECT_EQ(movement_balance("PAS", credit).dal, 150);
    EXPECT_EQ(movement_balance("ZUS", credit).dal, 150);
    EXPECT_EQ(movement_balance("", DebitCredit{300, 100}).md, 200);
    for (const auto& [box, su, passes] : {std::tuple{"5", 599, true}, {"5", 600, false}, {"50", 509, true},
                                          {"50", 510, false}, {"501", 501, true}, {"501", 502, false}, {"", 7, true}})
        EXPECT_EQ(su_passes_quick_filter(QString::fromLatin1(box), su), passes) << box << " " << su;
    const QStringList t = monthly_turnover_lines(db(), 2026, 211, 0);
    ASSERT_EQ(t.size(), 2 + 12 + 4);
    EXPECT_EQ(t[0], QStringLiteral("stav k 1.1.2026:") + QString(24, ' ') + QStringLiteral("        1 000,00"));
    EXPECT_EQ(t[2], QStringLiteral("01/2026:            ...           200,00          800,00"));
    EXPECT_EQ(t.last(), QString(56, '-'));
}
