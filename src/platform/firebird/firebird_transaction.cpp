#include "platform/firebird/firebird_transaction.h"

#include "platform/firebird/firebird_internals.h"

namespace morvel::firebird {

using detail::guarded;

namespace {

Firebird::ITransaction* live_transaction(const Transaction::Impl* d) {
    if (!d || !d->handle || !d->handle->transaction)
        throw FirebirdError(FirebirdError::Kind::Statement, QStringLiteral("Transakce již skončila."));
    return d->handle->transaction;
}

} // namespace

Transaction::Transaction(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&& other) noexcept {
    if (this != &other) {
        if (active()) {
            try {
                rollback();
            } catch (const FirebirdError&) {
            }
        }
        d_ = std::move(other.d_);
    }
    return *this;
}

Transaction::~Transaction() {
    if (!active()) return;
    try {
        rollback();
    } catch (const FirebirdError&) {
        // A lost connection has taken the transaction with it.
    }
}

bool Transaction::active() const { return d_ && d_->handle && d_->handle->transaction; }

Statement Transaction::prepare(const QString& sql) {
    live_transaction(d_.get());
    return detail::prepare_statement(d_->handle, sql);
}

void Transaction::execute(const QString& sql) {
    Firebird::ITransaction* t = live_transaction(d_.get());
    const QByteArray text = sql.toUtf8();
    guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) {
        d_->handle->attachment->execute(s, t, 0, text.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
    });
}

void Transaction::commit() {
    Firebird::ITransaction* t = live_transaction(d_.get());
    guarded(FirebirdError::Kind::Statement, QStringLiteral("Zápis do databáze se nepodařilo potvrdit."),
            [&](auto* s) { t->commit(s); });
    d_->handle->transaction = nullptr;
}

void Transaction::rollback() {
    Firebird::ITransaction* t = live_transaction(d_.get());
    d_->handle->transaction = nullptr;
    try {
        guarded(FirebirdError::Kind::Statement, {}, [&](auto* s) { t->rollback(s); });
    } catch (const FirebirdError&) {
        t->release();
        throw;
    }
}

} // namespace morvel::firebird
