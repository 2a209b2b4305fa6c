#include "platform/report/template_editor.h"

#include "platform/report/report_error.h"

#include <QProcess>

namespace morvel::report {

bool wants_template_editor(bool developer_mode, Qt::KeyboardModifiers modifiers) {
    return developer_mode && modifiers.testFlag(Qt::ControlModifier);
}

QStringList editor_arguments(const EditorSetting& editor, const QString& file) {
    QStringList args;
    bool named = false;
    for (QString a : editor.arguments) {
        if (a.contains(QStringLiteral("{file}"))) {
            a.replace(QStringLiteral("{file}"), file);
            named = true;
        }
        args << a;
    }
    if (!named) args << file;
    return args;
}

void open_in_editor(const EditorSetting& editor, const QString& file) {
    if (editor.program.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Editor šablon sestav není nastaven."));
    if (!QProcess::startDetached(editor.program, editor_arguments(editor, file)))
        throw ReportError(QStringLiteral("Editor šablon „%1“ nelze spustit.").arg(editor.program));
}

} // namespace morvel::report
