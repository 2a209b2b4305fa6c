#pragma once
// The client library's own interfaces; included by this folder's sources only.
#include "platform/firebird/firebird_error.h"

#include <firebird/Interface.h>

#include <QString>
#include <type_traits>
#include <utility>

namespace morvel::firebird::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();
QString status_text(Firebird::IStatus* status);

// Runs `call` with a status that throws; an engine failure becomes FirebirdError of `kind` whose
// message is `context` followed by the engine's text.
template <typename Call> auto guarded(FirebirdError::Kind kind, const QString& context, Call&& call) {
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    try {
        if constexpr (std::is_void_v<decltype(call(&status))>) {
            call(&status);
            status.dispose();
        } else {
            auto result = call(&status);
            status.dispose();
            return result;
        }
    } catch (const Firebird::FbException& e) {
        const QString text = status_text(e.getStatus());
        status.dispose();
        throw FirebirdError(kind, context.isEmpty() ? text : context + QLatin1Char('\n') + text);
    }
}

// The transaction a Connection began, shared with the statements prepared in it so that a
// statement used after commit or rollback is refused instead of reaching a freed handle.
struct TransactionHandle {
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;
};

} // namespace morvel::firebird::detail
