#include "payroll/windows/code_lists/external_inputs_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/prints/external_inputs_print.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QLineEdit>
#include <cmath>

namespace morvel::payroll {

ExternalInputDialog::ExternalInputDialog(QWidget* parent)
    : DetailDialog(QStringLiteral("TForm132"), QStringLiteral("Externí vstup"), parent) {
    set_help_topic(this, QStringLiteral("mz_externi_vstupy"));
    work_ = add_number_field(form(), this, QStringLiteral("edCisloPrace"), QStringLiteral("Číslo práce"), 7, 0);
    rate_ = add_number_field(form(), this, QStringLiteral("edSazba"), QStringLiteral("Sazba"), 7, 1);
    text_ = add_text_field(form(), this, QStringLiteral("edText"), QStringLiteral("Text"), 40, 2);
}

ExternalInput ExternalInputDialog::typed() const { return {0, work_->text(), rate_->text(), text_->text()}; }

bool ExternalInputDialog::edit(ExternalInput& input) {
    work_->setText(input.work_number);
    rate_->setText(input.rate);
    text_->setText(input.text);
    work_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    const qint64 id = input.id;
    input = typed();
    input.id = id;
    return true;
}

bool ExternalInputDialog::confirm_save() {
    const QStringList faults = external_input_faults(typed());
    if (faults.isEmpty()) return true;
    inform_user(faults.join(QLatin1Char('\n')));
    return false;
}

ExternalInputsWindow::ExternalInputsWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm74"), QStringLiteral("Externí vstupy"), QStringLiteral("Vstup_ex"),
                        QStringLiteral("By_Tr1"), parent) {
    set_help_topic(this, QStringLiteral("mz_externi_vstupy"));
    addPreviewAction();
}

void ExternalInputsWindow::prepare(store::Database& payroll) { create_external_inputs_if_missing(payroll); }

QList<store::TableModel::Column> ExternalInputsWindow::columns() const {
    return {number_column(QStringLiteral("Cislo_prace"), QStringLiteral("Číslo práce")),
            amount_column(QStringLiteral("Sazba"), QStringLiteral("Sazba")),
            {QStringLiteral("Text"), QStringLiteral("Text"), {}}};
}

ExternalInputDialog& ExternalInputsWindow::dialog() {
    auto* d = findChild<ExternalInputDialog*>();
    return d ? *d : *new ExternalInputDialog(this);
}

void ExternalInputsWindow::editInput(ExternalInput input) {
    if (!dialog().edit(input)) return;
    changeAndLocate([&] {
        save_external_input(database(), input);
        return input.id;
    });
}

void ExternalInputsWindow::add() { editInput({0, "0", "0", ""}); }

void ExternalInputsWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    // The rate is entered in whole crowns; one stored with decimals is shown and saved whole.
    editInput({r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.text(QStringLiteral("Cislo_prace")),
               QString::number(static_cast<qint64>(std::trunc(r.number(QStringLiteral("Sazba"))))),
               r.text(QStringLiteral("Text"))});
}

void ExternalInputsWindow::remove() {
    removeAsked(QStringLiteral("Opravdu chcete smazat externí vstup?"),
                [this](qint64 id) { delete_external_input(database(), id); });
}

void ExternalInputsWindow::print() {
    printKeepingRow([this] {
        store::Database ledger(resolve_path(session().ledger_folder));
        show_report_print(this, external_inputs_report(),
                          external_inputs_print_sources(database(), ledger::read_firm_setup(ledger), session().year,
                                                        QDateTime::currentDateTime()),
                          objectName());
    });
}

} // namespace morvel::payroll
