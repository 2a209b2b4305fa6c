#include "invoicing/windows/stock_billing/stock_cancellation_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/stock_billing/stock_billing_cancellation.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace morvel::invoicing {

namespace {

QLineEdit* cancellation_edit(QWidget* parent, const char* name, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(digits);
    attach_integer_filter(edit, minus_never, digits);
    return edit;
}

} // namespace

StockCancellationWindow::StockCancellationWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(window_caption(QStringLiteral("Zrušení skladové fakturace")));
    set_help_topic(this, QStringLiteral("fa_skladova_fakturace"));
    auto* grid = new QGridLayout(this);
    month_ = cancellation_edit(this, "edMesic", 2);
    month_->setMaximumWidth(60);
    from_ = cancellation_edit(this, "edOd", 12);
    to_ = cancellation_edit(this, "edDo", 12);
    const auto row = [&](int at, const QString& text, QLineEdit* edit) {
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        grid->addWidget(label, at, 0);
        grid->addWidget(edit, at, 1);
    };
    row(0, QStringLiteral("Zrušit položky v měsíci"), month_);
    row(1, QStringLiteral("Zrušit faktury číslo od"), from_);
    row(2, QStringLiteral("do"), to_);
    cancel_ = new QPushButton(QStringLiteral("Zrušit skladové faktury"), this);
    cancel_->setObjectName(QStringLiteral("btZrusit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    grid->addWidget(cancel_, 3, 0);
    grid->addWidget(back, 3, 1);
    connect(month_, &QLineEdit::textChanged, this, &StockCancellationWindow::updateButton);
    connect(cancel_, &QPushButton::clicked, this, &StockCancellationWindow::cancelBilling);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
    updateButton();
}

void StockCancellationWindow::run() {
    month_->setFocus();
    updateButton();
    exec();
}

void StockCancellationWindow::updateButton() {
    const int month = month_->text().toInt();
    cancel_->setEnabled(month >= 1 && month <= 12);
}

void StockCancellationWindow::cancelBilling() {
    cancel_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        StockCancellationFolders folders{session_.invoicingFolder(), session_.ledger.stockFolder, {session_.ledgerFolder()}};
        if (session_.ledgerElsewhere()) folders.ledgers << session_.mainComputerFolder;
        const int released = cancel_stock_billing(folders, {month_->text().toInt(), from_->text(), to_->text()});
        QApplication::restoreOverrideCursor();
        inform_user(cancelled_items_text(released));
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        warn_user(QString::fromUtf8(error.what()));
    }
    updateButton();
}

} // namespace morvel::invoicing
