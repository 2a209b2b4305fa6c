#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "ledger/windows/code_lists/ledger_list_window.h"

namespace morvel::ledger {

// TForm6 "Povolený výkon": one output with its cost centres.
class OutputDetail : public FieldDetailDialog {
    Q_OBJECT
public:
    explicit OutputDetail(QWidget* parent);
    // The row to write, the listed centres normalised by tridit.
    QVariantHash row_values() const override;

protected:
    // Refuses an interval with one bound only.
    bool confirm_save() override;
};

// TForm5 "Povolené výkony": the outputs in the order of their number.
class OutputsWindow : public LedgerListWindow {
    Q_OBJECT
public:
    OutputsWindow(LedgerSession& session, QWidget* parent = nullptr);

    void remove() override;
    void print() override;

protected:
    FieldDetailDialog* make_detail() override { return new OutputDetail(this); }
    QVariantHash new_row_defaults() const override;
};

// nastav_vychozi_hodnoty: a new output allows centre 0 and has no interval.
QVariantHash new_output_defaults();

} // namespace morvel::ledger
