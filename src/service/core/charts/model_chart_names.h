#pragma once
#include <span>

namespace morvel::service {

// An account of a model chart with its name (UTF-8).
struct AccountName {
    int account;
    const char* name;
};

std::span<const AccountName> business_account_names();
std::span<const AccountName> contributory_account_names();

// The accounts a business model chart of an earlier version held and this one does not: the
// revenue groups 61 and 62 of the chart before 2016, the formation expenses, the deferred exchange
// differences and the group headings.
bool left_business_model_chart(int account);

} // namespace morvel::service
