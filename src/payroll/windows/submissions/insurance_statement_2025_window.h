#pragma once
#include <QDialog>

class QLineEdit;

namespace morvel::payroll {

struct PayrollSession;
class StatementSettingsPanel;

// "Přehled o výši pojistného PVPOJ25" (TForm199): the employer's monthly statement of social
// insurance from 2025, written for the working month as a file of the outputs folder. The
// settings are kept whenever the window closes.
class InsuranceStatement2025Window : public QDialog {
    Q_OBJECT
public:
    explicit InsuranceStatement2025Window(QWidget* parent = nullptr);

    void open(const PayrollSession& session);
    StatementSettingsPanel* panel() const { return panel_; }
    // "Vytvořit": the file, or the message of what stops it.
    void create();

protected:
    void done(int result) override;

private:
    StatementSettingsPanel* panel_;
    QLineEdit* period_;
    QString payroll_folder_;
    int month_ = 1;
    int year_ = 2025;
    double employee_rate_ = 6.5;
    double employer_rate_ = 24.8;
};

} // namespace morvel::payroll
