#pragma once
#include "livestock/core/livestock_session.h"
#include "platform/store/table_model.h"
#include "shared/widgets/grid_helpers/code_list_window.h"

#include <memory>

namespace morvel::livestock {

// A code-list window over one table of the livestock folder in the order of one index, with
// "Přidat" (Insert), "Opravit" (Enter, double click), "Smazat" (Delete), "Tisk" and "Zpět" (Esc).
// After every change the main window's matching list is rebuilt (`reload_lists`).
class LivestockListWindow : public CodeListWindow {
    Q_OBJECT
public:
    LivestockListWindow(const QString& form, const QString& title, const QString& table, const QString& index,
                        LivestockSession& session, QWidget* parent);
    ~LivestockListWindow() override;
    // Opens the table afresh (the firm may have changed) and shows the window.
    int openList();
    void print() override;

protected:
    virtual QList<store::TableModel::Column> columns() const = 0;
    // The list's print: its template and the dataset name the template reads the rows under, each
    // row the texts the grid shows, the columns named by `print_fields`. No template: the print gives
    // the kit's fallback answer.
    virtual QString print_template() const { return {}; }
    virtual QString print_dataset() const { return {}; }
    virtual QStringList print_fields() const { return {}; }
    virtual void reload_lists() = 0;
    // The list read again with the row `id` current, and the main window's list rebuilt.
    void show_changed(qint64 id);
    // Deletes the current row after the question; true when it was deleted.
    bool delete_current(const QString& question);
    virtual void before_open() {}
    // Walks the table in the order of another index from now on.
    void set_index(const QString& index);

    LivestockSession& session_;

private:
    QString title_, table_, index_;
    std::unique_ptr<store::TableCursor> cursor_;
};

// Texts of the lists: "ANO"/"ne", a number without grouping, ".." for 0.
QString yes_no_text(const QVariant& value);

} // namespace morvel::livestock
