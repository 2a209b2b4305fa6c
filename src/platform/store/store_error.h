#pragma once
#include <QString>
#include <stdexcept>

namespace morvel::store {

// A failure of the table store. The message is Czech and names the table and statement,
// so the program's error window can show it as it stands.
class StoreError : public std::runtime_error {
public:
    // NotAFile: something else than a regular file (a FIFO, a link) stands where the store opens a file.
    enum class Kind { General, MissingTable, Locked, BadStatement, Constraint, TooManyTables, Damaged, Interrupted, NotAFile };

    StoreError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    bool isBusy() const { return kind_ == Kind::Locked; }

private:
    Kind kind_;
    QString message_;
};

// A table file that SQLite cannot read, named by its file.
StoreError damaged_table_error(const QString& path);

} // namespace morvel::store
