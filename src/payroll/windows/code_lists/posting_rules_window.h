#pragma once
#include "payroll/core/code_lists/posting_rules.h"
#include "payroll/core/posting/posting_parameters.h"
#include "payroll/windows/payroll_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace morvel::payroll {

// TForm37 "Účetní předpis": the accounts of one pay-list column.
class PostingRuleDialog : public DetailDialog {
    Q_OBJECT
public:
    explicit PostingRuleDialog(QWidget* parent = nullptr);
    bool edit(PostingRuleTable table, PostingRule& rule);

protected:
    bool confirm_save() override;

private:
    QLineEdit* column_;
    std::array<QLabel*, 8> labels_{};
    std::array<QLineEdit*, 8> values_{};
};

// TForm35 "Účetní předpisy a parametry pro zúčtování mezd": the posting rules of gross wages
// (Uctuj_hr) and of the other pay-list items (Uctuj_ci), one list at a time, beside the insurance
// account pairs, the second pillar's pair, the switches and the ledger's drive letter, which are
// kept when the window closes (it stays open while they are incomplete).
class PostingRulesWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit PostingRulesWindow(QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    void showTable(PostingRuleTable table);
    // Fills the parameters from the session's record and the payroll folder's Nastaveni.ini.
    void showParameters();
    PostingParameters typedParameters() const;
    PostingRuleDialog& dialog();
    // The settings as saved by the last close.
    const PayrollSettingsRecord& settings() const { return session().settings; }
    void reject() override;

protected:
    QList<store::TableModel::Column> columns() const override;

private:
    void buildParameters();
    void editRule(PostingRule rule);
    PostingRuleTable table_ = PostingRuleTable::GrossWages;
    QComboBox* choice_;
    std::array<QLineEdit*, 16> accounts_{};
    std::array<QLineEdit*, 4> pillar_{};
    std::array<QCheckBox*, 4> switches_{};
    QLineEdit* drive_ = nullptr;
    QList<QLabel*> columnLabels_;
};

} // namespace morvel::payroll
