#pragma once
#include "payroll/core/annual_tax/annual_settlement.h"
#include "payroll/core/annual_tax/annual_tax_prints.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct PayrollSession;

// "Výpočet daně a daňového zvýhodnění" (TFMZ_118): the employees whose card asks for the annual
// settlement, the 33 lines of the selected one in three columns (found, correction, total), the
// corrections stored as each box is left, and the form and recapitulation prints.
class AnnualTaxWindow : public QDialog {
    Q_OBJECT
public:
    explicit AnnualTaxWindow(QWidget* parent = nullptr);
    ~AnnualTaxWindow() override;

    // Fills the window for the session; false (after the message) when no card asks for the
    // settlement or the year has no figures.
    bool prepare(PayrollSession& session);
    // prepare, then shown modally.
    void open(PayrollSession& session);

    QTableWidget* employeeGrid() const { return grid_; }
    QLineEdit* correctionBox(int slot) const { return boxes_.value(slot); }
    QString foundText(int slot) const;
    QString totalText(int slot) const;
    QString notice() const;
    const AnnualSettlement& settlement() const { return settlement_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLines(QWidget* page);
    void reloadEmployees();
    void showEmployee();
    void showLines();
    void storeCorrection(int slot);
    void storeSpouse();
    void takeChildBirth();
    void storeInterest();
    std::vector<AnnualTaxEmployee> printedEmployees() const;
    void printForm();
    void printRecap();

    PayrollSession* session_ = nullptr;
    std::unique_ptr<store::Database> db_;
    std::vector<AnnualTaxEmployee> employees_;
    AnnualSettlement settlement_;
    QTableWidget* grid_;
    QLineEdit* from_;
    QLineEdit* to_;
    QMap<int, QLineEdit*> boxes_;
    QMap<int, QLabel*> found_;
    QMap<int, QLabel*> total_;
    QLineEdit* spouseIncome_;
    QCheckBox* spouseZtpp_;
    QLineEdit* spouseMonths_;
    QLineEdit* childBirth_;
    QLineEdit* interestMonths_;
    QCheckBox* interestBefore2021_;
    QLabel* notice_;
    QLabel* hint_;
    QRadioButton* forSelected_;
    QDateEdit* doneOn_;
};

} // namespace morvel::payroll
