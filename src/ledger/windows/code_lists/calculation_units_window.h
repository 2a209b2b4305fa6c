#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "ledger/windows/code_lists/ledger_list_window.h"

namespace morvel::ledger {

// TForm177 "Kalkulační jednotky": number and name of one unit.
class UnitDetail : public FieldDetailDialog {
    Q_OBJECT
public:
    explicit UnitDetail(QWidget* parent);
    // check_unit_entry on the detail: shows the messages, true when there are none.
    bool check_unit_entry();

protected:
    bool confirm_save() override { return check_unit_entry(); }
    void showEvent(QShowEvent* event) override;
};

// TForm99 "Aktualizace kalkulačních jednotek": the units of Kalk_jed in the order of their number.
class CalculationUnitsWindow : public LedgerListWindow {
    Q_OBJECT
public:
    CalculationUnitsWindow(LedgerSession& session, QWidget* parent = nullptr);

    void remove() override;
    void print() override;

protected:
    void showEvent(QShowEvent* event) override;
    FieldDetailDialog* make_detail() override { return new UnitDetail(this); }
    QVariantHash new_row_defaults() const override { return {{QStringLiteral("Cislo"), 0}}; }
};

} // namespace morvel::ledger
