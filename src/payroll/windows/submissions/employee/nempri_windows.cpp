#include "payroll/windows/submissions/employee/nempri_windows.h"

#include "payroll/core/submissions/employee/nempri_file.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace morvel::payroll {

Nempri20Window::Nempri20Window(EmployeeSubmissionSource source, QWidget* parent)
    : EmployeeSubmissionWindow(QStringLiteral("TForm182"), QStringLiteral("Příloha k žádosti o dávku nem. pojištění"),
                               QStringLiteral("acVytvorit"), QStringLiteral("Vytvořit"), std::move(source), parent) {
    auto* note = new QPlainTextEdit(this);
    note->setObjectName(QStringLiteral("Memo1"));
    note->setReadOnly(true);
    note->setPlainText(nempri20_note_lines().join(QLatin1Char('\n')));
    note->setMinimumHeight(note->fontMetrics().lineSpacing() * 10);
    body()->addWidget(note);
}

FiledSubmission Nempri20Window::write(const SubmissionContext& context, int employee) {
    return write_nempri(context, employee, NempriGeneration::Nempri20, 1);
}

QString Nempri20Window::doneText(const QString& folder) const {
    return QStringLiteral("Uloženo do složky: ") + folder + QLatin1Char('.');
}

Nempri25Window::Nempri25Window(EmployeeSubmissionSource source, QWidget* parent)
    : EmployeeSubmissionWindow(QStringLiteral("TForm171"), QStringLiteral("NEMPRI25"), QStringLiteral("acVytvorit"),
                               QStringLiteral("Vytvořit"), std::move(source), parent) {
    kind_ = new ChoiceGroup(QStringLiteral("scDruhDavky"), QStringLiteral("Druh dávky"), benefit_kind_items(), this);
    kind_->choose(1);
    body()->addWidget(kind_);
}

FiledSubmission Nempri25Window::write(const SubmissionContext& context, int employee) {
    return write_nempri(context, employee, NempriGeneration::Nempri25, kind_->chosen());
}

QString Nempri25Window::doneText(const QString& folder) const { return QStringLiteral("Soubor uložen do složky: ") + folder; }

} // namespace morvel::payroll
