#include "invoicing/core/interest/interest_invoices.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/interest/interest_windows.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/stoppable_progress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace morvel::invoicing {

InterestRunWindow::InterestRunWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session), items_(new InterestItemsWindow(session, this)) {
    setObjectName(QStringLiteral("TForm35"));
    setWindowTitle(window_caption(QStringLiteral("Vyúčtování úroků z prodlení")));
    set_help_topic(this, QStringLiteral("fa_uroky_z_prodleni"));
    items_->setWindowFlag(Qt::Window, true);
    auto* grid = new QGridLayout(this);
    auto* caption = new QLabel(QStringLiteral("Vyhodnotit pro odběratele číslo (prázdné pro všechny):"), this);
    grid->addWidget(caption, 0, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edOdberatel%1").arg(i + 1));
        edit->setAccessibleName(QStringLiteral("Odběratel %1").arg(i + 1));
        edit->setMaxLength(5);
        attach_integer_filter(edit, minus_never, 5);
        customers_[size_t(i)] = edit;
        grid->addWidget(edit, 1, i);
    }
    caption->setBuddy(customers_[0]);
    auto* info = new QLabel(QStringLiteral("Funkce pracuje s účetnictvím v hlavním počítači."), this);
    info->setObjectName(QStringLiteral("lbInfo"));
    grid->addWidget(info, 2, 0, 1, 5);
    reading_ = new QLabel(QStringLiteral("Čtu hodnoty ze saldokonta - čekejte prosím."), this);
    reading_->setObjectName(QStringLiteral("lbCtu"));
    reading_->hide();
    grid->addWidget(reading_, 3, 0, 1, 5);
    progress_ = new StoppableProgress(this);
    grid->addWidget(progress_, 4, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("Zpracuj"), this);
    start_->setObjectName(QStringLiteral("btZpracuj"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(back);
    grid->addLayout(buttons, 5, 0, 1, 5);
    connect(start_, &QPushButton::clicked, this, &InterestRunWindow::process);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void InterestRunWindow::run() {
    customers_[0]->setFocus();
    exec();
}

void InterestRunWindow::process() {
    QList<int> customers;
    for (QLineEdit* edit : customers_)
        if (!edit->text().trimmed().isEmpty()) customers << edit->text().toInt();
    start_->setEnabled(false);
    try {
        const QString record_path = interest_record_path(session_.invoicingFolder());
        InterestRecord record = load_or_create_interest_record(session_.invoicingFolder());
        store::Database journal(session_.mainComputerFolder);
        reading_->show();
        progress_->start();
        std::optional<QList<LatePayment>> payments;
        try {
            payments = late_payments(journal, customers, progress_->progress());
        } catch (...) {
            progress_->finish();
            reading_->hide();
            throw;
        }
        progress_->finish();
        reading_->hide();
        QList<qint64> billed;
        if (payments && payments->isEmpty())
            inform_user(QStringLiteral("Nebyla nalezena žádná položka pro vyúčtování úroků."));
        else if (payments)
            billed = items_->run(*payments, record);
        record.save(record_path);
        if (!billed.isEmpty() &&
            ask_yes_no(QStringLiteral("Vyfakturované úroky zablokovat v účetnictví pro příští fakturaci?"), QString()))
            mark_interest_billed(journal, billed);
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
    start_->setEnabled(true);
}

} // namespace morvel::invoicing
