#include "shared/widgets/code_list_picker.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/striped_rows.h"

#include <QAction>
#include <functional>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel {

namespace {

QPointer<CodeListPicker>& picker() {
    static QPointer<CodeListPicker> window;
    return window;
}

// Rows pass by the two incremental filters of the picker.
class CodeFilter : public QSortFilterProxyModel {
public:
    CodeFilter(QLineEdit* key, QLineEdit* description, QObject* parent)
        : QSortFilterProxyModel(parent), key_(key), description_(description) {}
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        const CodeEntry entry{sourceModel()->index(row, 0).data().toString(),
                              sourceModel()->index(row, 1).data().toString()};
        return code_filter_accepts(entry, key_->text(), description_->text());
    }

private:
    QLineEdit* key_;
    QLineEdit* description_;
};

QPushButton* action_button(QWidget* parent, QAction* action) {
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(QStringLiteral("bt") + action->objectName().mid(2));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

CodeListPicker::CodeListPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFCiselnik"));
    setWindowTitle(window_caption(QStringLiteral("Číselník")));
    set_help_topic(this, QStringLiteral("mz_jmhz_prvky_ciselniky"));
    resize(695, 644);

    const auto make_action = [this](const char* name, const QString& text, const QKeySequence& key, auto handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    QAction* choose_action =
        make_action("acVybrat", QStringLiteral("Vybrat"), QKeySequence(Qt::Key_Return), [this] { choose(); });
    choose_action->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    QAction* empty_action =
        make_action("acPrazdnaHodnota", QStringLiteral("Prázdná hodnota"), {}, [this] { choose_empty(); });
    QAction* all_action = make_action("acVse", QStringLiteral("X"), {}, [this] { clear_filters(); });
    make_action("acZpet", QStringLiteral("Zpět"), QKeySequence(Qt::Key_Escape), [this] {
        GKlic.clear();
        GPopis.clear();
        reject();
    });
    make_action("acNapoveda", QStringLiteral("Nápověda"), {}, [this] { show_help(help_topic_of(this)); });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnTlacitka"));
    auto* top_row = new QHBoxLayout(top);
    top_row->addWidget(action_button(top, choose_action));
    top_row->addStretch();
    top_row->addWidget(action_button(top, empty_action));

    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Klíč"), QStringLiteral("Popis")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grCiselnik"));
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    key_filter_ = new QLineEdit(this);
    key_filter_->setObjectName(QStringLiteral("scKlic"));
    description_filter_ = new QLineEdit(this);
    description_filter_->setObjectName(QStringLiteral("scPopis"));
    filter_ = new CodeFilter(key_filter_, description_filter_, this);
    filter_->setSourceModel(model_);
    grid_->setModel(filter_);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->setColumnWidth(0, 200);
    grid_->setColumnWidth(1, 600);
    connect(grid_, &QTableView::doubleClicked, this, [this] { choose(); });

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnFiltr"));
    auto* bottom_row = new QHBoxLayout(bottom);
    key_filter_->setFixedWidth(160);
    bottom_row->addWidget(key_filter_);
    bottom_row->addWidget(description_filter_, 1);
    bottom_row->addWidget(action_button(bottom, all_action));

    layout->addWidget(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(bottom);

    for (QLineEdit* edit : {key_filter_, description_filter_}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            static_cast<CodeFilter*>(filter_)->refilter();
            if (!grid_->currentIndex().isValid() && filter_->rowCount() > 0)
                grid_->setCurrentIndex(filter_->index(0, 0));
        });
    }
    style_form(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    key_filter_->clear();
    description_filter_->clear();
}

int CodeListPicker::row_of_key(const QString& key, Qt::CaseSensitivity sensitivity) const {
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->item(row, 0)->text().compare(key, sensitivity) == 0)
            return row;
    return -1;
}

void CodeListPicker::make_current(int source_row) {
    const QModelIndex index = filter_->mapFromSource(model_->index(source_row, 0));
    if (index.isValid())
        grid_->setCurrentIndex(index);
}

CodeEntry CodeListPicker::current_entry() const {
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid())
        return {};
    return {filter_->index(index.row(), 0).data().toString(), filter_->index(index.row(), 1).data().toString()};
}

void CodeListPicker::load(const QString& path) { load_entries(path, load_code_list_file(path)); }

void CodeListPicker::load_entries(const QString& path, const std::vector<CodeEntry>& entries) {
    if (!last_file_.isEmpty() && grid_->currentIndex().isValid())
        remembered_keys_.insert(last_file_, current_entry().klic);
    grid_->setUpdatesEnabled(false);
    model_->removeRows(0, model_->rowCount());
    for (const CodeEntry& entry : entries)
        model_->appendRow({new QStandardItem(entry.klic), new QStandardItem(entry.popis)});
    last_file_ = path;
    const int remembered = remembered_keys_.contains(path) ? row_of_key(remembered_keys_.value(path), Qt::CaseSensitive) : -1;
    make_current(remembered >= 0 ? remembered : 0);
    grid_->setUpdatesEnabled(true);
}

void CodeListPicker::clear_filters() {
    key_filter_->clear();
    description_filter_->clear();
}

void CodeListPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    clear_filters();
    const int preset = row_of_key(GKlic, Qt::CaseInsensitive);
    if (preset >= 0)
        make_current(preset);
    description_filter_->setFocus();
}

bool CodeListPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == key_filter_ || watched == description_filter_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = grid_->currentIndex().row() + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < filter_->rowCount())
                grid_->setCurrentIndex(filter_->index(row, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CodeListPicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        findChild<QAction*>(QStringLiteral("acZpet"))->trigger();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CodeListPicker::choose() {
    const CodeEntry entry = current_entry();
    GKlic = entry.klic;
    GPopis = entry.popis;
    done(Chosen);
}

void CodeListPicker::choose_empty() { done(EmptyValue); }

CodeListPicker* code_list_picker_instance() { return picker().data(); }

namespace {

QString run_picker(const QString& list, const QString& current_key, QString& description,
                   const std::function<void(CodeListPicker*)>& load) {
    if (!picker())
        picker() = new CodeListPicker(QApplication::activeWindow());
    CodeListPicker* window = picker();
    window->GKlic = current_key;
    load(window);
    switch (window->exec()) {
    case CodeListPicker::Chosen:
        description = window->GPopis;
        return window->GKlic;
    case CodeListPicker::EmptyValue:
        description.clear();
        return QString();
    default:
        return current_key;
    }
}

} // namespace

QString pick_code_with_description(const QString& list, const QString& current_key, QString& description) {
    return run_picker(list, current_key, description,
                      [&list](CodeListPicker* window) { window->load(code_list_path(list)); });
}

QString pick_entry(const QString& list, const std::vector<CodeEntry>& entries, const QString& current_key,
                   QString& description) {
    return run_picker(list, current_key, description, [&](CodeListPicker* window) {
        window->load_entries(QStringLiteral(":") + list, entries);
    });
}

QString pick_code(const QString& list, const QString& current_key) {
    QString description;
    return pick_code_with_description(list, current_key, description);
}

} // namespace morvel
