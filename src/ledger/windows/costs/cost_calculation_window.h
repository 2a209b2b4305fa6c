#pragma once
#include "ledger/core/costs/calculation_summaries.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

struct LedgerSession;

// TForm38 "Kalkulace": the year's costs and revenues by output and centre, printed as an itemised
// breakdown, by accounts, by calculation formulas or by calculation units.
class CostCalculationWindow : public QDialog {
    Q_OBJECT

public:
    CostCalculationWindow(LedgerSession& session, QWidget* parent);

    // Loads the journal's result-account rows; false when "Přerušit" stopped the load.
    bool prepare();
    CalculationFilter filter() const;
    CalculationOptions options() const;

    void printItemised();
    void printByAccounts();
    void printByFormulas();
    void printByUnits();
    void editFormulas();
    void editUnits();

private:
    QList<CalculationRow> withAdditions(const CalculationFilter& filter, bool* stopped);
    void refreshRestriction();

    LedgerSession& session_;
    QList<CalculationRow> base_;
    QLabel* status_;
    QLineEdit* firstMonth_;
    QLineEdit* lastMonth_;
    QLineEdit* outputs_;
    QLineEdit* centres_;
    QComboBox* year_;
    QComboBox* outputsMode_;
    QComboBox* split_;
    QComboBox* centresMode_;
    QComboBox* order_;
    QLabel* orderLabel_;
    QSpinBox* decimals_;
    QPushButton* clear_;
    StoppableProgress* progress_;
};

void open_cost_calculation(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
