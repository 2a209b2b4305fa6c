#pragma once
#include "payroll/windows/documents/employee_document.h"

class QCheckBox;
class QLineEdit;

namespace morvel::payroll {

// TForm123 "Přehled náhrad za pracovní neschopnost": the recorded sickness compensations of the
// list's current employee, or of everyone, over a range of months.
class SicknessCompensationPrintWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit SicknessCompensationPrintWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    void adjust(report::Report& report) const override;

private:
    QLineEdit *from_, *to_;
    QCheckBox *everyone_, *pagePerEmployee_;
};

} // namespace morvel::payroll
