#pragma once
#include <QString>
#include <QStringList>

namespace morvel::livestock {

class LivestockCodeLists;

// A category as typed in its edit window, every field as its text.
struct CategoryForm {
    QString number, name;
    bool category_panel = true;  // shown for a category, hidden for a group header
    QString synthetic_account, analytic_account, output;
    int record_kind = 0;  // 0 while none is chosen
    QString movements, transfers, stables, centres;  // rules A-D
    QString accounting_group, depreciation_group, accounting_percent;
    QString tax_group, tax_percent, which_year;
};

// The findings of the edit window's check, in the window's order; none lets the category be saved.
QStringList check_category_form(const CategoryForm& form, const LivestockCodeLists& lists);

// What the check list shows when it found nothing.
QStringList no_findings_lines();

// The tax percentage fits the tax group: group 1 up to 20, group 2 up to 11, never 0.
bool tax_percent_fits_group(int group, double percent);

// Refusals of "Uložit" and "Smazat"; empty when the action may go on. `former` is -1 for a new row.
QString category_save_refusal(int number, int former, const LivestockCodeLists& lists);
QString category_delete_refusal(int number, const LivestockCodeLists& lists);

// A typed number with a decimal comma or point; 0 for a text that is no number.
double typed_amount(const QString& text);

} // namespace morvel::livestock
