/*
 * Shows the machines in a grid and lets the user add, change, delete and print them. add() and
 * edit() both build a Machine and pass it to editMachine(), which shows the dialog and goes on to
 * save only when the dialog was accepted. The dialog fills its boxes from that Machine, checks the
 * typed texts in confirm_save() and writes them back into the same object. No box shows the id, so
 * it is carried beside the typed values; add() starts with id 0.
 */
#include "payroll/windows/code_lists/machines_window.h"

#include "payroll/core/prints/payroll_list_prints.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "platform/store/database.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace morvel::payroll {

MachineDialog::MachineDialog(QWidget* parent) : DetailDialog(QStringLiteral("TForm16"), QStringLiteral("Stroj"), parent) {
    set_help_topic(this, QStringLiteral("mz_stroje"));
    number_ = add_number_field(form(), this, QStringLiteral("edStroj"), QStringLiteral("Číslo"), 7, 0);
    synthetic_ = add_number_field(form(), this, QStringLiteral("edSu"), QStringLiteral("SU"), 4, 1);
    analytic_ = add_number_field(form(), this, QStringLiteral("edAu"), QStringLiteral("AU"), 4, 2);
    centre_ = add_number_field(form(), this, QStringLiteral("edSt"), QStringLiteral("Středisko"), 3, 3);
    output_ = add_number_field(form(), this, QStringLiteral("edVykon"), QStringLiteral("Výkon"), 4, 4);
    rate_ = add_amount_field(form(), this, QStringLiteral("edSazba"), QStringLiteral("Hod. sazba"), 8, 5);
    auto* hint = new QLabel(QStringLiteral("Zadáte-li středisko=99, bude se dosazovat na straně DAL (tržby) kmenové "
                                           "středisko pracovníka, který se strojem pracoval."),
                            this);
    hint->setWordWrap(true);
    hint->setMinimumWidth(360);
    form()->addWidget(hint, 6, 0, 1, 2);
}

// Gives confirm_save() the box that belongs to a fault. A field without a case of its own lands on
// the rate box.
QLineEdit* MachineDialog::field(MachineField f) const {
    switch (f) {
    case MachineField::Number: return number_;
    case MachineField::Synthetic: return synthetic_;
    case MachineField::Output: return output_;
    default: return rate_;
    }
}

// The values follow the member order of Machine, so a reordering there must be repeated here. The
// id stays 0 because the boxes do not hold it.
Machine MachineDialog::typed() const {
    return {0, number_->text(), synthetic_->text(), analytic_->text(), centre_->text(), output_->text(), rate_->text()};
}

bool MachineDialog::edit(Machine& machine) {
    number_->setText(machine.number);
    synthetic_->setText(machine.synthetic);
    analytic_->setText(machine.analytic);
    centre_->setText(machine.centre);
    output_->setText(machine.output);
    rate_->setText(machine.rate);
    number_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    // typed() returns id 0, so the old id is put back after the whole struct is overwritten.
    // Without this an edited machine would reach save_machine with the same id as one from add().
    const qint64 id = machine.id;
    machine = typed();
    machine.id = id;
    return true;
}

// The fault is dereferenced only when there is one, because the first operand ends the expression
// otherwise. With a fault, a true from refuse_with makes this return false.
bool MachineDialog::confirm_save() {
    const auto fault = machine_fault(typed());
    return !fault || !refuse_with(fault->message, field(fault->field));
}

MachinesWindow::MachinesWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm15"), QStringLiteral("Stroje"), QStringLiteral("Stroje"),
                        QStringLiteral("By_Tr1"), parent) {
    set_help_topic(this, QStringLiteral("mz_stroje"));
    addPreviewAction();
}

QList<store::TableModel::Column> MachinesWindow::columns() const {
    return {number_column(QStringLiteral("Stroj"), QStringLiteral("Stroj číslo")),
            number_column(QStringLiteral("Su"), QStringLiteral("SU")),
            number_column(QStringLiteral("Au"), QStringLiteral("AU")),
            number_column(QStringLiteral("St"), QStringLiteral("Středisko")),
            number_column(QStringLiteral("Vykon"), QStringLiteral("Výkon")),
            amount_column(QStringLiteral("Sazba"), QStringLiteral("Hod. sazba"))};
}

MachineDialog& MachinesWindow::dialog() {
    // The dialog is created on first use and found again as a child of the window, so later calls
    // reuse it and Qt deletes it together with the window.
    auto* d = findChild<MachineDialog*>();
    return d ? *d : *new MachineDialog(this);
}

void MachinesWindow::editMachine(Machine machine) {
    if (!dialog().edit(machine)) return;
    changeAndLocate([&] {
        save_machine(database(), machine);
        return machine.id;
    });
}

void MachinesWindow::add() { editMachine({0, "0", "0", "0", "0", "0", "0,00"}); }

void MachinesWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    // With no current row, as in an empty list, editing turns into adding.
    if (r.isEmpty()) return add();
    editMachine({r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.text(QStringLiteral("Stroj")),
                 r.text(QStringLiteral("Su")), r.text(QStringLiteral("Au")), r.text(QStringLiteral("St")),
                 r.text(QStringLiteral("Vykon")), edit_number_text(r.number(QStringLiteral("Sazba")))});
}

void MachinesWindow::remove() {
    removeAsked(QStringLiteral("Opravdu chcete smazat vybraný stroj?"), [this](qint64 id) { delete_machine(database(), id); });
}

void MachinesWindow::print() {
    printKeepingRow([this] {
        show_template_print(this, QStringLiteral("mz_stroje.fr3"),
                            machines_print_sources(database(), session().year, session().firm), objectName());
    });
}

} // namespace morvel::payroll
