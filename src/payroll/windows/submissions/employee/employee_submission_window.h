#pragma once
#include "payroll/core/submissions/employee/submission_employee.h"
#include "payroll/core/submissions/employee/submission_file.h"
#include "payroll/core/submissions/statement_lines.h"

#include <QGroupBox>
#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

namespace morvel::payroll {

struct PayrollSession;

// Where the e-submissions take their employee from: the employee list's current card and its
// marked cards in the list's order; `written` reopens the list's log after a file.
struct EmployeeSubmissionSource {
    std::function<const PayrollSession&()> session;
    std::function<int()> employee;  // 0 when the list has no current card
    std::function<QList<int>()> marked = {};
    std::function<void()> written = {};
};

// A radio group of items, one of them chosen.
class ChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    ChoiceGroup(const QString& name, const QString& caption, const QStringList& items, QWidget* parent);
    int chosen() const;
    void choose(int item);

signals:
    void chosenChanged(int item);

private:
    QButtonGroup* buttons_;
};

// One e-submission of the list's group window "Nové ePodání": its inputs above, its one action
// below. The action writes the current employee's file and tells where it went.
class EmployeeSubmissionWindow : public QWidget {
    Q_OBJECT
public:
    EmployeeSubmissionWindow(const QString& form_name, const QString& caption, const QString& action_name,
                             const QString& action_caption, EmployeeSubmissionSource source, QWidget* parent = nullptr);

    // The action ("Vytvořit"); false when it stopped, and the user was told why.
    bool create();
    QPushButton* actionButton() const { return action_; }

protected:
    // Writes the file; may throw StatementError with its field, or any error.
    virtual FiledSubmission write(const SubmissionContext& context, int employee) = 0;
    // "Soubor uložen do složky " + folder, as each submission words it.
    virtual QString doneText(const QString& folder) const = 0;
    // The register of agreements may write for the marked cards without a current one.
    virtual bool needsEmployee() const { return true; }

    SubmissionContext context() const;
    const EmployeeSubmissionSource& source() const { return source_; }
    QVBoxLayout* body() const { return body_; }

private:
    EmployeeSubmissionSource source_;
    QVBoxLayout* body_;
    QPushButton* action_;
};

} // namespace morvel::payroll
