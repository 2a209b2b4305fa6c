/*
 * Edits the parameters of one pay list column in a dialog. edit() keeps a copy of the record in
 * shown_, loads the fields and writes back to the caller only if the dialog was accepted. typed()
 * lays the fields over that copy, and confirm_save() checks the very record that edit() will
 * return. In each of the four value rows the title governs the other fields: enableValue() clears
 * and disables them while it is blank. An event filter shows the prefill legend while a prefill
 * field has the focus.
 */
#include "payroll/windows/paylist/column_parameters_window.h"

#include "payroll/windows/code_lists/dialog_fields.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// The field is at least three digits wide: a length of 2 is measured as "000", a length of 9 as
// nine zeros.
QLineEdit* small_edit(QWidget* parent, const QString& name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(std::max(length, 3), QLatin1Char('0'))) + 14);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The order of the items matters, since edit() and typed() translate between list positions and
// the record's numbers.
QComboBox* list_of(QWidget* parent, const QString& name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

} // namespace

ColumnParametersWindow::ColumnParametersWindow(QWidget* parent)
    : DetailDialog(QStringLiteral("TForm4"), QStringLiteral("Parametry výplatní listiny"), parent) {
    set_help_topic(this, QStringLiteral("mz_struktura_vyplatni_listiny"));
    auto* head = new QGridLayout;
    module_ = new QLabel(this);
    module_->setObjectName(QStringLiteral("lbModul"));
    column_ = new QLabel(this);
    column_->setObjectName(QStringLiteral("lbSloupec"));
    head->addWidget(new QLabel(QStringLiteral("Modul"), this), 0, 0);
    head->addWidget(module_, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Sloupec"), this), 0, 2);
    head->addWidget(column_, 0, 3);
    name_ = add_text_field(head, this, QStringLiteral("edNazev"), QStringLiteral("Název"), 30, 1);
    // The field is taken out of the cell the helper gave it and put back spanning three columns.
    // removeWidget() only detaches it from the layout; the widget lives on.
    head->removeWidget(name_);
    head->addWidget(name_, 1, 1, 1, 3);
    form()->addLayout(head, 0, 0);

    parameters_ = new QGroupBox(QStringLiteral("Parametry hrubých mezd"), this);
    parameters_->setObjectName(QStringLiteral("gbParametry"));
    auto* grid = new QGridLayout(parameters_);
    date_ = new QCheckBox(QStringLiteral("datum"), parameters_);
    centre_ = new QCheckBox(QStringLiteral("středisko"), parameters_);
    output_ = new QCheckBox(QStringLiteral("výkon"), parameters_);
    machine_ = new QCheckBox(QStringLiteral("stroj"), parameters_);
    int c = 0;
    for (QCheckBox* box : {date_, centre_, output_, machine_}) {
        // The object name is built from the visible caption, "chk" and "datum" giving "chkdatum",
        // so a changed caption changes the name too.
        box->setObjectName(QStringLiteral("chk") + box->text());
        grid->addWidget(box, 0, c++);
    }
    days_ = list_of(parameters_, QStringLiteral("cbDny"), day_kinds());
    hours_ = list_of(parameters_, QStringLiteral("cbHodiny"), hour_kinds());
    computation_ = list_of(parameters_, QStringLiteral("cbVypocet"), computation_choices());
    auto addLabelled = [&](const QString& text, QWidget* w, int row) {
        auto* l = new QLabel(text, parameters_);
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1, 1, 3);
    };
    addLabelled(QStringLiteral("dny"), days_, 1);
    addLabelled(QStringLiteral("hodiny"), hours_, 2);
    // Rows of this grid are fixed by number: headings in 3, the four values in 4 to 7, the
    // computation in 8. Another value row would need the computation moved down.
    const char* headings[] = {"text", "předvyplnit", "min", "max", "standardně"};
    for (int h = 0; h < 5; ++h) grid->addWidget(new QLabel(QString::fromUtf8(headings[h]), parameters_), 3, h + 1);
    for (int v = 0; v < 4; ++v) {
        ValueRow& r = rows_[v];
        grid->addWidget(new QLabel(QStringLiteral("hodnota %1").arg(v + 1), parameters_), 4 + v, 0);
        r.title = new QLineEdit(parameters_);
        r.title->setObjectName(QStringLiteral("edNadpis%1").arg(v + 1));
        r.title->setMaxLength(15);
        r.prefill = small_edit(parameters_, QStringLiteral("edPredrazeno%1").arg(v + 1), 2);
        attach_integer_filter(r.prefill, minus_never, 2);
        // The length of 7 is one more than the 6 given to the filter, which leaves room for a
        // leading minus, as in "-123456".
        r.min = small_edit(parameters_, QStringLiteral("edMin%1").arg(v + 1), 7);
        attach_integer_filter(r.min, minus_first_only, 6);
        r.max = small_edit(parameters_, QStringLiteral("edMax%1").arg(v + 1), 7);
        attach_integer_filter(r.max, minus_first_only, 6);
        show_as_amount(r.min, 0);
        show_as_amount(r.max, 0);
        r.standard = small_edit(parameters_, QStringLiteral("edKonstanta%1").arg(v + 1), 9);
        attach_decimal_filter(r.standard, minus_first_only, 9, 2);
        int col = 1;
        for (QLineEdit* e : {r.title, r.prefill, r.min, r.max, r.standard}) grid->addWidget(e, 4 + v, col++);
        // The row number is captured by value because the loop variable is gone when the signal
        // arrives. textChanged is also emitted by setText(), so loading a record runs
        // enableValue() as well as typing does.
        connect(r.title, &QLineEdit::textChanged, this, [this, v] { enableValue(v); });
        r.prefill->installEventFilter(this);
    }
    addLabelled(QStringLiteral("výpočet"), computation_, 8);
    form()->addWidget(parameters_, 1, 0);

    legend_ = new QGroupBox(QStringLiteral("Předvyplnit"), this);
    legend_->setObjectName(QStringLiteral("gbLegenda"));
    auto* legendLayout = new QVBoxLayout(legend_);
    auto* legendText = new QLabel(prefill_labels().join(QLatin1Char('\n')), legend_);
    legendLayout->addWidget(legendText);
    form()->addWidget(legend_, 0, 1, 2, 1, Qt::AlignTop);
    // The legend's room is kept while it is hidden, so the window does not jump.
    QSizePolicy keep = legend_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    legend_->setSizePolicy(keep);
    legend_->hide();
}

// Moving from one prefill field to another hides the legend on the first's FocusOut and shows it
// again on the second's FocusIn. The event is passed on to the base class, so the field still
// handles its own focus.
bool ColumnParametersWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (const ValueRow& r : rows_)
            if (watched == r.prefill) legend_->setVisible(event->type() == QEvent::FocusIn);
    return DetailDialog::eventFilter(watched, event);
}

// A title of spaces counts as blank. Emptying a title discards the row's other four entries, and
// typing it again does not bring them back.
void ColumnParametersWindow::enableValue(int value) {
    const ValueRow& r = rows_[value];
    const bool used = !r.title->text().trimmed().isEmpty();
    for (QLineEdit* e : {r.prefill, r.min, r.max, r.standard}) {
        if (!used) e->clear();
        e->setEnabled(used);
    }
}

// Returns true only when the dialog was accepted; otherwise p is left as it came.
bool ColumnParametersWindow::edit(const QString& firm_description, ColumnParameters& p) {
    // typed() starts from this copy, so module, column and whatever has no field here come back
    // unchanged.
    shown_ = p;
    setWindowTitle(window_caption(QStringLiteral("Parametry výplatní listiny"), firm_description));
    module_->setText(QString::number(p.module));
    column_->setText(QString::number(p.column));
    name_->setText(p.name);
    name_->setReadOnly(p.module == 4);
    const bool entry = has_entry_parameters(p.module);
    parameters_->setVisible(entry);
    date_->setChecked(p.date);
    centre_->setChecked(p.centre);
    output_->setChecked(p.output);
    machine_->setChecked(p.machine);
    // Values out of range are pulled to the nearest choice: days of 7 select position 2, -1
    // selects position 0. For modules with entry parameters, saving then stores the adjusted
    // number.
    days_->setCurrentIndex(qBound(0, p.days, 2));
    hours_->setCurrentIndex(qBound(0, p.hours, 3));
    // The record counts computations from 1 and the list from 0. A stored 0 gives position -1,
    // which in a combo box means nothing is selected, and typed() turns it back into 0.
    computation_->setCurrentIndex(p.computation - 1);
    for (int v = 0; v < 4; ++v) {
        const ColumnValue& value = p.values[v];
        // The title goes first: its change signal may clear the rest of the row, which would wipe
        // values already loaded.
        rows_[v].title->setText(value.title);
        rows_[v].prefill->setText(value.prefill);
        rows_[v].min->setText(value.min);
        rows_[v].max->setText(value.max);
        rows_[v].standard->setText(value.standard);
        // Called explicitly because setText() emits no signal when the title is the same as
        // before. With a blank title it also drops the values just loaded into the row.
        enableValue(v);
    }
    legend_->hide();
    name_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    p = typed();
    return true;
}

ColumnParameters ColumnParametersWindow::typed() const {
    ColumnParameters p = shown_;
    p.name = name_->text();
    // Without entry parameters only the name is taken from the window; the hidden fields are
    // ignored and the rest of the record keeps its loaded values, even those edit() had adjusted
    // for display.
    if (!has_entry_parameters(p.module)) return p;
    p.date = date_->isChecked();
    p.centre = centre_->isChecked();
    p.output = output_->isChecked();
    p.machine = machine_->isChecked();
    p.days = days_->currentIndex();
    p.hours = hours_->currentIndex();
    p.computation = computation_->currentIndex() + 1;
    for (int v = 0; v < 4; ++v)
        p.values[v] = {rows_[v].title->text(), rows_[v].prefill->text(), rows_[v].min->text(), rows_[v].max->text(),
                       rows_[v].standard->text()};
    return p;
}

// Returns true when the typed record has no fault. A negative fault value concerns no value row
// and moves the focus to the computation; otherwise the value is a row index from 0, so 2 leads to
// the prefill field of the third row.
bool ColumnParametersWindow::confirm_save() {
    const auto fault = column_parameter_fault(typed());
    if (!fault) return true;
    if (fault->value < 0) {
        computation_->setFocus();
        return false;
    }
    refuse_with(fault->message, rows_[fault->value].prefill);
    return false;
}

} // namespace morvel::payroll
