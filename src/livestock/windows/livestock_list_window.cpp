#include "livestock/windows/livestock_list_window.h"

#include "livestock/core/code_lists/code_list_rows.h"
#include "platform/store/table_cursor.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/program_frame.h"

#include <QTableView>

#include <cmath>

namespace morvel::livestock {

LivestockListWindow::LivestockListWindow(const QString& form, const QString& title, const QString& table,
                                         const QString& index, LivestockSession& session, QWidget* parent)
    : CodeListWindow(form, title, parent), session_(session), title_(title), table_(table), index_(index) {
    add_action(QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); }, QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Opravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); }, QKeySequence(Qt::Key_Delete));
    add_action(QStringLiteral("acTisk"), QStringLiteral("Tisk"), [this] { print(); });
}

LivestockListWindow::~LivestockListWindow() = default;

int LivestockListWindow::openList() {
    setWindowTitle(session_.caption(title_));
    grid()->setModel(nullptr);
    cursor_ = std::make_unique<store::TableCursor>(session_.database(), table_);
    cursor_->setIndex(index_);
    auto* model = new store::TableModel(*cursor_, this);
    model->setColumns(columns());
    set_model(model);
    before_open();
    return exec();
}

void LivestockListWindow::set_index(const QString& index) {
    index_ = index;
    if (!cursor_) return;
    cursor_->setIndex(index);
    reload();
}

void LivestockListWindow::print() {
    if (print_template().isEmpty()) return inform_user(not_available_text());
    const qint64 key = current_key(*model(), grid());
    // The rows as the grid shows them: "ANO"/"ne", the price offered in words.
    auto rows = std::make_shared<report::MemoryDataset>(print_fields());
    for (int r = 0; r < model()->rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < print_fields().size(); ++c) row << model()->index(r, c).data().toString();
        rows->add_row(row);
    }
    report::DataSources sources;
    sources.add(print_dataset(), rows);
    sources.set(QStringLiteral("roro"), session_.year);
    sources.set(QStringLiteral("firma"), session_.firm);
    show_template_print(this, print_template(), sources, objectName());
    reload_and_locate(*model(), grid(), key);
    grid()->setFocus();
}

void LivestockListWindow::show_changed(qint64 id) {
    reload_and_locate(*model(), grid(), id);
    reload_lists();
    update_actions();
    grid()->setFocus();
}

bool LivestockListWindow::delete_current(const QString& question) {
    const qint64 id = current_key(*model(), grid());
    bool deleted = false;
    if (id != 0 && ask_yes_no(question, QStringLiteral("Smazání záznamu"))) {
        delete_row(session_.database(), table_, id);
        deleted = true;
    }
    reload();
    reload_lists();
    update_actions();
    grid()->setFocus();
    return deleted;
}

QString yes_no_text(const QVariant& value) { return value.toBool() ? QStringLiteral("ANO") : QStringLiteral("ne"); }

} // namespace morvel::livestock
