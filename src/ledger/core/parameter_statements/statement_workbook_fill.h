#pragma once
#include "ledger/core/parameter_statements/statement_rounding.h"
#include "ledger/core/parameter_statements/statement_values.h"
#include "platform/xlsx_template.h"

#include <QList>
#include <optional>

namespace morvel::ledger {

// The business statements the result window fills into workbooks of the ledger folder.
enum class WorkbookStatement { Balance, Income };

// The template in the templates folder and the workbook it fills, without the extension:
// "Rozvaha-zkracena" -> "ro_zk_26". Nothing for the contributory layout.
struct StatementWorkbookNames {
    QString template_name;
    QString target_name;
};
std::optional<StatementWorkbookNames> statement_workbook_names(StatementLayout layout, WorkbookStatement statement,
                                                               int year);

// What the workbook's header shows of the compilation and the firm.
struct StatementWorkbookHeading {
    int year = 0;
    int month = 12;
    StatementRounding rounding = StatementRounding::None;
    QString ico;
    QString adr1, adr2, adr3;
};

// "(v celých tisících Kč)": the units line of the workbooks for a rounding choice.
QString workbook_units_text(StatementRounding rounding);

// The header cells and then, row by row, the value cells of the statement's workbook: only rows
// the workbook's form has, each value as a number (zero too), a full balance sheet's correction
// with its sign reversed as the form prints it.
QList<XlsxCell> statement_workbook_cells(StatementLayout layout, WorkbookStatement statement,
                                         const StatementValues& values, const StatementWorkbookHeading& heading);

// "POZOR: výkaz ve tvaru EXCEL již existuje. … Smazat a přepsat?" with the time the workbook was made.
QString workbook_overwrite_question(const QString& existing_path);

// Fills the template of `templates_folder` into the ledger folder's workbook and gives its path.
// Throws FileError when the template is missing or the workbook cannot be written.
QString build_statement_workbook(const QString& templates_folder, const QString& ledger_folder,
                                 StatementLayout layout, WorkbookStatement statement, const StatementValues& values,
                                 const StatementWorkbookHeading& heading);

// Where the workbook of this statement lies (or would lie) in the ledger folder.
QString statement_workbook_path(const QString& ledger_folder, StatementLayout layout, WorkbookStatement statement,
                                int year);

} // namespace morvel::ledger
