#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace morvel::payroll {

// One action of the payroll main window: its button stands under `heading` in one of the three
// button panels (0-2).
struct PayrollAction {
    QString name;     // "acNastaveniParametru"
    QString caption;  // the button's text
    int panel;
    QString heading;
    bool needs_firm = true;  // refused with "Nejdříve vyberte firmu." while no firm is chosen
};

const std::vector<PayrollAction>& payroll_actions();
const PayrollAction* find_payroll_action(const QString& name);

// The refusal of an action for the firm ("" = none chosen), or nothing when it may run.
std::optional<QString> payroll_firm_guard(const PayrollAction& action, const QString& firm);

// Said when a task waits for the pay list's layout the user left unsaved.
QString payroll_without_layout_text(int year);

// The window "Přehled o výši pojistného" opens for a year.
QString insurance_statement_form(int year);

} // namespace morvel::payroll
