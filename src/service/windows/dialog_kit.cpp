#include "service/windows/dialog_kit.h"

#include "service/core/firm/service_session.h"
#include "service/core/tables/definition_tables.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace morvel::service {

QAction* add_action(QWidget* window, const QString& name, const QString& caption, const QKeySequence& key) {
    auto* action = new QAction(caption, window);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

QPushButton* action_button(QAction* action, const QString& button_name, QWidget* parent) {
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(button_name);
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

QPushButton* add_back_button(QDialog* dialog) {
    QAction* back =
        add_action(dialog, QStringLiteral("acZpet"), QStringLiteral("Zpět"), QKeySequence(Qt::Key_Escape));
    QObject::connect(back, &QAction::triggered, dialog, &QDialog::reject);
    return action_button(back, QStringLiteral("btZpet"), dialog);
}

void tell(QWidget* window, const QString& text) {
    QMessageBox::information(window, program_title(), text);
}

bool ask(const QString& question) {
    return ask_yes_no(question, program_title());
}

QPushButton* add_button(QDialog* dialog, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    dialog->layout()->addWidget(button);
    return button;
}

bool may_replace_ledger_table(const QString& file_name, const QString& question) {
    return !definition_table_exists(service_session().ledger_folder(), file_name) || ask(question);
}

} // namespace morvel::service
