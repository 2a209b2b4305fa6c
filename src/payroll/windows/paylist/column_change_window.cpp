/*
 * Runs a modal dialog that adds a column to the pay list or removes one. open() sets the mode and
 * the session, resets what the last run left and blocks until the dialog closes. save() passes the
 * typed module and column to the function for the mode, lists the lines it returns and lets
 * showResult() word the outcome. The result also decides whether the clerk may correct the entry
 * and try again or can only close the window. Both save() and showResult() rely on the state set
 * by open().
 */
#include "payroll/windows/paylist/column_change_window.h"

#include "payroll/core/paylist/pay_list_column_change.h"
#include "payroll/core/payroll_session.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// The width is measured for four digits though only three can be typed, which leaves some room
// around the number.
QLineEdit* column_edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(3);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
    e->setAlignment(Qt::AlignRight);
    attach_integer_filter(e, minus_never, 3);
    return e;
}

} // namespace

ColumnChangeWindow::ColumnChangeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm5"));
    set_help_topic(this, QStringLiteral("mz_struktura_vyplatni_listiny"));
    auto* layout = new QVBoxLayout(this);
    intent_ = new QLabel(this);
    intent_->setObjectName(QStringLiteral("lbZamer"));
    layout->addWidget(intent_);
    auto* fields = new QGridLayout;
    module_ = column_edit(this, QStringLiteral("edModul"));
    column_ = column_edit(this, QStringLiteral("edSloupec"));
    // c counts on through the loop: labels land in grid columns 0 and 2, fields in 1 and 3. It
    // ends at 4, an empty column that takes the stretch and keeps the fields to the left.
    int c = 0;
    for (auto [text, edit] : {std::pair{QStringLiteral("modul"), module_}, std::pair{QStringLiteral("sloupec"), column_}}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(edit);
        fields->addWidget(label, 0, c++);
        fields->addWidget(edit, 0, c++);
    }
    fields->setColumnStretch(c, 1);
    layout->addLayout(fields);
    auto* listLabel = new QLabel(QStringLiteral("Průběh opravy"), this);
    messages_ = new QListWidget(this);
    messages_->setObjectName(QStringLiteral("lbZpravy"));
    // The minimum width is measured from a long sample message, so that lines of that length can
    // be read without scrolling sideways.
    messages_->setMinimumSize(
        messages_->fontMetrics().horizontalAdvance(QStringLiteral("Modul 10 je povinný a po vypuštění sloupce 99 by se zrušil - nelze.")) + 40,
        200);
    listLabel->setBuddy(messages_);
    layout->addWidget(listLabel);
    layout->addWidget(messages_, 1);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("dolni_radek"));
    layout->addWidget(result_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    save_ = new QPushButton(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("btUlozit"));
    // Buttons in a QDialog are auto-default unless told otherwise. With it off on both, Enter in a
    // field does not start the change or close the window.
    save_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Storno"), this);
    cancel_->setObjectName(QStringLiteral("btStorno"));
    cancel_->setAutoDefault(false);
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &ColumnChangeWindow::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ColumnChangeWindow::open(Mode mode, PayrollSession& session, int module, int column) {
    mode_ = mode;
    session_ = &session;
    const bool adding = mode == Mode::Add;
    setWindowTitle(window_caption(adding ? QStringLiteral("Přidat sloupec") : QStringLiteral("Smazat sloupec")));
    intent_->setText(adding ? QStringLiteral("Chci rozšířit  (založit) :") : QStringLiteral("Chci vypustit :"));
    // Numbers are prefilled only for removal, and 0 means not given: module 3 with column 0 shows
    // "3" and an empty field. Adding starts with both fields empty whatever the caller passes.
    module_->setText(adding || module == 0 ? QString() : QString::number(module));
    column_->setText(adding || column == 0 ? QString() : QString::number(column));
    messages_->clear();
    result_->hide();
    // A finished run hides this button, so it has to be brought back when the same window is
    // opened again.
    save_->show();
    save_->setEnabled(true);
    module_->setFocus();
    exec();
}

void ColumnChangeWindow::save() {
    // Disabled before processEvents() below, so that a second click handled there cannot start the
    // change again while this one is under way.
    save_->setEnabled(false);
    messages_->clear();
    result_->hide();
    // Lets the cleared list and the disabled button be painted before the change, which runs in
    // this same thread and holds up the window until it returns.
    QApplication::processEvents();
    const ColumnChangeRequest request{module_->text(), column_->text()};
    ColumnChangeResult result;
    try {
        result = mode_ == Mode::Add
                     ? pridavame_sloupec_do_VL(session_->payroll_folder, session_->settings, session_->statutory, request)
                     : vypoustime_sloupec_z_VL(session_->payroll_folder, session_->settings, session_->statutory, request);
    } catch (const std::exception& error) {
        // After an exception the button works again and the result line reads as not done; the
        // message list stays empty because no result was returned.
        save_->setEnabled(true);
        showResult(false);
        show_error_window(QString::fromUtf8(error.what()));
        return;
    }
    save_->setEnabled(true);
    messages_->addItems(result.lines);
    // Making the last line current scrolls the list to it when there are more lines than fit.
    if (messages_->count() > 0) messages_->setCurrentRow(messages_->count() - 1);
    showResult(result.done);
    // finished and done are separate: done picks the wording and colour, finished ends the use of
    // this opening by hiding the save button. When not finished, the button stays enabled and the
    // focus goes to the field named by the result, if it names one.
    if (result.finished) {
        save_->hide();
        messages_->setFocus();
    } else if (result.focus == ColumnChangeResult::Focus::Module) {
        module_->setFocus();
    } else if (result.focus == ColumnChangeResult::Focus::Column) {
        column_->setFocus();
    }
}

// Words the outcome by mode_ and shows the line, which open() and save() keep hidden until there
// is an outcome to report.
void ColumnChangeWindow::showResult(bool done) {
    const bool adding = mode_ == Mode::Add;
    if (done)
        result_->setText(adding ? QStringLiteral("Rozšíření výplatní listiny proběhlo úspěšně.")
                                : QStringLiteral("Sloupec z výplatní listiny byl úspěšně vypuštěn."));
    else
        result_->setText(adding ? QStringLiteral("Rozšíření výplatní listiny neproběhlo.")
                                : QStringLiteral("Sloupec z výplatní listiny nebyl vypuštěn."));
    result_->setStyleSheet(done ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
    result_->show();
}

} // namespace morvel::payroll
