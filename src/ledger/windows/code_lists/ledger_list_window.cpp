#include "ledger/windows/code_lists/ledger_list_window.h"

#include "ledger/windows/code_lists/print_sources.h"
#include "ledger/core/ledger_session.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/message_window.h"

#include <QTableView>

namespace morvel::ledger {

LedgerListWindow::LedgerListWindow(const QString& form_name, const QString& caption, LedgerSession& session,
                                   const QString& table, const QString& index,
                                   QList<store::TableModel::Column> columns, QWidget* parent)
    : CodeListWindow(form_name, caption, parent), session_(session),
      cursor_(std::make_unique<store::TableCursor>(session.database(), table)) {
    if (!index.isEmpty()) cursor_->setIndex(index);
    auto* table_model = new store::TableModel(*cursor_, this);
    table_model->setColumns(std::move(columns));
    set_model(table_model);
}

LedgerListWindow::~LedgerListWindow() {
    // The model reads the cursor; let it go first.
    grid()->setModel(nullptr);
    delete model();
}

qint64 LedgerListWindow::current_row_key() const {
    return current_key(*model(), grid());
}

store::Record LedgerListWindow::current_row() const {
    return current_record(*model(), grid());
}

void LedgerListWindow::showEvent(QShowEvent* event) {
    CodeListWindow::showEvent(event);
    // The actions are added after the grid got its rows.
    update_actions();
}

void LedgerListWindow::replace_model(store::TableModel* replacement) {
    store::TableModel* old = model();
    replacement->setColumns(old->columns());
    set_model(replacement);
    delete old;
}

FieldDetailDialog* LedgerListWindow::detail() {
    if (!detail_) detail_ = make_detail();
    return detail_;
}

qint64 LedgerListWindow::add_row() {
    FieldDetailDialog& d = *detail();
    d.start_new(new_row_defaults());
    const qint64 key = saved(d) ? insert_and_locate(*model(), grid(), d.row_values()) : 0;
    grid()->setFocus();
    return key;
}

void LedgerListWindow::add() {
    add_row();
}

void LedgerListWindow::edit() {
    const qint64 key = current_row_key();
    if (key == 0) return;
    FieldDetailDialog& d = *detail();
    d.start_edit(current_row());
    if (saved(d)) update_and_relocate(*model(), grid(), key, d.row_values());
    grid()->setFocus();
}

void LedgerListWindow::print_list(const QString& report_name, const QString& dataset_name) {
    const qint64 key = current_row_key();
    show_template_print(this, report_name, list_print_sources(*cursor_, dataset_name, session_.year),
                        objectName());
    reload_and_locate(*model(), grid(), key);
}

bool LedgerListWindow::delete_after_question(const QString& question, const QString& caption,
                                             bool previous_first) {
    const bool deleted = current_row_key() != 0 && ask_yes_no(question, caption) &&
                         delete_and_relocate(*model(), grid(), previous_first);
    grid()->setFocus();
    return deleted;
}

bool LedgerListWindow::saved(QDialog& detail) {
    return detail.exec() == QDialog::Accepted;
}

QList<store::TableModel::Column> allowed_centre_columns(const QString& from_label, const QString& to_label,
                                                        bool dots) {
    std::function<QString(const QVariant&)> format;
    if (dots)
        format = [](const QVariant& v) { return v.toInt() == -1 ? QStringLiteral("...") : v.toString(); };
    QList<store::TableModel::Column> columns;
    for (int i = 1; i <= 10; ++i)
        columns.append({QStringLiteral("St%1").arg(i), QStringLiteral("St%1").arg(i), format,
                        Qt::AlignRight | Qt::AlignVCenter});
    columns.append({QStringLiteral("Stod"), from_label, format, Qt::AlignRight | Qt::AlignVCenter});
    columns.append({QStringLiteral("Stdo"), to_label, format, Qt::AlignRight | Qt::AlignVCenter});
    return columns;
}

} // namespace morvel::ledger
