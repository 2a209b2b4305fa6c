#pragma once
#include "payroll/core/gross/gross_wage_browse.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel {
class TkvEdit;
namespace store {
class Database;
}
} // namespace morvel

namespace morvel::payroll {

class PayrollLookups;

// TForm90 "Ruční oprava sociálních dávek": the days and daily rates of an older benefit record.
class BenefitDaysDialog : public QDialog {
    Q_OBJECT
public:
    explicit BenefitDaysDialog(QWidget* parent = nullptr);
    void show_days(const BenefitDays& days);
    BenefitDays days() const;
    // Saves only with every day count and rate given, else names the first one left empty.
    void accept() override;

private:
    std::array<TkvEdit*, 4> days_{}, rates_{};
};

// TForm19 "Oprava údajů hrubých mezd": one row's days, hours, cost assignment, amount and text.
class GrossWageCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit GrossWageCorrectionDialog(QWidget* parent = nullptr);
    // Shows the row for its column; false (with "Řídící soubor neodpovídá.") when the column
    // is not found once in Ridici.
    bool show_row(const GrossWageRow& row, const std::optional<ColumnParameters>& column);
    // The corrected row after the checks; nothing when a check refused (its field focused).
    std::optional<GrossWageRow> corrected(int year, const PayrollLookups& lookups);
    std::function<void()> showEmployees;

private:
    GrossWageRow row_;
    TkvEdit *daysWorked_, *daysNot_, *hoursWorked_, *hoursNot_, *hoursSecondary_;
    TkvEdit *centre_, *output_, *machine_, *amount_, *text_, *date_, *employee_;
    QPushButton* benefit_;
    BenefitDaysDialog* benefitDialog_;
};

// TForm110 "Oprava částky u hrubých mezd": the month's rows whose amount (and names) may be
// corrected right in the grid; a row's change is stored when the grid leaves it.
class AmountCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit AmountCorrectionWindow(QWidget* parent = nullptr);
    int open(store::Database& payroll, int month);
    QTableWidget* grid() const { return grid_; }
    void storeRow(int row);

private:
    store::Database* db_ = nullptr;
    int month_ = 1;
    QTableWidget* grid_;
    QList<GrossWageRow> rows_;
};

} // namespace morvel::payroll
