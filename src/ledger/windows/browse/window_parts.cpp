#include "ledger/windows/browse/window_parts.h"

#include "shared/widgets/stoppable_progress.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QWidget>

namespace morvel::ledger {

QPushButton* make_button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* make_label(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QAction* add_window_action(QWidget* window, const QString& name, const QString& text,
                           const QList<QKeySequence>& keys) {
    auto* a = new QAction(text, window);
    a->setObjectName(name);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
    return a;
}

void add_back_that_stops(QDialog* window, QPushButton* back, StoppableProgress* progress) {
    QAction* zpet = add_window_action(window, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    QObject::connect(zpet, &QAction::triggered, window, [window, progress] {
        if (progress->running())
            progress->requestStop();
        else
            window->reject();
    });
    QObject::connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
}

QTableWidgetItem* read_only_cell(const QString& text, Qt::Alignment alignment, bool selectable) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(selectable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace morvel::ledger
