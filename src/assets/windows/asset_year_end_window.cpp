#include "assets/windows/asset_year_end_window.h"

#include "assets/core/asset_session.h"
#include "assets/core/year_end/asset_year_end.h"
#include "shared/core/firm_folders.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/step_list_run.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::assets {

AssetYearEndWindow::AssetYearEndWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm12"));
    setWindowTitle(session_.caption(QStringLiteral("Roční převod")));
    set_help_topic(this, QStringLiteral("ma_rocni_prevod"));
    auto* layout = new QVBoxLayout(this);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("scSlozka"));
    folder_->setReadOnly(true);
    folder_->setMinimumWidth(460);
    auto* label = new QLabel(QStringLiteral("Složka příštího roku"), this);
    label->setBuddy(folder_);
    layout->addWidget(label);
    layout->addWidget(folder_);
    auto* options = new QGroupBox(QStringLiteral("Při převodu požaduji u účetních odpisů"), this);
    auto* column = new QVBoxLayout(options);
    const auto option = [&](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, options);
        r->setObjectName(QLatin1String(name));
        column->addWidget(r);
        return r;
    };
    newRate_ = option("RadioButton1", QStringLiteral("změnit procento, přepočítat"));
    sameRate_ = option("RadioButton2", QStringLiteral("procento neměnit, přepočítat"));
    takeOver_ = option("RadioButton3", QStringLiteral("odpisy převzít z převáděného roku"));
    newRate_->setChecked(true);
    layout->addWidget(options);
    steps_ = new QListWidget(this);
    steps_->setObjectName(QStringLiteral("ListBox1"));
    wrap_long_lines(steps_);
    steps_->setStyleSheet(QStringLiteral("color: green"));
    steps_->setMinimumHeight(170);
    steps_->setFocusPolicy(Qt::NoFocus);
    auto* done = new QLabel(QStringLiteral("Provedené kroky"), this);
    layout->addWidget(done);
    layout->addWidget(steps_);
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

void AssetYearEndWindow::prepare() {
    steps_->clear();
    folder_->setText(next_year_firm_folder_shown(module_state().data_root, session_.firm));
    newRate_->setFocus();
}

void AssetYearEndWindow::openWindow() {
    prepare();
    exec();
}

void AssetYearEndWindow::transfer(bool confirmed) {
    if (!confirmed && !ask_yes_no(QStringLiteral("Opravdu chcete převést soubory aktuální agendy do nového roku?"),
                                  QStringLiteral("Roční převod")))
        return;
    AssetYearEndRequest request{module_state().data_root, session_.firm, session_.assetsFolder, session_.year,
                                YearEndAccounting::NewRate, module_state().install_root};
    if (sameRate_->isChecked()) request.accounting = YearEndAccounting::SameRate;
    if (takeOver_->isChecked()) request.accounting = YearEndAccounting::TakeOver;
    bool ledger_missing = false;
    run_listing_steps(steps_, run_, [&](const StepLine& step) { ledger_missing = carry_assets_into_next_year(request, step).ledger_missing; });
    if (ledger_missing) inform_user(QStringLiteral("Účetnictví dosud nebylo převedeno."));
}

} // namespace morvel::assets
