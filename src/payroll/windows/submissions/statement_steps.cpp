/*
 * Shared steps of the statement windows: running an action with its failures shown to the user,
 * bringing a refused field into view, and saving the settings. A StatementError carries the field
 * name that leads from the first to the second.
 */
#include "payroll/windows/submissions/statement_steps.h"

#include "payroll/core/submissions/statement_lines.h"
#include "payroll/core/submissions/statement_settings.h"
#include "payroll/main_window/payroll_main_window.h"
#include "platform/file_error.h"
#include "shared/core/xml/xml_writer.h"

#include <QLineEdit>
#include <QTabWidget>

namespace morvel::payroll {

void focus_statement_field(QWidget* window, const QString& name) {
    if (name.isEmpty()) return;
    auto* edit = window->findChild<QLineEdit*>(name);
    if (!edit) return;
    // Climbs from the edit to the window and switches each tab widget on the way, so a field on
    // nested pages becomes visible too.
    for (QWidget* w = edit; w && w != window; w = w->parentWidget()) {
        // A tab's page stands in the tab widget's inner stack.
        QWidget* stack = w->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr); tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
    edit->setFocus();
}

bool run_statement_step(QWidget* window, const std::function<void()>& step) {
    try {
        step();
        // The particular errors are caught ahead of std::exception because the first matching
        // handler wins.
        return true;
    } catch (const StatementError& e) {
        payroll_messages().inform(e.message());
        focus_statement_field(window, e.field());
    } catch (const xml::XmlError& e) {
        payroll_messages().inform(e.message());
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    return false;
}

// A FileError ends here, so a failed write does not stop the caller.
void keep_statement_settings(const QString& payroll_folder, const StatementSettings& settings, bool with_email) {
    try {
        write_statement_settings(payroll_folder, settings, with_email);
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
    }
}

} // namespace morvel::payroll
