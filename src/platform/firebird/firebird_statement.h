#pragma once
#include <QStringList>
#include <QVariant>
#include <memory>

namespace morvel::firebird {

class Statement;

namespace detail {
struct TransactionHandle;
// Prepares `sql` in the transaction of `handle`; for this folder's sources.
Statement prepare_statement(std::shared_ptr<TransactionHandle> handle, const QString& sql);
} // namespace detail

// A prepared statement with bound parameters. Values are bound by name (":nazev" in the text,
// "nazev" here) and converted to the type the engine declares for the parameter: a null QVariant
// sends null; a number out of the column's range, a text longer than its column or a value of
// the wrong kind is refused with FirebirdError (Kind::Value) naming the parameter. Bindings stay
// until they are bound again, so a row that sends null must say so.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    // The handle of a parameter name for bind(int, ...); throws when the statement has none.
    int parameter(const QString& name) const;
    void bind(int parameter, const QVariant& value);
    void bind(const QString& name, const QVariant& value) { bind(parameter(name), value); }

    // Executes a statement that returns no rows, or one row (insert ... returning), which
    // value() then reads. Gives the rows changed.
    int execute();

    // Opens a select; next() moves to each row in turn.
    void open();
    bool next();
    int column_count() const;
    QStringList column_names() const;  // as the engine names them, in upper case
    // A column of the current row: QString, qint64 (double for a scaled number), double, QDate,
    // QDateTime, bool; a null QVariant for null.
    QVariant value(int column) const;
    QVariant value(const QString& column) const;

    struct Impl;

private:
    friend Statement detail::prepare_statement(std::shared_ptr<detail::TransactionHandle> handle, const QString& sql);
    explicit Statement(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

} // namespace morvel::firebird
