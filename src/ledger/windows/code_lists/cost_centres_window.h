#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "ledger/windows/code_lists/ledger_list_window.h"

namespace morvel::ledger {

// TForm7 "Střediska": the cost centres the chart and the outputs use, rebuilt whenever shown;
// only their names are entered (detail TFStrDet "Středisko").
class CostCentresWindow : public LedgerListWindow {
    Q_OBJECT
public:
    CostCentresWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Rebuilds the table from the chart and the outputs and goes to the first row.
    void rebuild();
    void add() override;
    void remove() override;
    void print() override;

protected:
    void showEvent(QShowEvent* event) override;
    FieldDetailDialog* make_detail() override;
};

} // namespace morvel::ledger
