#pragma once
#include "ledger/core/year_end/next_year_files.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

namespace morvel::store {
class Database;
class FolderChange;
struct TableDef;
}

namespace morvel::ledger {

// A module's year carried into the next year's folder in one whole step: every table built and
// every file copied goes into one change of that folder (store::FolderChange), which lands all of
// them or, killed or failed, none. What the next year holds with data is kept; a table it holds
// with no rows (as the opening of a firm creates them), cut short or not at all is carried.
class NextYearCarry {
public:
    // Waits for the writes of other programs in `next_folder` and holds it alone until the end.
    explicit NextYearCarry(const QString& next_folder);
    ~NextYearCarry();
    NextYearCarry(const NextYearCarry&) = delete;
    NextYearCarry& operator=(const NextYearCarry&) = delete;

    // Rows of the next year's `table` worth keeping: 0 when it has none, is missing or cut short.
    int heldRows(const QString& table) const;
    // Builds `def` whole in the change, `fill` writing its rows through `staged` into `def.name`.
    void buildTable(const store::TableDef& def, const std::function<void(store::Database& staged)>& fill);
    // Copies each of `files` that `folder` holds and the next year lacks or holds empty, logging
    // through `step` each one kept and why. Returns the names that could not be copied.
    QStringList copyFiles(const QString& folder, std::initializer_list<CarriedFile> files,
                          const std::function<void(const QString&)>& step);
    // Whether anything was built or copied.
    bool carries() const;
    // Lands what was built and copied (nothing when nothing was).
    void commit();

private:
    QString folder_;
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<store::FolderChange> change_;
    bool committed_ = false;
};

// The line a kept table of the next year gets in the run's log.
QString kept_table_line(const QString& table, int rows);
// The run's last lines: its success only when something was carried and nothing failed.
void log_carry_end(bool carried, bool copy_failed, const std::function<void(const QString&)>& step);

} // namespace morvel::ledger
