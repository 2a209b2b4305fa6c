#pragma once
#include "payroll/core/employees/employee_documents.h"
#include "payroll/windows/documents/employee_document.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace morvel::payroll {

// TForm135 "Dohoda o provedení práce": the agreement's fields (seven of them kept in the firm's
// Data.ini), filled from the current employee's fixed item; "Náhled" only while the checks find
// nothing.
class WorkAgreementWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit WorkAgreementWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);
    WorkAgreement entered() const;
    QStringList faults() const;

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    bool readyToPreview() override;
    void showEvent(QShowEvent* event) override;

private:
    void check();
    QString dataIni() const;

    QLineEdit* represented_;
    QPlainTextEdit* work_;
    QLineEdit* place_;
    QPlainTextEdit* duration_;
    QPushButton* fill_duration_;
    QSpinBox* hours_;
    QPlainTextEdit* terms_;
    QPushButton* fill_terms_;
    QLineEdit* reward_;
    QLineEdit* account_;
    QLineEdit* signed_at_;
    QDateEdit* signed_on_;
    QLabel* faults_;
};

// TForm180 "Potvrzení o zaměstnání": the current card for the template to read.
class EmploymentConfirmationWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit EmploymentConfirmationWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
};

// TForm179 "Karta pracovníka": the current card, or with "Všechny záznamy" the list's cards.
class EmployeeCardPrintWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit EmployeeCardPrintWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;

private:
    QCheckBox* all_;
};

// TForm183 "Jmenný seznam pracovníků": the list's cards.
class NameListWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit NameListWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    bool needsEmployee() const override { return false; }
};

// TForm184 "Podpisová listina": the list's cards under a heading and an introductory text.
class SignatureListWindow : public EmployeeDocumentWindow {
    Q_OBJECT
public:
    explicit SignatureListWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
    report::DataSources sources(const PayrollSession& session, int employee) override;
    bool needsEmployee() const override { return false; }

private:
    QLineEdit* heading_;
    QPlainTextEdit* text_;
};

// TForm181 "Pracovníci - Export": the list's grid into a CSV file.
class EmployeeExportWindow : public QWidget {
    Q_OBJECT
public:
    explicit EmployeeExportWindow(EmployeeDocumentSource source, QWidget* parent = nullptr);
    // "Export": the save dialog, then the file; gives the path written, empty when cancelled.
    QString exportList();

private:
    EmployeeDocumentSource source_;
};

} // namespace morvel::payroll
