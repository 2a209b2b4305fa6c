#include "shared/widgets/output_groups.h"

#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/core/module_state.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QStackedLayout>

namespace morvel {

namespace {

QList<QPointer<QWidget>>& registered_windows() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// One remembered list position for every group of the program.
int remembered_position = 0;

QString groups_file() {
    const QString folder = module_state().templates_folder;
    const QString found = find_entry(folder, QStringLiteral("Skupiny.ini"));
    return found.isEmpty() ? folder + QStringLiteral("/Skupiny.ini") : found;
}

// Across window borders too: an embedded output stays inside the window that made it.
bool lies_inside(const QWidget* window, const QWidget* owner) {
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w == owner) return true;
    return false;
}

bool has_name(const QWidget* window, const QString& name) {
    return window->objectName() == name || window->objectName() == QLatin1Char('T') + name;
}

} // namespace

void register_output_window(QWidget* window) {
    if (window && !registered_windows().contains(window))
        registered_windows().append(window);
}

QWidget* find_output_window(const QString& name, const QWidget* owner) {
    if (name.isEmpty())
        return nullptr;
    if (owner)
        for (const QPointer<QWidget>& window : registered_windows())
            if (window && has_name(window, name) && lies_inside(window, owner))
                return window;
    for (const QPointer<QWidget>& window : registered_windows())
        if (window && has_name(window, name))
            return window;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (has_name(window, name))
            return window;
    return nullptr;
}

QList<OutputEntry> output_group_entries(const QString& group) {
    const IniDocument file = IniDocument::load(groups_file());
    QList<OutputEntry> entries;
    for (const QString& key : file.keys(group))
        entries.append({key, file.value(group, key, QString())});
    return entries;
}

OutputGroupWindow::OutputGroupWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFSkupiny"));
    setWindowTitle(window_caption(QStringLiteral("Skupiny")));
    resize(1100, 700);
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    list_ = new QListWidget(splitter);
    list_->setObjectName(QStringLiteral("lbSkupiny"));
    panel_ = new QWidget(splitter);
    panel_->setObjectName(QStringLiteral("pnVystup"));
    stack_ = new QStackedLayout(panel_);
    stack_->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(list_);
    splitter->addWidget(panel_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 850});
    layout->addWidget(splitter);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose_row(list_->row(item)); });

    auto* back = new QAction(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("acZpet"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(back, &QAction::triggered, this, &QDialog::reject);
    addAction(back);
    style_form(this);
}

void OutputGroupWindow::prepare(const QString& group, const QString& heading) {
    setWindowTitle(window_caption(heading));
    list_->clear();
    window_names_.clear();
    for (const OutputEntry& entry : output_group_entries(group)) {
        window_names_ << entry.window_name;
        list_->addItem(entry.title);
    }
    if (window_names_.isEmpty())
        return;
    if (remembered_position >= window_names_.size())
        remembered_position = 0;
    list_->setCurrentRow(remembered_position);
    list_->setFocus();
    choose_row(remembered_position);
}

void OutputGroupWindow::skupiny(const QString& group, const QString& heading) {
    prepare(group, heading);
    exec();
}

void OutputGroupWindow::choose_row(int row) {
    if (row < 0 || row >= window_names_.size())
        return;
    QWidget* window = find_output_window(window_names_.at(row), parentWidget());
    if (!window)
        return;
    if (window->parentWidget() != panel_) {
        window->hide();
        window->setParent(panel_, Qt::Widget);  // without its border and border icons
        stack_->addWidget(window);
    }
    stack_->setCurrentWidget(window);  // an output embedded before stays beneath
    window->show();
    embedded_ = window;
}

void OutputGroupWindow::done(int result) {
    if (list_->currentRow() >= 0)
        remembered_position = list_->currentRow();
    QDialog::done(result);
}

} // namespace morvel
