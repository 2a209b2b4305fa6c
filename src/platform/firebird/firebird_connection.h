#pragma once
#include "platform/firebird/firebird_error.h"

#include <QString>
#include <memory>

namespace morvel::firebird {

class Transaction;

// Where the database is. Without a host the engine of the client library opens the file itself
// (the embedded engine: no server, no password); with a host it is a server's database.
struct ConnectionSettings {
    QString database;  // the database file (a path on the server when a host is set)
    QString host;
    int port = 3050;
    QString user;      // empty: the engine takes the user of this program
    QString password;  // only sent to a server; never logged
    int connect_timeout_seconds = 15;

    bool uses_server() const { return !host.trimmed().isEmpty(); }
    // What the client library is given: the file path, or host/port:path for a server.
    QString connection_string() const;
};

// One attachment to a database, character set UTF8. Transactions and statements made from it
// must not outlive it. Throws FirebirdError (Kind::Connection) when it cannot be made.
class Connection {
public:
    static Connection open(const ConnectionSettings& settings);
    // A new, empty database file (dialect 3, UTF8); fails when the file exists.
    static Connection create(const ConnectionSettings& settings);

    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    ~Connection();

    // A read-write transaction that waits for locks; what it wrote lands only at commit().
    Transaction begin();
    void close();

    struct Impl;

private:
    explicit Connection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

} // namespace morvel::firebird
