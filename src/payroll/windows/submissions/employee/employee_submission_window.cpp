#include "payroll/windows/submissions/employee/employee_submission_window.h"

#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/module_state.h"
#include "shared/widgets/help_window.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::payroll {

ChoiceGroup::ChoiceGroup(const QString& name, const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(name + QString::number(i));
        buttons_->addButton(button, i);
        layout->addWidget(button);
    }
    choose(0);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) emit chosenChanged(id);
    });
}

int ChoiceGroup::chosen() const { return std::max(0, buttons_->checkedId()); }

void ChoiceGroup::choose(int item) {
    if (QAbstractButton* b = buttons_->button(item)) b->setChecked(true);
}

EmployeeSubmissionWindow::EmployeeSubmissionWindow(const QString& form_name, const QString& caption,
                                                   const QString& action_name, const QString& action_caption,
                                                   EmployeeSubmissionSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setObjectName(form_name);
    setWindowTitle(caption);
    set_help_topic(this, QStringLiteral("mz_epodani"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(caption, this);
    heading->setObjectName(QStringLiteral("lbNadpis"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addStretch(1);
    auto* bar = new QHBoxLayout;
    action_ = push(this, action_name.toLatin1().constData(), action_caption);
    connect(action_, &QPushButton::clicked, this, &EmployeeSubmissionWindow::create);
    bar->addWidget(action_);
    bar->addStretch(1);
    layout->addLayout(bar);
}

SubmissionContext EmployeeSubmissionWindow::context() const {
    const PayrollSession& s = source_.session();
    return submission_context(s.payroll_folder, s.ledger_folder, module_state().outputs_folder, s.year,
                              QDateTime::currentDateTime());
}

bool EmployeeSubmissionWindow::create() {
    const int employee = source_.employee();
    if (needsEmployee() && employee == 0) {
        payroll_messages().inform(QStringLiteral("Seznam pracovníků nemá aktuální záznam."));
        return false;
    }
    return run_statement_step(this, [&] {
        const FiledSubmission filed = write(context(), employee);
        if (source_.written) source_.written();
        if (!filed.logged) payroll_messages().error(submission_log_failure_text());
        payroll_messages().inform(doneText(QDir::toNativeSeparators(filed.folder)));
    });
}

} // namespace morvel::payroll
