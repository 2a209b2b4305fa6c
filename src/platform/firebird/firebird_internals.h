#pragma once
// What the connection, transaction and statement sources share; this folder's sources only.
#include "platform/firebird/firebird_api.h"
#include "platform/firebird/firebird_statement.h"
#include "platform/firebird/firebird_transaction.h"

#include <memory>

namespace morvel::firebird {

struct Transaction::Impl {
    std::shared_ptr<detail::TransactionHandle> handle;
};

} // namespace morvel::firebird
