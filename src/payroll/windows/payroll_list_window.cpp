/*
 * Lists one database table in a grid and wraps the edits and prints started from it in shared
 * error handling. Loading builds a chain in which the grid shows a model, the model reads a cursor
 * and the cursor reads the database, so teardown runs in the opposite order. The removal, change
 * and print helpers work on the loaded model, so load() has to come before them; each remembers a
 * row key, runs the given callback, then re-reads the list and returns focus to the grid.
 */
#include "payroll/windows/payroll_list_window.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QTableView>

namespace morvel::payroll {

PayrollListWindow::PayrollListWindow(const QString& form, const QString& title, const QString& table,
                                     const QString& index, QWidget* parent)
    : CodeListWindow(form, title, parent), table_(table), index_(index) {
    add_action(QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); }, QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); }, QKeySequence(Qt::Key_Delete));
}

// The model is a QObject child of the window, so left alone it would be deleted by the base
// destructor, after the members cursor_ and db_ are already gone.
PayrollListWindow::~PayrollListWindow() {
    store::TableModel* shown = model();
    grid()->setModel(nullptr);
    delete shown;  // before the cursor it reads goes
}

void PayrollListWindow::load(const PayrollSession& session) {
    // A subclass may reload by passing its own session(), which is this very member; then there is
    // nothing to copy.
    if (&session != &session_) session_ = session;
    // The model of the last opening reads the cursor it replaces.
    store::TableModel* old = model();
    grid()->setModel(nullptr);
    delete old;
    // Goes before the next line, where assigning db_ destroys the database this cursor was opened
    // on.
    cursor_.reset();
    db_ = std::make_unique<store::Database>(resolve_path(session.payroll_folder));
    prepare(*db_);
    cursor_ = std::make_unique<store::TableCursor>(*db_, table_);
    cursor_->setIndex(index_);
    auto* model = new store::TableModel(*cursor_, this);
    model->setColumns(columns());
    set_model(model);
}

void PayrollListWindow::setTable(const QString& table, const QString& index) {
    table_ = table;
    index_ = index;
}

int PayrollListWindow::openList(const PayrollSession& session) {
    load(session);
    return exec();
}

void PayrollListWindow::removeAsked(const QString& question, const std::function<void(qint64)>& erase) {
    const qint64 id = current_key(*model(), grid());
    // Key 0 means no current row, so the question is not even asked.
    if (id == 0 || !ask_yes_no(question, QStringLiteral("Smazání záznamu"))) return;
    try {
        erase(id);
    } catch (const ActionError& error) {
        inform_user(error.message());
    }
    reload_and_locate(*model(), grid(), id);
    grid()->setFocus();
}

void PayrollListWindow::changeAndLocate(const std::function<qint64()>& change) {
    qint64 id = current_key(*model(), grid());
    try {
        // If change() throws, the assignment never happens: with row 12 current, a returned 40
        // locates 40, while an ActionError leaves 12.
        id = change();
    } catch (const ActionError& error) {
        inform_user(error.message());
    }
    reload_and_locate(*model(), grid(), id);
    grid()->setFocus();
}

void PayrollListWindow::addPreviewAction() {
    add_action(QStringLiteral("acNahled"), QStringLiteral("Náhled"), [this] { print(); },
               QKeySequence(Qt::CTRL | Qt::Key_P));
}

void PayrollListWindow::printKeepingRow(const std::function<void()>& print) {
    const qint64 id = current_key(*model(), grid());
    try {
        print();
    } catch (const ActionError& error) {
        inform_user(error.message());
    } catch (const std::exception& error) {
        inform_user(QString::fromUtf8(error.what()));
    }
    reload_and_locate(*model(), grid(), id);
    grid()->setFocus();
}

store::TableModel::Column number_column(const QString& field, const QString& label) {
    return {field, label, {}, Qt::AlignRight | Qt::AlignVCenter};
}

store::TableModel::Column amount_column(const QString& field, const QString& label) {
    return {field, label, [](const QVariant& v) { return format_grouped(v.toDouble()); }, Qt::AlignRight | Qt::AlignVCenter};
}

} // namespace morvel::payroll
