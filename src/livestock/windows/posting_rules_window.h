#pragma once
#include "livestock/core/posting/posting_rules.h"
#include "livestock/windows/livestock_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "shared/widgets/unsaved_guard.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::livestock {

// TForm29 "Účetní předpis": one rule, its category and movement named as they are typed.
class PostingRuleDialog : public DetailDialog {
    Q_OBJECT
public:
    PostingRuleDialog(LivestockSession& session, QWidget* parent = nullptr);
    bool edit(LivestockPostingRule& rule);
    void reject() override;

private:
    void nameCodes();

    LivestockSession& session_;
    QLineEdit* category_;
    QLineEdit* movement_;
    QLabel* categoryName_;
    QLabel* movementName_;
    std::array<QLineEdit*, 8> accounts_{};
    QComboBox* value_;
    QCheckBox* units_;
    UnsavedGuard guard_{this};
};

// TForm41 "Kontrola úplnosti účetního předpisu": combinations without a rule, rules without a combination.
class RuleCompletenessWindow : public QDialog {
    Q_OBJECT
public:
    RuleCompletenessWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();

private:
    LivestockSession& session_;
    QListWidget* missing_;
    QListWidget* needless_;
};

// TForm28 "Účetní předpis": the rules by category or by movement, their print, the check and the bulk copy.
class PostingRulesWindow : public LivestockListWindow {
    Q_OBJECT
public:
    PostingRulesWindow(LivestockSession& session, QWidget* parent = nullptr);
    void add() override;
    void edit() override;
    void remove() override;
    void print() override;
    void copyRules();

protected:
    QList<store::TableModel::Column> columns() const override;
    void reload_lists() override {}
    void before_open() override;

private:
    PostingRuleDialog* dialog();
    RuleOrder order() const;

    QComboBox* sort_;
    QLineEdit* copyTarget_;
    QLineEdit* copySource_;
    QLineEdit* copyMovement_;
    QPushButton* copy_;
};

} // namespace morvel::livestock
