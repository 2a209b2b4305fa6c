#include "livestock/windows/livestock_year_end_window.h"

#include "livestock/core/livestock_session.h"
#include "livestock/core/year_end/livestock_year_end.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/step_list_run.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

LivestockYearEndWindow::LivestockYearEndWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm48"));
    set_help_topic(this, QStringLiteral("zv_rocni_prevod"));
    auto* layout = new QVBoxLayout(this);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("scSlozka"));
    folder_->setReadOnly(true);
    folder_->setEnabled(false);
    folder_->setMinimumWidth(460);
    auto* label = new QLabel(QStringLiteral("Složka příštího roku"), this);
    label->setBuddy(folder_);
    layout->addWidget(label);
    layout->addWidget(folder_);
    steps_ = new QListWidget(this);
    steps_->setObjectName(QStringLiteral("ListBox1"));
    wrap_long_lines(steps_);
    steps_->setStyleSheet(QStringLiteral("color: green"));
    steps_->setMinimumHeight(190);
    steps_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(new QLabel(QStringLiteral("Průběh převodu"), this));
    layout->addWidget(steps_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setValue(0);
    layout->addWidget(progress_);
    auto* bar = new QHBoxLayout;
    run_ = new QPushButton(QStringLiteral("Převeď"), this);
    run_->setObjectName(QStringLiteral("Button2"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    bar->addStretch();
    bar->addWidget(run_);
    bar->addWidget(back);
    layout->addLayout(bar);
    connect(run_, &QPushButton::clicked, this, [this] { transfer(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void LivestockYearEndWindow::prepare() {
    setWindowTitle(session_.caption(QStringLiteral("Roční převod")));
    steps_->clear();
    progress_->setValue(0);
    folder_->setText(next_year_firm_folder_shown(module_state().data_root, session_.firm));
    run_->setFocus();
}

void LivestockYearEndWindow::openWindow() {
    prepare();
    exec();
}

void LivestockYearEndWindow::transfer(bool confirmed) {
    if (!confirmed && !ask_yes_no(QStringLiteral("Opravdu chcete převést soubory aktuální agendy do nového roku?"),
                                  QStringLiteral("Roční převod")))
        return;
    LivestockYearEndRequest request{module_state().data_root, session_.firm, session_.livestockFolder, session_.year, {},
                                    module_state().install_root};
    request.progress = [this](int done, int total) {
        progress_->setMaximum(std::max(total, 1));
        progress_->setValue(done);
        if (done % 50 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    progress_->setValue(0);
    bool ledger_missing = false;
    run_listing_steps(steps_, run_, [&](const StepLine& step) {
        ledger_missing = carry_livestock_into_next_year(request, session_.lists, step).ledger_missing;
    });
    if (ledger_missing) inform_user(QStringLiteral("Účetnictví dosud nebylo převedeno."));
}

} // namespace morvel::livestock
