#include "payroll/core/posting/posting_rule_book.h"

#include "platform/store/database.h"

namespace morvel::payroll {

PostingRuleBook::PostingRuleBook(store::Database& payroll) {
    if (payroll.tableExists(QStringLiteral("Uctuj_hr"))) {
        store::Query q = payroll.query(QStringLiteral("SELECT Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c "
                                                      "FROM Uctuj_hr ORDER BY Pocitadlo"));
        while (q.next()) {
            const int column = q.value(0).toInt();
            if (gross_.contains(column)) continue;
            GrossWageRule rule;
            for (int i = 0; i < 4; ++i) {
                rule.employee[i] = static_cast<std::int16_t>(q.value(1 + i).toInt());
                rule.member[i] = static_cast<std::int16_t>(q.value(5 + i).toInt());
            }
            gross_.insert(column, rule);
        }
    }
    if (payroll.tableExists(QStringLiteral("Uctuj_ci"))) {
        store::Query q = payroll.query(
            QStringLiteral("SELECT Sloupec, U1, U2, U3, U4, U5, U6, U7, U8 FROM Uctuj_ci ORDER BY Pocitadlo"));
        while (q.next()) {
            const int column = q.value(0).toInt();
            if (other_.contains(column)) continue;
            OtherItemRule rule;
            for (int i = 0; i < 4; ++i) {
                rule.debit[i] = q.value(1 + i).toInt();
                rule.credit[i] = q.value(5 + i).toInt();
            }
            other_.insert(column, rule);
        }
    }
}

std::optional<GrossWageRule> PostingRuleBook::grossRule(int column) const {
    const auto it = gross_.constFind(column);
    if (it == gross_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<OtherItemRule> PostingRuleBook::otherRule(int column) const {
    const auto it = other_.constFind(column);
    if (it == other_.constEnd()) return std::nullopt;
    return *it;
}

} // namespace morvel::payroll
