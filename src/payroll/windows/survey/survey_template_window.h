#pragma once
#include "shared/widgets/unsaved_guard.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morvel::payroll {

class CodeListViewer;

// TForm193 "Předpis ISPV" (an employee template, global or one employee's) and TForm194 "Předpis
// ISPV o ekonomickém subjektu" (the firm's): a scrolling column of the numbered rows with their
// labels, "Test" showing each function's value beside its row, "Uložit" and "Storno".
class SurveyTemplateWindow : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Employee, Firm };
    // A function's value as text; may throw ActionError.
    using Evaluate = std::function<QString(const QString&)>;
    // `evaluator` gives the evaluation of one "Test", which reads each table once for all rows.
    SurveyTemplateWindow(Kind kind, std::function<Evaluate()> evaluator, QWidget* parent = nullptr);

    // Fills the rows; `period` replaces "#ob" and `employee` "#pr" in the test; `half` is the
    // half-year label's text.
    void open(const QStringList& rows, const QString& period, const QString& employee, const QString& half);
    QStringList rows() const;
    // "Test": every row's value in its test label.
    void test();
    QString testText(int row) const;

    void reject() override;

private:
    void showCodeList(const QString& file, const QString& caption);

    Kind kind_;
    std::function<Evaluate()> evaluator_;
    QList<QLineEdit*> edits_;
    QList<QLabel*> tests_;
    QLabel* half_;
    QString period_;
    QString employee_;
    UnsavedGuard guard_{this};
    CodeListViewer* viewer_ = nullptr;
};

// TForm195 "Číselníky ISPV": a code list of the templates folder, read only; "Zpět" or Esc closes.
class CodeListViewer : public QDialog {
    Q_OBJECT
public:
    explicit CodeListViewer(QWidget* parent = nullptr);
    // Loads the file of the templates folder; throws FileError when it cannot be read.
    void load(const QString& file, const QString& caption);
    QString text() const;

private:
    QPlainTextEdit* text_;
};

} // namespace morvel::payroll
