#pragma once
#include "payroll/core/payroll_session.h"
#include "platform/store/table_model.h"
#include "shared/widgets/grid_helpers/code_list_window.h"

#include <memory>

namespace morvel::store {
class Database;
class TableCursor;
}

namespace morvel::payroll {

// A list window over one table of the payroll folder: the grid in the order of an index with
// "Přidat" (Insert), "Upravit" (Enter, double-click) and "Smazat" (Delete). Each opening reads
// the firm's folder afresh, since the firm may have changed since the last one.
class PayrollListWindow : public CodeListWindow {
    Q_OBJECT
public:
    PayrollListWindow(const QString& form, const QString& title, const QString& table, const QString& index,
                      QWidget* parent);
    ~PayrollListWindow() override;

    // Opens the table of the session's payroll folder and shows the window modally.
    int openList(const PayrollSession& session);
    // The same without showing (the window is then shown by the caller).
    void load(const PayrollSession& session);

protected:
    virtual QList<store::TableModel::Column> columns() const = 0;
    // Another table of the folder from the next opening or reload on.
    void setTable(const QString& table, const QString& index);
    // Runs before the table is opened (a table made on first use).
    virtual void prepare(store::Database&) {}
    store::Database& database() const { return *db_; }
    const PayrollSession& session() const { return session_; }
    PayrollSession& changeable_session() { return session_; }
    // Asks the question (caption "Smazání záznamu") and deletes the current row by `erase`.
    void removeAsked(const QString& question, const std::function<void(qint64 id)>& erase);
    // Runs a change; an error is shown and the list re-read; the row of `id` becomes current.
    void changeAndLocate(const std::function<qint64()>& change);
    // "Náhled" (also Ctrl+P), which runs print().
    void addPreviewAction();
    // Runs a print of the list; an error is shown; the current row stays current.
    void printKeepingRow(const std::function<void()>& print);

private:
    QString table_, index_;
    PayrollSession session_;
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<store::TableCursor> cursor_;
};

// Right-aligned numbers and amounts "1 234,50" in the payroll grids.
store::TableModel::Column number_column(const QString& field, const QString& label);
store::TableModel::Column amount_column(const QString& field, const QString& label);

} // namespace morvel::payroll
