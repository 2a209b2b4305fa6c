#include "payroll/windows/submissions/insurance_statement_2025_window.h"

#include "payroll/core/payroll_session.h"
#include "payroll/core/submissions/pvpoj25.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/statement_settings_panel.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

InsuranceStatement2025Window::InsuranceStatement2025Window(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm199"));
    setWindowTitle(window_caption(QStringLiteral("Přehled o výši pojistného PVPOJ25")));
    set_help_topic(this, QStringLiteral("mz_pvpoj"));
    auto* layout = new QVBoxLayout(this);
    panel_ = new StatementSettingsPanel(this);
    layout->addWidget(panel_);
    // The month the statement is written for, which is the working month of the main window.
    auto* periodRow = new QHBoxLayout;
    period_ = new QLineEdit(this);
    period_->setObjectName(QStringLiteral("scObdobi"));
    period_->setReadOnly(true);
    period_->setFocusPolicy(Qt::NoFocus);
    period_->setMaximumWidth(90);
    auto* periodLabel = new QLabel(QStringLiteral("Za období"), this);
    periodLabel->setBuddy(period_);
    periodRow->addWidget(periodLabel);
    periodRow->addWidget(period_);
    periodRow->addStretch();
    layout->addLayout(periodRow);
    auto* buttons = new QHBoxLayout;
    auto* create_button = push(this, "Button2", QStringLiteral("Vytvořit"));
    connect(create_button, &QPushButton::clicked, this, &InsuranceStatement2025Window::create);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(create_button);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(760, sizeHint().height());
}

void InsuranceStatement2025Window::open(const PayrollSession& session) {
    payroll_folder_ = session.payroll_folder;
    month_ = session.selected_month;
    year_ = session.year;
    employee_rate_ = session.settings.employee_social_rate;
    employer_rate_ = session.statutory.employer_social_rate;
    const QString period = QStringLiteral("%1/%2").arg(month_, 2, 10, QLatin1Char('0')).arg(year_);
    period_->setText(period);
    setWindowTitle(window_caption(QStringLiteral("Přehled o výši pojistného PVPOJ25 za %1").arg(period), session.firm_label));
    panel_->load(read_statement_settings(payroll_folder_), QDate::currentDate());
    panel_->focusFirst();
    exec();
}

void InsuranceStatement2025Window::create() {
    const StatementRun run{payroll_folder_, module_state().outputs_folder, month_, year_, QDate::currentDate()};
    run_statement_step(this, [&] {
        const QString path = write_pvpoj25(run, panel_->settings(), {employee_rate_, employer_rate_});
        payroll_messages().inform(QStringLiteral("Soubor vytvořen do složky %1.\n%2")
                                      .arg(QDir::toNativeSeparators(run.outputs_folder), QFileInfo(path).fileName()));
    });
}

void InsuranceStatement2025Window::done(int result) {
    keep_statement_settings(payroll_folder_, panel_->settings());
    QDialog::done(result);
}

} // namespace morvel::payroll
