#pragma once
#include <QString>

#include <functional>

class QWidget;

namespace morvel::payroll {

struct StatementSettings;

// Gives the named field the focus, first bringing forward the page it stands on.
void focus_statement_field(QWidget* window, const QString& name);

// Runs one step of a statement window (a file, a print, a selection). A refusal is told with the
// focus on the field it names; anything else that stops it is shown as an error. Returns whether
// the step went through.
bool run_statement_step(QWidget* window, const std::function<void()>& step);

// The employer's settings kept as a statement window closes; a file that cannot be written is shown.
void keep_statement_settings(const QString& payroll_folder, const StatementSettings& settings, bool with_email = true);

} // namespace morvel::payroll
