#pragma once
#include "platform/firebird/firebird_statement.h"

#include <QString>
#include <memory>

namespace morvel::firebird {

// A transaction of a Connection. Destroyed without commit() it rolls back, so a failure thrown
// out of a step leaves the database as the step found it.
class Transaction {
public:
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    ~Transaction();

    // A statement with :name parameters, prepared once and executed as often as needed.
    Statement prepare(const QString& sql);
    // Runs a statement without parameters once (DDL, "delete from").
    void execute(const QString& sql);
    void commit();
    void rollback();
    bool active() const;

    struct Impl;

private:
    friend class Connection;
    explicit Transaction(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

} // namespace morvel::firebird
