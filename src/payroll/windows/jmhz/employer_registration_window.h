#pragma once
#include "payroll/core/jmhz/employer_registration.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QPlainTextEdit;

namespace morvel::payroll {

// "Doregistrace zaměstnavatele (REGZEL_DOPL)" (TRegzelDopl): the employer's data of the monthly
// report, kept in Data.ini whenever the window closes, and the file regzel_dopl.xml.
class EmployerRegistrationWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmployerRegistrationWindow(QWidget* parent = nullptr);
    void open(const PayrollSession& session);
    void generate();  // "Generovat XML"
    EmployerRegistration values() const;

protected:
    void done(int result) override;

private:
    void check();
    QString dataIni_;
    QPlainTextEdit* memo_;
};

} // namespace morvel::payroll
