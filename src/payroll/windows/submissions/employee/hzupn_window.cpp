#include "payroll/windows/submissions/employee/hzupn_window.h"

#include "payroll/core/submissions/statement_lines.h"
#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

HzupnWindow::HzupnWindow(EmployeeSubmissionSource source, QWidget* parent)
    : EmployeeSubmissionWindow(QStringLiteral("TForm178"),
                               QStringLiteral("Hlášení zaměstnavatele / osoby dobrovolně nemocensky pojištěné při "
                                              "ukončení pracovní neschopnosti"),
                               QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit"), std::move(source), parent) {}

void HzupnWindow::showEvent(QShowEvent* event) {
    report_.reset();
    compose_error_.clear();
    if (const int employee = source().employee(); employee != 0) {
        try {
            report_ = compose_hzupn(context(), employee);
        } catch (const StatementError& e) {
            compose_error_ = e.message();
        } catch (const xml::XmlError& e) {
            compose_error_ = e.message();
        }
    }
    EmployeeSubmissionWindow::showEvent(event);
}

FiledSubmission HzupnWindow::write(const SubmissionContext& context, int employee) {
    if (!compose_error_.isEmpty()) throw StatementError(compose_error_);
    if (!report_ || report_->employee.number != employee) report_ = compose_hzupn(context, employee);
    return write_hzupn(context, *report_);
}

QString HzupnWindow::doneText(const QString& folder) const {
    return QStringLiteral("Uloženo do složky ") + folder + QLatin1Char('.');
}

} // namespace morvel::payroll
