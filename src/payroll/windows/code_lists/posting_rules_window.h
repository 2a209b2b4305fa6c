#pragma once
#include "payroll/core/code_lists/posting_rules.h"
#include "payroll/windows/payroll_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <array>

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

// TForm35 "Účetní předpisy": the posting rules of gross wages (Uctuj_hr) and of the other
// pay-list items (Uctuj_ci), one list at a time.
class PostingRulesWindow : public PayrollListWindow {
    Q_OBJECT
public:
    explicit PostingRulesWindow(QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void showTable(PostingRuleTable table);
    PostingRuleDialog& dialog();

protected:
    QList<store::TableModel::Column> columns() const override;

private:
    void editRule(PostingRule rule);
    PostingRuleTable table_ = PostingRuleTable::GrossWages;
    QComboBox* choice_;
};

} // namespace morvel::payroll
