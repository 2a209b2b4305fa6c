#include "ledger/windows/check/database_check_window.h"

#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/check/full_check.h"
#include "ledger/core/ledger_session.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace morvel::ledger {

DatabaseCheckWindow::DatabaseCheckWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm170"));
    auto* layout = new QGridLayout(this);
    auto* caption = new QLabel(QStringLiteral("Nulové hodnoty:"), this);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lbPocet"));
    caption->setBuddy(count_);
    repairButton_ = make_button(this, QStringLiteral("btOpravit"), QStringLiteral("Opravit prázdné hodnoty"));
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(repairButton_, &QPushButton::clicked, this, &DatabaseCheckWindow::repair);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(count_, 0, 1);
    layout->addWidget(repairButton_, 1, 0);
    layout->addWidget(back, 1, 1, Qt::AlignRight);
}

void DatabaseCheckWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Kontrola databáze"), session_.firmLabel));
    count();
}

void DatabaseCheckWindow::count() {
    const int blank = count_blank_amounts(session_.database());
    count_->setText(QStringLiteral("%1 chyb").arg(blank));
    repairButton_->setEnabled(blank > 0);
}

void DatabaseCheckWindow::repair() {
    fill_blank_amounts(session_.database());
    count();
    inform_user(QStringLiteral("Hotovo"));
}

} // namespace morvel::ledger
