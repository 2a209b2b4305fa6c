#include "invoicing/windows/received/carry_over_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/received/carry_over.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace morvel::invoicing {

namespace {

CarryOverRequest request_of(const InvoicingSession& session) {
    return {module_state().data_root, session.firm(), session.invoicingFolder()};
}

} // namespace

CarryOverWindow::CarryOverWindow(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(window_caption(QStringLiteral("Roční převod")));
    set_help_topic(this, QStringLiteral("fa_kniha_faktur"));
    auto* grid = new QGridLayout(this);
    edSlozka_ = new QLineEdit(this);
    edSlozka_->setObjectName(QStringLiteral("edSlozka"));
    edSlozka_->setReadOnly(true);
    edSlozka_->setMinimumWidth(420);
    auto* label = new QLabel(QStringLiteral("Složka příštího roku"), this);
    label->setBuddy(edSlozka_);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edSlozka_, 0, 1, 1, 2);
    auto* run = new QPushButton(QStringLiteral("Převeď"), this);
    run->setObjectName(QStringLiteral("btPreved"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    grid->addWidget(run, 1, 1);
    grid->addWidget(back, 1, 2);
    connect(run, &QPushButton::clicked, this, &CarryOverWindow::carry_over);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void CarryOverWindow::prepare() {
    try {
        edSlozka_->setText(QDir::toNativeSeparators(next_year_folder(request_of(session_))));
    } catch (const std::exception&) {
        edSlozka_->clear();
    }
}

void CarryOverWindow::carry_over() {
    if (!ask_yes_no(QStringLiteral("Opravdu chcete převést soubory aktuální agendy do nového roku?"),
                    QStringLiteral("Roční převod")))
        return;
    SecretStore& secrets = run_secrets();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CarryOverResult result;
    try {
        result = carry_over_invoicing(request_of(session_), secrets);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    inform_user(result.message());
    if (!result.ledger_missing) accept();
}

} // namespace morvel::invoicing
