#pragma once
#include <QString>
#include <vector>

namespace morvel::ledger {

// What one item of a parameter text says about the accounts of the chart. Masks hold the digit
// places only ("311", "311005"), '*' standing for any digit.
struct ParameterItem {
    enum class Kind {
        Accounts,          // ddd, ddd/ddd: every matching account
        IfSyntheticDebit,  // ddd+: when the whole synthetic account's balance is above zero
        IfSyntheticCredit, // ddd-: below zero
        IfAnalyticDebit,   // ddd/ddd+: when the account's own balance is above zero
        IfAnalyticCredit,  // ddd/ddd-
        Excluded,          // (ddd), (ddd/ddd): never in this row
    };
    Kind kind = Kind::Accounts;
    QString mask;             // 3 or 6 digit places
    bool correction = false;  // Kddd, Kddd/ddd: the balance sheet's correction column
};

// The items of a parameter text; anything that is not one of the forms above is left out, so it
// never matches an account.
std::vector<ParameterItem> parse_parameter_items(const QString& parameter);

// "311005": the synthetic and analytic account, each zero-padded to three digits.
QString account_key(int synthetic, int analytic);
bool mask_matches(const QString& mask, const QString& key);

// Which balance decides a conditional item: the opening balance, or the one at the month's end.
enum class BalanceMoment { Opening, Closing };

// How an account belongs to a row: not at all, or by an item that may make it depend on a
// balance, marked for the correction column or not.
struct RowMembership {
    bool belongs = false;
    ParameterItem::Kind condition = ParameterItem::Kind::Accounts;
    bool correction = false;
};
// Exclusions first; then conditional items by their kind (every "+" of the synthetic account
// before any "-", and so on), each scanning the whole text; then the first plain item that matches.
RowMembership row_membership(const std::vector<ParameterItem>& items, const QString& key);

} // namespace morvel::ledger
