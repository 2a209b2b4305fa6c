#include "payroll/windows/submissions/employee/type_and_day_windows.h"

#include "payroll/core/submissions/employee/eldp_file.h"
#include "payroll/core/submissions/employee/onz_file.h"
#include "shared/widgets/date_field.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace morvel::payroll {

TypeAndDayWindow::TypeAndDayWindow(const QString& form_name, const QString& caption, const QStringList& types,
                                   EmployeeSubmissionSource source, QWidget* parent)
    : EmployeeSubmissionWindow(form_name, caption, QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit"),
                               std::move(source), parent) {
    type_ = new ChoiceGroup(QStringLiteral("scTypPodani"), QStringLiteral("Typ podání"), types, this);
    body()->addWidget(type_);
    auto* form = new QFormLayout;
    day_ = new DateField(this);
    day_->setMaximumWidth(120);
    day_->setObjectName(QStringLiteral("scPlatnostKeDni"));
    day_->setDate(DateValue::today());
    form->addRow(QStringLiteral("Platnost ke dni"), day_);
    body()->addLayout(form);
}

void TypeAndDayWindow::showEvent(QShowEvent* event) {
    type_->choose(0);
    EmployeeSubmissionWindow::showEvent(event);
}

QDate TypeAndDayWindow::chosenDay() const {
    if (day_->date().isNull())
        throw StatementError(QStringLiteral("Zadejte datum Platnost ke dni."), QStringLiteral("scPlatnostKeDni"));
    return day_->date().date();
}

OnzWindow::OnzWindow(EmployeeSubmissionSource source, QWidget* parent)
    : TypeAndDayWindow(QStringLiteral("TForm185"), QStringLiteral("ONZ"), onz_type_items(), std::move(source), parent) {
    connect(type_, &ChoiceGroup::chosenChanged, this, [this](int item) { day_->setEnabled(onz_type_has_date(item)); });
}

void OnzWindow::showEvent(QShowEvent* event) {
    TypeAndDayWindow::showEvent(event);
    day_->setEnabled(onz_type_has_date(type_->chosen()));
}

FiledSubmission OnzWindow::write(const SubmissionContext& context, int employee) {
    const int item = type_->chosen();
    return write_onz(context, employee, {item, onz_type_has_date(item) ? chosenDay() : QDate()});
}

QString OnzWindow::doneText(const QString& folder) const { return QStringLiteral("Soubor uložen do složky ") + folder; }

EldpWindow::EldpWindow(EmployeeSubmissionSource source, QWidget* parent)
    : TypeAndDayWindow(QStringLiteral("TForm186"), QStringLiteral("ELDP"), eldp_type_items(), std::move(source), parent) {}

FiledSubmission EldpWindow::write(const SubmissionContext& context, int employee) {
    return write_eldp(context, employee, {type_->chosen(), chosenDay()});
}

QString EldpWindow::doneText(const QString& folder) const { return QStringLiteral("Soubor uložen do složky ") + folder; }

} // namespace morvel::payroll
