#pragma once
#include "payroll/windows/documents/employee_document.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace morvel::payroll {

// TForm198: the employee's taxpayer declaration for the year, with the other taxpayer who also
// supports the children when there is one.
class TaxpayerDeclarationWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit TaxpayerDeclarationWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    void showEvent(QShowEvent* event) override;

private:
    QDateEdit* date_;
    QCheckBox* other_;
    QGroupBox* otherGroup_;
    QLineEdit *firstName_, *surname_, *birthNumber_, *residence_, *payerName_, *payerAddress_;
    QCheckBox *claims_, *employed_;
};

// TForm200: the employee's request for the annual settlement of advances and tax advantage.
class SettlementRequestWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit SettlementRequestWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
};

} // namespace morvel::payroll
