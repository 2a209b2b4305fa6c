#pragma once
#include "payroll/core/jmhz/registration_obligations.h"
#include "payroll/core/jmhz/registration_submissions.h"
#include "payroll/core/jmhz/regzec_file.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

#include <memory>

class QTableWidget;

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class AttributeEvaluator;
class EmployeePickerDialog;
class FoundValueDialog;
class SubmissionDetailDialog;
class ValidationDialog;

// "Podání Registrace zaměstnance" (TPodaniRegzec): the registration submissions, their employees
// and found values, the file REGZEC with its validation and the accepted mark.
class RegistrationSubmissionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit RegistrationSubmissionsWindow(QWidget* parent = nullptr);
    ~RegistrationSubmissionsWindow() override;
    void open(const PayrollSession& session);

    QTableWidget* submissionsList() const { return submissionsGrid_; }
    QTableWidget* employeesList() const { return employeesGrid_; }
    QTableWidget* valuesList() const { return valuesGrid_; }
    RegistrationSubmissions& submissions() { return *submissions_; }

    // The actions, as their buttons run them.
    void addSubmission();
    void editSubmission();
    void deleteSubmission();
    void addEmployees();
    void removeEmployee();
    void recalculate();
    void editValue();
    void generate();  // "Generovat XML"; gives the file it wrote through lastFile()
    void toggleAccepted();
    void toggleValuesPanel();
    QString lastFile() const { return lastFile_; }

private:
    void reloadSubmissions(int keep_number, bool last_when_gone = false);
    void reloadEmployees();
    void reloadValues();
    void updateActions();
    int currentSubmission() const;
    int currentEmployeeRow() const;
    int currentValueRow() const;
    bool ask(const QString& question);
    void run(const std::function<void()>& step);

    PayrollSession session_;
    std::unique_ptr<store::Database> payroll_;
    std::unique_ptr<AttributeEvaluator> evaluator_;
    std::unique_ptr<RegistrationSubmissions> submissions_;
    AttributeObligations obligations_;
    RegzecContext context_;
    QList<RegistrationSubmission> shown_;
    QList<RegistrationMember> members_;
    QList<FoundValue> values_;
    bool accepted_ = false;
    QString lastFile_;
    QTableWidget* submissionsGrid_;
    QTableWidget* employeesGrid_;
    QTableWidget* valuesGrid_;
    QWidget* valuesPanel_;
    SubmissionDetailDialog* detail_ = nullptr;
    EmployeePickerDialog* picker_ = nullptr;
    FoundValueDialog* editor_ = nullptr;
    ValidationDialog* validation_ = nullptr;
};

} // namespace morvel::payroll
