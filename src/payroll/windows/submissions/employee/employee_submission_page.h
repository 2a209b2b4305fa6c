#pragma once
#include "payroll/core/submissions/employee/submission_log.h"
#include "payroll/windows/submissions/employee/employee_submission_window.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace morvel {
class OutputGroupWindow;
}

namespace morvel::payroll {

// The employee list's page "e-Podání": the current employee's log of written files, newest first;
// "Přidat" opens the group window "Nové ePodání" of the seven submissions, "Smazat" deletes a log
// row (never the file), "e-Portál" opens the administration's portal.
class EmployeeSubmissionPage : public QWidget {
    Q_OBJECT
public:
    EmployeeSubmissionPage(EmployeeSubmissionSource source, QWidget* parent = nullptr);

    // Reads the current employee's log again, the newest row current.
    void currentChanged();
    void addSubmission();
    void deleteRow();
    void openPortal();
    // The group window with the seven submissions, made on first use.
    OutputGroupWindow& groupWindow();
    QTableWidget* grid() const { return grid_; }
    const QList<SubmissionLogRow>& rows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EmployeeSubmissionSource source_;
    QTableWidget* grid_;
    QPushButton* delete_;
    QList<SubmissionLogRow> rows_;
    OutputGroupWindow* group_ = nullptr;
};

// The address of the administration's portal that "e-Portál" opens.
QString cssz_portal_address();

} // namespace morvel::payroll
