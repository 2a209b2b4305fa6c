/*
 * Declares a dialog around an employee grid, tabbed pages and a save panel; the session, the
 * current employee's number and the edit flags stay in the object between calls.
 */
#pragma once
#include "payroll/core/jmhz/personnel_record.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/jmhz/edit_protocol.h"

#include <QDialog>

class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace morvel::payroll {

// "Personalistika" (TPersonalistika): the personnel attributes of every employee, kept in karty.
class PersonnelWindow : public QDialog {
    Q_OBJECT
public:
    explicit PersonnelWindow(QWidget* parent = nullptr);
    void open(const PayrollSession& session);

    QTableWidget* list() const { return list_; }
    // Hands out a reference to the member, so a caller that holds on to it sees later changes of
    // the flags.
    const EditFlags& flags() const { return flags_; }
    int currentEmployee() const { return employee_; }
    void save();    // "Uložit"
    void cancel();  // "Storno"
    void back();    // "Zpět"
    void chooseColumn();  // "Sloupec"

protected:
    // Qt ends up here on Escape and on closing by the title bar, as well as on direct calls.
    void reject() override;

private:
    void reload(int keep_employee);
    void loadEmployee();
    void check();
    void updateActions();
    void pick(const PersonnelField& field);
    PersonnelValues values() const;

    PayrollSession session_;
    QTableWidget* list_;
    QTabWidget* pages_;
    QPlainTextEdit* memo_;
    QWidget* savePanel_;
    EditFlags flags_;
    int employee_ = 0;
    // -1 is also what currentRow() gives when no row is current.
    int listRow_ = -1;
    QString optionalId_;
    QString optionalTitle_;
};

} // namespace morvel::payroll
