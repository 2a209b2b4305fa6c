#include "shared/widgets/grid_helpers/template_print.h"

#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "platform/report/template_editor.h"
#include "platform/store/table_cursor.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>

namespace morvel {

std::shared_ptr<report::MemoryDataset> cursor_dataset(const store::TableCursor& cursor,
                                                      const std::function<bool(const store::Record&)>& keep) {
    QStringList fields;
    for (const store::FieldDef& f : cursor.def().fields)
        fields << f.name;
    auto data = std::make_shared<report::MemoryDataset>(fields);
    for (int i = 0; i < cursor.recordCount(); ++i) {
        const store::Record r = cursor.recordAt(i);
        if (!keep || keep(r)) data->add_row(r.values());
    }
    return data;
}

report::Report load_named_template(const QString& report_name) {
    return report::load_template(report::template_file(module_state().templates_folder, report_name));
}

void open_template_editor(const QString& report_name) {
    const QString setting =
        read_ini_string(module_state().morvel_ini_path(), QStringLiteral("Sablony"), QStringLiteral("Editor"), QString());
    QStringList words = QProcess::splitCommand(setting);
    report::EditorSetting editor;
    if (!words.isEmpty()) editor.program = words.takeFirst();
    editor.arguments = words;
    report::open_in_editor(editor, report::template_file(module_state().templates_folder, report_name));
}

void show_template_print(QWidget* parent, const QString& report_name, const report::DataSources& sources,
                         const QString& parent_form, const std::function<void(report::Report&)>& adjust) {
    try {
        if (report::wants_template_editor(module_state().developer_mode,
                                          QApplication::queryKeyboardModifiers())) {
            open_template_editor(report_name);
            return;
        }
        report::Report report = load_named_template(report_name);
        if (adjust) adjust(report);
        show_report_print(parent, report, sources, parent_form);
    } catch (const report::ReportError& e) {
        QMessageBox::warning(parent, program_title(), QString::fromUtf8(e.what()));
    }
}

void show_report_print(QWidget* parent, const report::Report& report, const report::DataSources& sources,
                       const QString& parent_form) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->preview(report, sources, parent_form);
}

} // namespace morvel
