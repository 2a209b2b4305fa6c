#include "livestock/windows/month_deletion_window.h"

#include "livestock/core/records/last_month.h"
#include "livestock/core/records/month_deletion.h"
#include "platform/file_error.h"
#include "shared/core/dates.h"
#include "shared/core/table_upgrade/firm_backup.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

MonthDeletionWindow::MonthDeletionWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TSmazatZaznamyVMesici"));
    set_help_topic(this, QStringLiteral("zv_smazat_mesic"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("Zrušit je možné pouze položky posledního zadávaného měsíce, jinak by byla "
                                           "data po opravě nepoužitelná pro další zpracování."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new QLabel(QStringLiteral("Budou se mazat záznamy měsíce"), this), 0, Qt::AlignCenter);
    month_label_ = new QLabel(this);
    month_label_->setObjectName(QStringLiteral("lbMesic"));
    month_label_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16pt"));
    layout->addWidget(month_label_, 0, Qt::AlignCenter);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("pbPrubeh"));
    progress_->setVisible(false);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    delete_ = new QPushButton(QStringLiteral("Smazat záznamy"), this);
    delete_->setObjectName(QStringLiteral("btSmazatZaznamy"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(delete_);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(delete_, &QPushButton::clicked, this, &MonthDeletionWindow::delete_records);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 260);
}

int MonthDeletionWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Smazat záznamy v evidenci zvířat")));
    month_ = last_month_with_data(session_.database());
    if (month_ <= 0) {
        inform_user(QStringLiteral("Soubory obsahují pouze počáteční stavy - není co vypouštět."));
        return QDialog::Rejected;
    }
    month_label_->setText(month_name(month_, session_.year));
    progress_->setVisible(false);
    delete_->setEnabled(true);
    delete_->setFocus();
    return exec();
}

void MonthDeletionWindow::delete_records() {
    const QString month = month_name(month_, session_.year);
    if (!ask_yes_no(QStringLiteral("NEVRATNÁ AKCE!!!\nSmazat záznamy pohybů měsíce %1?").arg(month),
                    QStringLiteral("Smazat záznamy")))
        return;
    // The backup is the only way back; without it nothing is deleted.
    try {
        table_upgrade::zalohuj();
    } catch (const FileError& e) {
        warn_user(e.message());
        return;
    }
    delete_->setEnabled(false);
    progress_->setVisible(true);
    const MonthDeletion done = delete_month(session_.database(), month_, [this](int rows, int total) {
        progress_->setMaximum(total);
        progress_->setValue(rows);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QStringList messages = done.messages;
    messages.removeDuplicates();
    for (const QString& message : messages) inform_user(message);
    inform_user(QStringLiteral("Hotovo"));
    accept();
}

} // namespace morvel::livestock
