#pragma once
#include "ledger/core/code_lists/chart_entry.h"
#include "ledger/windows/code_lists/field_detail_dialog.h"
#include "ledger/windows/code_lists/ledger_list_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace morvel::ledger {

// TForm157 "Účet účtového rozvrhu": one account of the chart.
class AccountDetail : public FieldDetailDialog {
    Q_OBJECT
public:
    AccountDetail(store::Database& db, QWidget* parent);
    // Fills the detail; `adding` is the flag novy.
    void start(bool adding, const AccountEntry& entry);
    void start_new(const QVariantHash&) override;
    void start_edit(const store::Record& row) override { start(false, account_entry_of(row)); }
    QVariantHash row_values() const override { return account_row_values(entry()); }
    AccountEntry entry() const;
    // check_account_entry on what the detail holds.
    void check_account_entry();

protected:
    void showEvent(QShowEvent* event) override;

private:
    store::Database& db_;
    bool novy_ = true;
    int puv_su_ = -1, puv_au_ = -1;
    QCheckBox* tax_return_;
    QRadioButton* characters_[3];
};

// TForm156 "Účtový rozvrh": the chart of accounts with its filter and order.
class ChartWindow : public LedgerListWindow {
    Q_OBJECT
public:
    ChartWindow(LedgerSession& session, QWidget* parent = nullptr);

    void add() override;
    void remove() override;
    void print() override;

    // "Vybrat" is enabled only for an opener that picks; the ledger never does.
    void set_picking(bool picking);
    // build_chart_query from the filter panel.
    void build_chart_query();
    // clear_chart_filter: "Od" 0, "Do" 999, no name.
    void clear_chart_filter();

protected:
    void showEvent(QShowEvent* event) override;
    // Double-click and Enter add an account where there is none to edit.
    void activate_row() override;
    FieldDetailDialog* make_detail() override;

private:
    void show_all();
    QSpinBox* from_;
    QSpinBox* to_;
    QLineEdit* name_;
    QComboBox* order_;
};

} // namespace morvel::ledger
