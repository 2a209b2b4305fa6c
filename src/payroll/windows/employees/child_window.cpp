/*
 * Fills a dialog with one child's data, checks it while it is edited and hands back the changed
 * record. edit runs the whole round: show_child copies the child into the widgets and into child_,
 * exec waits for the user, and entered builds the result from both. runChecks passes the current
 * texts to check_child and shows the errors and suggestions it returns. The birth number counts as
 * finished only once birthNumberLeft_ is set.
 */
#include "payroll/windows/employees/child_window.h"

#include "shared/core/birth_numbers.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace morvel::payroll {

namespace {

// The length is applied both as a key filter and as the edit's maximum. The width follows it up to
// 24 characters plus two spare: 13 gives 15 digit widths, 30 gives 26.
QLineEdit* text_edit(QWidget* parent, const char* name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    attach_length_filter(edit, length);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (std::min(length, 24) + 2));
    return edit;
}

} // namespace

ChildWindow::ChildWindow(QWidget* parent) : DetailDialog(QStringLiteral("TForm9"), QStringLiteral("Dítě"), parent) {
    set_help_topic(this, QStringLiteral("mz_deti"));
    first_name_ = text_edit(this, "scJmeno", 20);
    surname_ = text_edit(this, "scPrijmeni", 30);
    residence_ = text_edit(this, "scBydliste", 30);
    birth_number_ = text_edit(this, "scRc", 13);
    born_ = new DateField(this);
    born_->setObjectName(QStringLiteral("scNarozen"));
    born_->setEmptyAllowed(true);
    order_ = new QSpinBox(this);
    order_->setObjectName(QStringLiteral("scPoradi"));
    order_->setRange(-99, 99);
    advantage_ = new QLineEdit(this);
    advantage_->setObjectName(QStringLiteral("scZvyhodneni"));
    attach_integer_filter(advantage_, minus_never, 4);
    show_as_amount(advantage_, 0);
    advantage_->setAlignment(Qt::AlignRight);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Jméno", first_name_},         {"Příjmení", surname_},       {"Bydliště", residence_},
        {"Rodné číslo", birth_number_}, {"Datum narození", born_},    {"Pořadí dítěte", order_},
        {"Daňové zvýhodnění", advantage_}};
    int row = 0;
    for (const auto& [caption, widget] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(widget);
        form()->addWidget(label, row, 0);
        form()->addWidget(widget, row++, 1);
    }
    // The loop leaves row one past the last pair, so row - 1 is the line of the last entry. The
    // unit label fits only while the tax advantage stays last in rows.
    form()->addWidget(new QLabel(QStringLiteral("Kč"), this), row - 1, 2);
    suggestions_ = new QPlainTextEdit(this);
    suggestions_->setObjectName(QStringLiteral("scNavrhy"));
    suggestions_->setReadOnly(true);
    suggestions_->setMaximumHeight(40);
    suggestions_->hide();
    form()->addWidget(suggestions_, row, 0, 1, 3);
    for (QLineEdit* edit : {first_name_, surname_, advantage_, birth_number_})
        connect(edit, &QLineEdit::editingFinished, this, &ChildWindow::runChecks);
    // Both names are also checked at each change; the birth number and the tax advantage wait
    // until the field is left.
    connect(first_name_, &QLineEdit::textChanged, this, &ChildWindow::runChecks);
    connect(surname_, &QLineEdit::textChanged, this, &ChildWindow::runChecks);
    // Runs after the check connected above, as Qt calls slots in connection order; the flag is new
    // by then, so the check is repeated. A number that gives no date leaves the entered birth date
    // alone.
    connect(birth_number_, &QLineEdit::editingFinished, this, [this] {
        birthNumberLeft_ = true;
        runChecks();
        const DateValue date = birth_date_from_birth_number(birth_number_->text());
        if (!date.isNull()) born_->setDate(date);
    });
}

// Setting the names can already trigger runChecks while later widgets still hold the previous
// child, so the closing call is what settles the messages.
void ChildWindow::show_child(const Child& child) {
    child_ = child;
    first_name_->setText(child.first_name);
    surname_->setText(child.surname);
    residence_->setText(child.residence);
    birth_number_->setText(child.birth_number);
    birthNumberLeft_ = !child.birth_number.trimmed().isEmpty();
    born_->setDate(child.birth_date);
    order_->setValue(child.order);
    advantage_->setText(QString::number(child.advantage));
    first_name_->setFocus();
    runChecks();
}

// The caller's child is written only after acceptance; a cancelled dialog leaves it as it was.
bool ChildWindow::edit(Child& child) {
    show_child(child);
    if (exec() != QDialog::Accepted) return false;
    child = entered();
    return true;
}

Child ChildWindow::entered() const {
    // Starting from the shown child keeps the members that have no widget here. An empty tax
    // advantage comes back as 0.
    Child c = child_;
    c.first_name = first_name_->text().trimmed();
    c.surname = surname_->text().trimmed();
    c.residence = residence_->text().trimmed();
    c.birth_number = birth_number_->text().trimmed();
    c.birth_date = born_->date();
    c.order = order_->value();
    c.advantage = advantage_->text().trimmed().toInt();
    return c;
}

void ChildWindow::runChecks() {
    const ChildCheck check = check_child(first_name_->text(), surname_->text(), birth_number_->text(), birthNumberLeft_);
    suggestions_->setPlainText(check.suggestions.join(QLatin1Char('\n')));
    suggestions_->setVisible(!check.suggestions.isEmpty());
    set_messages(check.errors);
}

QStringList ChildWindow::suggestions() const {
    const QString t = suggestions_->toPlainText();
    // Splitting an empty text would give a list with one empty string, hence the test.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// Takes the object name, such as scRc, and gives null when no line edit bears it.
QLineEdit* ChildWindow::field(const QString& name) const { return findChild<QLineEdit*>(name); }

} // namespace morvel::payroll
