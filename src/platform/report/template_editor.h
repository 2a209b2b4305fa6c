#pragma once
#include <QString>
#include <QStringList>

namespace morvel::report {

// The outside editor for templates: a program and its arguments; "{file}" in an argument stands
// for the template, which is appended as the last argument when no argument names it.
struct EditorSetting {
    QString program;
    QStringList arguments;
};

// With developer mode on, a held Ctrl at the start of a template print opens the designer instead.
bool wants_template_editor(bool developer_mode, Qt::KeyboardModifiers modifiers);

// The argument list the editor gets for a file.
QStringList editor_arguments(const EditorSetting& editor, const QString& file);

// Starts the editor on the file without a shell and without waiting; throws ReportError when no
// editor is set or it cannot be started.
void open_in_editor(const EditorSetting& editor, const QString& file);

} // namespace morvel::report
