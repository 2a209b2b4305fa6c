#include "shared/widgets/main_window_parts.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel {

QAction* add_menu_action(QWidget* window, const QString& name, const QString& caption, std::function<void()> run) {
    auto* action = new QAction(caption, window);
    action->setObjectName(name);
    if (name == QLatin1String("acKonec")) action->setShortcut(QKeySequence(Qt::Key_Escape));
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, std::move(run));
    return action;
}

void fill_background(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QToolButton* menu_action_button(QWidget* parent, QAction* action) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("bt") + action->objectName().mid(2));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(28);
    return button;
}

QLabel* module_name_label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(name, parent);
    label->setObjectName(QStringLiteral("lbModul"));
    QFont big = label->font();
    big.setPointSize(26);
    label->setFont(big);
    label->setStyleSheet(QStringLiteral("color: #4FA3E0;"));
    return label;
}

void place_menu_buttons(QWidget* body, QGridLayout* grid, const QHash<int, QVBoxLayout*>& columns,
                        const QList<std::pair<QAction*, int>>& actions, int bottom_row, int width) {
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (const auto& [action, group] : actions) {
        QToolButton* button = menu_action_button(body, action);
        if (QVBoxLayout* column = columns.value(group)) {
            column->addWidget(button);
        } else {
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            button->setMinimumWidth(140);
            bottom->addWidget(button);
        }
    }
    grid->addLayout(bottom, bottom_row, 0, 1, width, Qt::AlignBottom);
    grid->setRowStretch(bottom_row, 1);
}

} // namespace morvel
