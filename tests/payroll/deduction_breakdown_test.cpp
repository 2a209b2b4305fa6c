/*
 * Follows fixed deductions from the table Fixni to the printed breakdown of a bank payment order.
 * Seeded items and chosen columns go through deduction_breakdown, its rows go into the report's
 * data sources, and the dataset is flattened to text lines so that order, sums and blank rows can
 * be compared in one step. This is done twice on the same seed, paid directly and through the
 * collecting account, which changes a recipient but not the total.
 */
#include "payroll_install.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payments/deduction_breakdown.h"
#include "payroll/core/prints/deduction_breakdown_print.h"
#include "platform/store/database.h"
#include "support/test_scope.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

void seed_deductions(store::Database& db) {
    db.exec(QStringLiteral("DELETE FROM Fixni"));
    const auto item = [&](int employee, int column, int kcs, const char* account, int bank, const char* vs) {
        db.insert(QStringLiteral("Fixni"), {{"Cislo_pracovnika", employee}, {"Sloupec", column}, {"Kcs", kcs},
                                            {"Ucet", account}, {"Kod_banky", bank}, {"Variabilni", vs}, {"Konstantni", 558}});
    };
    item(9, 40, 300, "19-123", 800, "77");    // one creditor of two employees
    item(3, 40, 200, "19-123", 800, "77");
    item(5, 40, 150, "4444", 100, "1");      // a creditor of one employee, who has no card
    item(6, 40, 900, "NE", 0, "");           // not paid through the bank
    item(3, 41, 120, "555", 100, "9");       // a column spread by the savings bank
    item(12, 40, 80, "19-123", 800, "77");   // outside the range
    db.insert(QStringLiteral("Os_karty"), {{"Cislo", 3}, {"Prijmeni", "Malá"}, {"Jmeno", "Eva"}});
    db.insert(QStringLiteral("Os_karty"), {{"Cislo", 9}, {"Prijmeni", "Dvořák"}, {"Jmeno", "Petr"}});
}

std::vector<PaymentOrderItem> chosen_columns() {
    using K = PaymentOrderItem::Kind;
    // The social item has column 0 and adds nothing to the rows or to the restriction text, which
    // names 40 and 41.
    return {{K::Social, 0, {}, {}, true},
            {K::Deduction, 40, QStringLiteral("spoření"), {}, true},
            {K::Deduction, 41, QStringLiteral("stavební *DIS*"), {}, true}};
}

QStringList dataset_lines(const report::DataSources& sources) {
    QStringList lines;
    const auto rows = sources.dataset(QStringLiteral("radky"));
    for (bool more = rows->first(); more; more = rows->next()) {
        QStringList cells;
        // A sum row fills just the first of the six cells and a blank row none, hence five bare
        // separators in the expected lines.
        for (int i : {0, 1, 2, 4, 5, 7}) cells << rows->value(i).toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

TEST(DeductionBreakdown, GroupsTheDeductionsByRecipientWithASumOnlyWhereSeveralPay) {
    test::PayrollInstall install;
    store::Database db(install.firm.payrollFolder());
    seed_deductions(db);
    GatheringContext context;
    context.month = 1;
    context.last_employee = 10;
    context.collecting_account = QStringLiteral("4455");
    context.savings_organisation = QStringLiteral("123");

    for (const bool through_collecting : {false, true}) {
        const QList<BreakdownRow> rows = deduction_breakdown(db, context, chosen_columns(), through_collecting);
        const report::DataSources sources = deduction_breakdown_sources(
            rows, {breakdown_title(QStringLiteral("150226")), breakdown_restriction(context, chosen_columns()), "ČS"},
            ledger::FirmSetup{}, 2026, QDateTime::currentDateTime());
        // By recipient key (bank code, then account); employees of one recipient as read.
        const QString blank = QStringLiteral("|||||");
        // Bank 800 and constant symbol 558 come out padded to four digits, and 200 + 300 = 500 is
        // the sum row; a recipient with one payer gets a blank row in its place.
        const QStringList shared{"200|Malá  Eva|3|19-123|0800|0558", "300|Dvořák  Petr|9|19-123|0800|0558", "500|||||"};
        // Account 4444 precedes 555, so accounts compare as text. Through the collecting account,
        // column 41 moves to 4455 at bank 0800 and thus behind 19-123.
        const QStringList expected =
            through_collecting
                ? QStringList{"150|jméno nenalezeno|5|4444|0100|0558", blank} + shared +
                      QStringList{"120|Malá  Eva|3|4455|0800|0138", blank}
                : QStringList{"150|jméno nenalezeno|5|4444|0100|0558", blank, "120|Malá  Eva|3|555|0100|0558", blank} +
                      shared;
        EXPECT_EQ(dataset_lines(sources), expected) << through_collecting;
        // 150 + 120 + 200 + 300; the 900 marked NE and the 80 of employee 12 stay out.
        EXPECT_EQ(sources.variable(QStringLiteral("celkem")).toString(), QStringLiteral("770"));
    }
    EXPECT_EQ(breakdown_title(QStringLiteral("150226")),
              QStringLiteral("ROZPIS  POLOŽEK  BANKOVNÍHO  PŘÍKAZU  splatný  dne  15.02.2026"));
    EXPECT_EQ(breakdown_title(QString()), QStringLiteral("ROZPIS  POLOŽEK  BANKOVNÍHO  PŘÍKAZU"));
    EXPECT_EQ(breakdown_restriction(context, chosen_columns()),
              QStringLiteral("rozpis zahrnuje sloupec VL:  40  41  ,   pracovníci  1 až 10"));
}
