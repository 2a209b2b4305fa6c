#pragma once
#include "payroll/core/control/payroll_settings_record.h"

#include <QHash>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// A gross or natural wage column's accounts (Uctuj_hr): debit SU, AU, credit SU, AU for employees
// and for members.
struct GrossWageRule {
    PostingAccounts employee{};
    PostingAccounts member{};
};

// A net-pay column's sides (Uctuj_ci): SU, AU, cost centre, output each; -1 in AU or centre is the
// employee's own.
struct OtherItemRule {
    std::array<int, 4> debit{};
    std::array<int, 4> credit{};
};

// The posting rules of the payroll folder as one run reads them: the first row of a column wins.
class PostingRuleBook {
public:
    explicit PostingRuleBook(store::Database& payroll);
    std::optional<GrossWageRule> grossRule(int column) const;
    std::optional<OtherItemRule> otherRule(int column) const;

private:
    QHash<int, GrossWageRule> gross_;
    QHash<int, OtherItemRule> other_;
};

} // namespace morvel::payroll
