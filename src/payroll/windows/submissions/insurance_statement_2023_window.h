#pragma once
#include "payroll/core/submissions/pvpoj2023.h"

#include <QDialog>

class QLabel;

namespace morvel::payroll {

struct PayrollSession;
class StatementSettingsPanel;

// "Přehled o výši pojistného" (TForm148) of the payroll years 2016 to 2024: the month's figures
// are shown in fields the user may overwrite, and the file takes them from there.
class InsuranceStatement2023Window : public QDialog {
    Q_OBJECT
public:
    explicit InsuranceStatement2023Window(QWidget* parent = nullptr);

    void open(const PayrollSession& session);
    // "Vytvoř"
    void create();
    Pvpoj2023Fields fields() const;

protected:
    void done(int result) override;

private:
    void showFields(const Pvpoj2023Fields& fields);
    QString field(const char* name) const;

    StatementSettingsPanel* panel_;
    QLabel* discountRows_;
    QLabel* discountBase_;
    QLabel* discount_;
    QString payroll_folder_;
    int month_ = 1;
    int year_ = 2024;
};

} // namespace morvel::payroll
