#include "platform/firebird/firebird_connection.h"

#include "platform/firebird/firebird_api.h"
#include "platform/firebird/firebird_internals.h"

#include <QFile>

namespace morvel::firebird {

using detail::guarded;

struct Connection::Impl {
    Firebird::IAttachment* attachment = nullptr;
    ~Impl() {
        if (!attachment) return;
        try {
            guarded(FirebirdError::Kind::Connection, {}, [&](auto* s) { attachment->detach(s); });
        } catch (const FirebirdError&) {
            attachment->release();
        }
    }
};

namespace {

// The attachment's parameters. The providers are named, so a file without a host never reaches a
// server and a server's database is never opened by this program's own engine instead.
std::vector<unsigned char> attachment_parameters(const ConnectionSettings& settings, bool creating) {
    return guarded(FirebirdError::Kind::Connection, {}, [&](auto* s) {
        Firebird::IXpbBuilder* dpb = detail::util()->getXpbBuilder(s, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(s, isc_dpb_lc_ctype, "UTF8");
        const QByteArray user = settings.user.trimmed().toUtf8();
        if (!user.isEmpty()) dpb->insertString(s, isc_dpb_user_name, user.constData());
        if (settings.uses_server()) {
            const QByteArray password = settings.password.toUtf8();
            if (!password.isEmpty()) dpb->insertString(s, isc_dpb_password, password.constData());
            dpb->insertInt(s, isc_dpb_connect_timeout, settings.connect_timeout_seconds);
            dpb->insertString(s, isc_dpb_config, "Providers = Remote");
        } else {
            dpb->insertString(s, isc_dpb_config, "Providers = Engine12");
        }
        if (creating) {
            dpb->insertInt(s, isc_dpb_sql_dialect, 3);
            dpb->insertString(s, isc_dpb_set_db_charset, "UTF8");
            dpb->insertInt(s, isc_dpb_page_size, 16384);
        }
        const unsigned char* begin = dpb->getBuffer(s);
        std::vector<unsigned char> bytes(begin, begin + dpb->getBufferLength(s));
        dpb->dispose();
        return bytes;
    });
}

QString connection_failure(const ConnectionSettings& settings) {
    return QStringLiteral("Nepodařilo se připojit k databázi %1.").arg(settings.connection_string());
}

} // namespace

QString ConnectionSettings::connection_string() const {
    if (!uses_server()) return database;
    return QStringLiteral("%1/%2:%3").arg(host.trimmed()).arg(port).arg(database);
}

Connection::Connection(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

Connection Connection::open(const ConnectionSettings& settings) {
    const std::vector<unsigned char> dpb = attachment_parameters(settings, false);
    const QByteArray name = settings.connection_string().toUtf8();
    auto impl = std::make_unique<Impl>();
    impl->attachment = guarded(FirebirdError::Kind::Connection, connection_failure(settings), [&](auto* s) {
        Firebird::IProvider* provider = detail::master()->getDispatcher();
        Firebird::IAttachment* a =
            provider->attachDatabase(s, name.constData(), static_cast<unsigned>(dpb.size()), dpb.data());
        provider->release();
        return a;
    });
    return Connection(std::move(impl));
}

Connection Connection::create(const ConnectionSettings& settings) {
    if (!settings.uses_server() && QFile::exists(settings.database))
        throw FirebirdError(FirebirdError::Kind::Connection,
                            QStringLiteral("Databáze %1 již existuje.").arg(settings.database));
    const std::vector<unsigned char> dpb = attachment_parameters(settings, true);
    const QByteArray name = settings.connection_string().toUtf8();
    auto impl = std::make_unique<Impl>();
    impl->attachment = guarded(FirebirdError::Kind::Connection,
                               QStringLiteral("Nepodařilo se založit databázi %1.").arg(settings.connection_string()),
                               [&](auto* s) {
                                   Firebird::IProvider* provider = detail::master()->getDispatcher();
                                   Firebird::IAttachment* a = provider->createDatabase(
                                       s, name.constData(), static_cast<unsigned>(dpb.size()), dpb.data());
                                   provider->release();
                                   return a;
                               });
    return Connection(std::move(impl));
}

Transaction Connection::begin() {
    if (!d_ || !d_->attachment)
        throw FirebirdError(FirebirdError::Kind::Connection, QStringLiteral("Spojení s databází je uzavřené."));
    auto handle = std::make_shared<detail::TransactionHandle>();
    handle->attachment = d_->attachment;
    handle->transaction = guarded(FirebirdError::Kind::Statement, QStringLiteral("Transakci nelze zahájit."), [&](auto* s) {
        Firebird::IXpbBuilder* tpb = detail::util()->getXpbBuilder(s, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(s, isc_tpb_write);
        tpb->insertTag(s, isc_tpb_concurrency);
        tpb->insertTag(s, isc_tpb_wait);
        Firebird::ITransaction* t = d_->attachment->startTransaction(s, tpb->getBufferLength(s), tpb->getBuffer(s));
        tpb->dispose();
        return t;
    });
    return Transaction(std::make_unique<Transaction::Impl>(Transaction::Impl{std::move(handle)}));
}

void Connection::close() { d_.reset(); }

} // namespace morvel::firebird
