#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Changes several tables of a folder so that they land together or not at all. Each table is
// changed in a copy under a work name while the table itself stays as it is; `commit` then renames
// every copy over its table, keeping a copy of each old table, so that a rename that fails, or a
// later step of the caller that fails (`roll_back`), sets every table back. What is left over is
// dropped when the object goes.
class TableReplacement {
public:
    explicit TableReplacement(store::Database& db);
    ~TableReplacement();
    TableReplacement(const TableReplacement&) = delete;
    TableReplacement& operator=(const TableReplacement&) = delete;

    // Copies `table` and runs `change` with the copy's name; throws what the change throws.
    void change(const QString& table, const std::function<void(const QString& copy)>& change);
    // Puts every changed copy in place; on a failure the tables already replaced are set back and
    // the error goes on.
    void commit();
    // After `commit`: puts the old tables back.
    void roll_back();

private:
    struct Replaced {
        QString table;
        QString copy;
        QString old;  // the old table's copy, taken by commit
        bool placed = false;
    };
    QString free_name(const QString& prefix) const;
    void set_back();

    store::Database& db_;
    std::vector<Replaced> tables_;
};

} // namespace morvel::payroll
