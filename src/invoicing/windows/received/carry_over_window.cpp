#include "invoicing/windows/received/carry_over_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/received/carry_over.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/step_list_run.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    steps_ = new QListWidget(this);
    steps_->setObjectName(QStringLiteral("ListBox1"));
    wrap_long_lines(steps_);
    steps_->setMinimumHeight(170);
    steps_->setFocusPolicy(Qt::NoFocus);
    auto* done = new QLabel(QStringLiteral("Provedené kroky"), this);
    grid->addWidget(done, 1, 0, 1, 3);
    grid->addWidget(steps_, 2, 0, 1, 3);
    run_ = new QPushButton(QStringLiteral("Převeď"), this);
    run_->setObjectName(QStringLiteral("btPreved"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    grid->addWidget(run_, 3, 1);
    grid->addWidget(back, 3, 2);
    connect(run_, &QPushButton::clicked, this, &CarryOverWindow::carry_over);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void CarryOverWindow::prepare() {
    steps_->clear();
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
    CarryOverResult result;
    run_listing_steps(steps_, run_, [&](const StepLine& step) { result = carry_over_invoicing(request_of(session_), secrets, step); });
    inform_user(result.message());
}

} // namespace morvel::invoicing
