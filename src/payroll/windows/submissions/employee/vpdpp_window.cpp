#include "payroll/windows/submissions/employee/vpdpp_window.h"

#include "payroll/core/submissions/employee/vpdpp_file.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::payroll {

VpdppWindow::VpdppWindow(EmployeeSubmissionSource source, QWidget* parent, const QDate& today)
    : EmployeeSubmissionWindow(QStringLiteral("TForm175"), QStringLiteral("ČSSZ.XML.DPP"), QStringLiteral("acVytvor"),
                               QStringLiteral("Vytvoř"), std::move(source), parent) {
    action_ = new ChoiceGroup(QStringLiteral("scAkce"), QStringLiteral("Akce"), vpdpp_action_items(), this);
    body()->addWidget(action_);
    auto* form = new QFormLayout;
    month_ = new QSpinBox(this);
    month_->setMaximumWidth(120);
    month_->setObjectName(QStringLiteral("scMesicDpp"));
    month_->setRange(1, 12);
    month_->setValue(std::max(1, today.month() - 1));
    form->addRow(QStringLiteral("Za měsíc"), month_);
    body()->addLayout(form);
    scope_ = new ChoiceGroup(QStringLiteral("scRozsah"), QStringLiteral("Rozsah"),
                             {QStringLiteral("Aktuální záznam"), QStringLiteral("Označené záznamy")}, this);
    body()->addWidget(scope_);
}

bool VpdppWindow::needsEmployee() const { return scope_->chosen() == 0; }

FiledSubmission VpdppWindow::write(const SubmissionContext& context, int employee) {
    const VpdppChoice choice{action_->chosen(), month_->value(), scope_->chosen() == 1};
    const QList<int> employees = choice.marked ? (source().marked ? source().marked() : QList<int>{}) : QList<int>{employee};
    return write_vpdpp(context, employees, choice);
}

QString VpdppWindow::doneText(const QString& folder) const {
    return QStringLiteral("Soubor vytvořen do složky ") + folder + QLatin1Char('.');
}

} // namespace morvel::payroll
