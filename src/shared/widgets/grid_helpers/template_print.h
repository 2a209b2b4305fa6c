#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/dataset.h"
#include "platform/report/report_model.h"
#include "platform/store/record.h"

#include <functional>
#include <memory>

class QWidget;

namespace morvel {
namespace store {
class TableCursor;
}

// The rows of a cursor (its order, range and filter) as a report dataset with every column of
// the table; `keep`, when given, chooses the rows.
std::shared_ptr<report::MemoryDataset>
cursor_dataset(const store::TableCursor& cursor, const std::function<bool(const store::Record&)>& keep = {});

// The template of that name ("uc_strediska.fr3") from the templates folder; throws ReportError.
report::Report load_named_template(const QString& report_name);

// Prints a template report: with developer mode on and Ctrl held the template opens in the
// editor set in Morvel.ini [Sablony] Editor; otherwise the shared preview shows the report.
// A missing template or dataset is shown as an error message. `adjust` changes the loaded
// template for this print (bands the run leaves out).
void show_template_print(QWidget* parent, const QString& report_name, const report::DataSources& sources,
                         const QString& parent_form, const std::function<void(report::Report&)>& adjust = {});

// Opens the template in the editor set in Morvel.ini [Sablony] Editor; throws ReportError.
void open_template_editor(const QString& report_name);

// Shows a report in the shared preview and waits until the preview is closed.
void show_report_print(QWidget* parent, const report::Report& report, const report::DataSources& sources,
                       const QString& parent_form);

} // namespace morvel
