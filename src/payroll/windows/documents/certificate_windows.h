#pragma once
#include "payroll/windows/documents/employee_document.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QStackedWidget;

namespace morvel::payroll {

class ClerkFields;

// TForm146 "Potvrzení o zdanitelných příjmech ze závislé činnosti": the year's certificate of the
// months taxed by advances, with the few lines the clerk types (the page of the year's form).
class IncomeCertificateWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit IncomeCertificateWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QStackedWidget* pages_;
    QLineEdit* lifeInsurance_;
    QLineEdit* relief5_;
    QLineEdit* relief6_;
    std::array<QLineEdit*, 5> paid_{};
    std::array<QLineEdit*, 5> deducted_{};
    QLineEdit* overpaid_;
    ClerkFields* clerk_;
};

// TForm147: the certificate of the months taxed by the withholding rate.
class WithholdingCertificateWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit WithholdingCertificateWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCheckBox* residentCz_;
    QCheckBox* residentEu_;
    ClerkFields* clerk_;
};

} // namespace morvel::payroll
