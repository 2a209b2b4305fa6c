#pragma once
#include "ledger/core/costs/calculation_formulas.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;

// TForm67 "KONTROLA  KALKULAČNÍCH  VZORCŮ": the faults of the formula lines and the journal's
// outputs no formula covers.
class FormulaCheckWindow : public QDialog {
    Q_OBJECT

public:
    FormulaCheckWindow(LedgerSession& session, QWidget* parent);
    void showCheck(const FormulaCheck& check);
    const FormulaCheck& check() const { return check_; }

private:
    LedgerSession& session_;
    FormulaCheck check_;
    QListWidget* lineFaults_;
    QListWidget* outputFaults_;
    QPushButton* print_;
};

// The gate of the calculation by formulas: true when the check finds nothing; otherwise the
// window stays open with the faults and the run does not start.
bool check_formulas_before_run(QWidget* owner, LedgerSession& session, const QList<FormulaLine>& lines,
                               const QList<CalculationRow>& base);
// The check opened for reading: stays open, also with no fault.
void show_formula_check(QWidget* owner, LedgerSession& session, const QList<FormulaLine>& lines,
                        const QList<CalculationRow>& base);

} // namespace morvel::ledger
