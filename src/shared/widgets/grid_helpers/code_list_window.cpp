#include "shared/widgets/grid_helpers/code_list_window.h"

#include "platform/store/table_model.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/striped_rows.h"

#include "shared/widgets/keyboard_rules.h"
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel {

CodeListWindow::CodeListWindow(const QString& form_name, const QString& caption, QWidget* parent)
    : QDialog(parent), grid_(new QTableView(this)) {
    setObjectName(form_name);
    setWindowTitle(window_caption(caption));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pnTlacitka"));
    bar_ = new QHBoxLayout(buttons);
    bar_->addStretch();
    layout->addWidget(buttons);
    body_ = new QHBoxLayout;
    layout->addLayout(body_, 1);
    setup_list_grid(grid_);
    grid_->installEventFilter(this);
    body_->addWidget(grid_, 1);
    connect(grid_, &QTableView::doubleClicked, this, [this] { activate_row(); });
    add_action(QStringLiteral("acZpet"), QStringLiteral("Zpět"), [this] { reject(); });
    resize(900, 560);
}

void CodeListWindow::set_model(store::TableModel* model) {
    model_ = model;
    grid_->setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { update_actions(); });
    fit_columns_to_fields(grid_);
    // The grid keeps room for its columns beside the panels; a very wide table scrolls.
    constexpr int widest_grid = 800;
    int columns = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model->columnCount(); ++c) columns += grid_->columnWidth(c);
    grid_->setMinimumWidth(std::min(columns, widest_grid));
    if (model->rowCount() > 0) grid_->setCurrentIndex(model->index(0, 0));
    update_actions();
}

QAction* CodeListWindow::add_action(const QString& name, const QString& text,
                                    const std::function<void()>& run, const QKeySequence& shortcut) {
    auto* act = new QAction(text, this);
    act->setObjectName(name);
    if (!shortcut.isEmpty()) {
        act->setShortcut(shortcut);
        act->setShortcutContext(Qt::WindowShortcut);
        addAction(act);
    }
    connect(act, &QAction::triggered, this, [this, run] {
        run();
        update_actions();
    });
    actions_.insert(name, act);
    if (name == QLatin1String("acZpet")) return act; // Esc; no button
    auto* button = new QPushButton(text, bar_->parentWidget());
    button->setObjectName(QStringLiteral("bt") + name.mid(2));
    if (name == QLatin1String("acVybrat")) button->setToolTip(pick_keys_hint);
    connect(button, &QPushButton::clicked, act, &QAction::trigger);
    connect(act, &QAction::changed, button, [button, act] {
        button->setEnabled(act->isEnabled());
        button->setVisible(act->isVisible());
    });
    bar_->insertWidget(bar_->count() - 1, button);
    return act;
}

void CodeListWindow::update_actions() {
    const bool rows = model_ && model_->rowCount() > 0;
    for (const char* name : {"acUpravit", "acSmazat", "acTisk", "acNahled"})
        if (QAction* a = actions_.value(QLatin1String(name))) a->setEnabled(rows);
}

void CodeListWindow::activate_row() {
    // A list opened to pick picks; one opened to keep the code list edits.
    for (const char* name : {"acVybrat", "acUpravit"}) {
        QAction* act = actions_.value(QLatin1String(name));
        if (act && act->isEnabled() && act->isVisible()) return act->trigger();
    }
}

void CodeListWindow::reload() {
    if (!model_) return;
    reload_and_locate(*model_, grid_, current_key(*model_, grid_));
}

void CodeListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        actions_.value(QStringLiteral("acZpet"))->trigger();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CodeListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate_row();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CodeListWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    grid_->setFocus();
}

void setup_list_grid(QTableView* grid) {
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new StripedRowDelegate(grid));
    grid->verticalHeader()->hide();
}

} // namespace morvel
