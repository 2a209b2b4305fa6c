#include "invoicing/windows/issued/invoice_archive_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/issued/invoice_archive_browser.h"
#include "shared/core/desktop_open.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

InvoiceArchiveWindow::InvoiceArchiveWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TFTestQRPreview"));
    setWindowTitle(window_caption(QStringLiteral("Archiv faktur")));
    set_help_topic(this, QStringLiteral("fa_archiv_faktur"));
    auto* layout = new QVBoxLayout(this);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("FileListBox1"));
    files_->setAccessibleName(QStringLiteral("Archivované faktury"));
    layout->addWidget(files_, 1);
    auto* buttons = new QHBoxLayout;
    preview_ = new QPushButton(QStringLiteral("Náhled"), this);
    preview_->setObjectName(QStringLiteral("btNahled"));
    delete_ = new QPushButton(QStringLiteral("Smazat"), this);
    delete_->setObjectName(QStringLiteral("btSmazat"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QPushButton* b : {preview_, delete_, back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(2);
    layout->addLayout(buttons);
    connect(preview_, &QPushButton::clicked, this, &InvoiceArchiveWindow::preview);
    connect(files_, &QListWidget::itemDoubleClicked, this, &InvoiceArchiveWindow::preview);
    connect(delete_, &QPushButton::clicked, this, &InvoiceArchiveWindow::remove);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 560);
}

void InvoiceArchiveWindow::refresh() {
    files_->clear();
    files_->addItems(archived_files(session_.invoicingFolder()));
    if (files_->count() > 0) files_->setCurrentRow(files_->count() - 1);
    preview_->setEnabled(files_->count() > 0);
    delete_->setEnabled(files_->count() > 0);
}

void InvoiceArchiveWindow::preview() {
    if (!files_->currentItem()) return;
    shell_open(QDir(pages_folder(session_.invoicingFolder())).filePath(files_->currentItem()->text()));
    files_->setFocus();
}

void InvoiceArchiveWindow::remove() {
    if (!files_->currentItem()) return;
    const QString name = files_->currentItem()->text();
    if (!ask_yes_no(delete_question(name), QString())) return;
    if (!delete_archived(session_.invoicingFolder(), name)) warn_user(QStringLiteral("Soubor s fakturou nešel smazat"));
    refresh();
}

} // namespace morvel::invoicing
