#pragma once
#include "payroll/core/wage_sheets/wage_sheet_summary.h"
#include "payroll/windows/documents/employee_document.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace morvel::payroll {

// TFMZ_117 "Sumář mzdových listů" of the list's "Výstupy": the year's tax and insurance lines by
// month, of the list's current employee or of everyone, for one kind of tax.
class WageSheetSummaryWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit WageSheetSummaryWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);
    SummaryTaxKind taxKind() const;

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    bool needsEmployee() const override;
    bool readyToPreview() override;

private:
    std::array<QRadioButton*, 3> kinds_{};
    QCheckBox* all_;
};

} // namespace morvel::payroll
