#include "service/windows/maintenance/reindex_window.h"

#include "service/core/firm/firm_switch.h"
#include "service/core/firm/service_session.h"
#include "service/core/maintenance/reindexing.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/table_queries.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/message_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

ReindexWindow::ReindexWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm133"));
    setWindowTitle(QStringLiteral("Reindexace datových souborů"));
    lbRoot_ = new QLabel;
    lbRoot_->setObjectName(QStringLiteral("lbRoot"));
    scFirmy_ = new QListWidget;
    scFirmy_->setObjectName(QStringLiteral("scFirmy"));
    scFirmy_->setSelectionMode(QAbstractItemView::SingleSelection);
    scFirmy_->setMinimumSize(320, 300);
    acStart_ = add_action(this, QStringLiteral("acStart"), QStringLiteral("Start"), QKeySequence());
    connect(acStart_, &QAction::triggered, this, &ReindexWindow::acStartExecute);
    // A firm is chosen when it is selected; the focus alone marks a row without choosing it.
    connect(scFirmy_, &QListWidget::itemSelectionChanged, this,
            [this] { acStart_->setEnabled(!scFirmy_->selectedItems().isEmpty()); });
    // Enter on a chosen firm starts the run, as the button would.
    connect(scFirmy_, &QListWidget::itemActivated, this, [this] {
        if (acStart_->isEnabled()) acStart_->trigger();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(action_button(acStart_, QStringLiteral("btStart"), this));
    buttons->addWidget(add_back_button(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbRoot_);
    auto* firms = new QLabel(QStringLiteral("Firma:"));
    firms->setBuddy(scFirmy_);
    layout->addWidget(firms);
    layout->addWidget(scFirmy_, 1);
    layout->addLayout(buttons);
}

void ReindexWindow::showEvent(QShowEvent* event) {
    style_form(this);
    lbRoot_->setText(QDir::cleanPath(service_session().data_root()) + u'/');
    const QSignalBlocker quiet(scFirmy_);
    scFirmy_->clear();
    for (const QString& firm : list_firm_folders(service_session().data_root())) {
        auto* item = new QListWidgetItem(firm.toUpper(), scFirmy_);
        item->setData(Qt::UserRole, firm);
    }
    scFirmy_->setCurrentRow(-1);
    scFirmy_->clearSelection();
    acStart_->setEnabled(false);
    scFirmy_->setFocus();
    QDialog::showEvent(event);
}

void ReindexWindow::acStartExecute() {
    const QList<QListWidgetItem*> selected = scFirmy_->selectedItems();
    if (selected.isEmpty()) return;
    QListWidgetItem* chosen = selected.front();
    acStart_->setEnabled(false);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString firm_folder = QDir(service_session().data_root()).filePath(chosen->data(Qt::UserRole).toString());
    reindex_firm(firm_folder, [this](const QString& table) { tell(this, table_index_failure(table)); });
    acStart_->setEnabled(true);
    tell(this, QStringLiteral("Hotovo."));
}

} // namespace morvel::service
