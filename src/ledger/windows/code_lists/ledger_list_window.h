#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "platform/store/table_model.h"
#include "shared/widgets/grid_helpers/code_list_window.h"

#include <memory>

namespace morvel::ledger {

struct LedgerSession;

// A ledger code list over one table of the ledger folder: the grid, its columns and order, and
// what the six code lists do alike (the print of the shown rows, deleting after a question).
class LedgerListWindow : public CodeListWindow {
    Q_OBJECT
public:
    LedgerListWindow(const QString& form_name, const QString& caption, LedgerSession& session,
                     const QString& table, const QString& index, QList<store::TableModel::Column> columns,
                     QWidget* parent = nullptr);
    ~LedgerListWindow() override;

    store::TableCursor& cursor() const { return *cursor_; }
    LedgerSession& session() const { return session_; }
    // The key of the current row, 0 when none.
    qint64 current_row_key() const;
    store::Record current_row() const;

    // Add and edit through the detail, made on first use.
    void add() override;
    void edit() override;
    FieldDetailDialog* detail();

protected:
    void showEvent(QShowEvent* event) override;
    // Puts another model over the window's cursor in place of the plain one.
    void replace_model(store::TableModel* model);
    virtual FieldDetailDialog* make_detail() = 0;
    // What a new row starts with.
    virtual QVariantHash new_row_defaults() const { return {}; }
    // Adds a row through the detail and moves to it; its key, 0 when nothing was added.
    qint64 add_row();
    // Prints the shown rows through the template with the dataset name; "roro" is the year.
    void print_list(const QString& report_name, const QString& dataset_name);
    // Asks first; on Yes deletes the current row and moves to its neighbour.
    bool delete_after_question(const QString& question, const QString& caption, bool previous_first = false);
    // Shows a detail modally; true when it was closed by "Uložit".
    static bool saved(QDialog& detail);

private:
    LedgerSession& session_;
    std::unique_ptr<store::TableCursor> cursor_;
    FieldDetailDialog* detail_ = nullptr;
};

// Columns St1..St10, Stod, Stdo with their headings; `dots` shows -1 as "...".
QList<store::TableModel::Column> allowed_centre_columns(const QString& from_label, const QString& to_label,
                                                        bool dots);

} // namespace morvel::ledger
