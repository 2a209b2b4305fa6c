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

} // namespace morvel::service
