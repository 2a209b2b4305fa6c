#pragma once
#include "payroll/core/outputs/holiday_drawing.h"
#include "payroll/windows/documents/employee_document.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace morvel::payroll {

// TForm192 "Čerpání dovolené": every employee's holiday entitlement, what the pay lists of the
// year drew month by month and what remains, for those with something left, all or a range.
class HolidayDrawingWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit HolidayDrawingWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

    // The choices of the window; throws ActionError for a bound that is no whole number.
    HolidayDrawingFilter filter() const;

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    bool needsEmployee() const override { return false; }

private:
    QRadioButton *withLeft_, *all_, *range_;
    QLineEdit *from_, *to_;
    QCheckBox* byCentre_;
    QLineEdit *centreFrom_, *centreTo_;
};

} // namespace morvel::payroll
