#include "livestock/windows/stables_window.h"

#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/windows/labelled_field.h"
#include "platform/store/record.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

QLabel* stable_note(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

} // namespace

StableDialog::StableDialog(const LivestockCodeLists& lists, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm7"), QStringLiteral("Stáj"), parent), lists_(lists) {
    number_ = labelled_field(form(), this, QStringLiteral("edStaj"), QStringLiteral("Číslo stáje"), 0);
    attach_integer_filter(number_, minus_never, 2);
    name_ = labelled_field(form(), this, QStringLiteral("edNazev"), QStringLiteral("Stáj slovy"), 1);
    name_->setMaxLength(30);
    register_number_ = labelled_field(form(), this, QStringLiteral("edCisloUE"),
                                    QStringLiteral("Číslo stáje pro ústřední evidenci skotu a prasat"), 2);
    attach_integer_filter(register_number_, minus_never, 10);
    pig_mark_ = labelled_field(form(), this, QStringLiteral("edTetovaciZnak"), QStringLiteral("Tetovací znak prasat"), 3);
    pig_mark_->setMaxLength(4);
    form()->addWidget(stable_note(QStringLiteral("Číslo stáje pro ÚE je společné pro skot i prasata a zadává se jako "
                                                 "desetimístný číselný údaj."),
                                  this),
                      4, 0, 1, 2);
    form()->addWidget(stable_note(QStringLiteral("Pro ústřední evidenci (ÚE) se bere při vlastním zpracování prvních "
                                                 "8 číselných znaků."),
                                  this),
                      5, 0, 1, 2);
}

bool StableDialog::edit(Stable& row, int former) {
    former_ = former;
    number_->setText(former < 0 ? QString() : QString::number(row.number));
    name_->setText(row.name);
    register_number_->setText(row.register_number > 0 ? QString::number(row.register_number, 'f', 0) : QString());
    pig_mark_->setText(row.pig_mark);
    number_->setFocus();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    row.number = number_->text().toInt();
    row.name = name_->text();
    row.register_number = register_number_->text().toDouble();
    row.pig_mark = pig_mark_->text();
    return true;
}

bool StableDialog::confirm_save() {
    const QString refusal =
        stable_refusal(number_->text(), name_->text(), register_number_->text(), former_, lists_);
    if (refusal.isEmpty()) return true;
    inform_user(refusal);
    QLineEdit* focus = number_;
    if (refusal.startsWith(QStringLiteral("Nezadali jste stáj slovy"))) focus = name_;
    if (refusal.contains(QStringLiteral("ústřední evidenci"))) focus = register_number_;
    focus->setFocus();
    return false;
}

StablesWindow::StablesWindow(LivestockSession& session, QWidget* parent)
    : LivestockListWindow(QStringLiteral("TForm6"), QStringLiteral("Stáje"), stables_table, QStringLiteral("By_staj"),
                          session, parent) {
    set_help_topic(this, QStringLiteral("zv_staje"));
    auto* heading = new QLabel(QStringLiteral("POVOLENÉ  STÁJE"), this);
    heading->setObjectName(QStringLiteral("lbNadpis"));
    heading->setAlignment(Qt::AlignCenter);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, heading);
}

QList<store::TableModel::Column> StablesWindow::columns() const {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("Staj"), QStringLiteral("Číslo stáje"), [](const QVariant& v) { return v.toString(); }, right},
            {QStringLiteral("Nazev"), QStringLiteral("Název stáje"), {}},
            {QStringLiteral("Cislo_UE"), QStringLiteral("Číslo stáje pro ÚE"),
             [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0); }, right},
            {QStringLiteral("Cislo_UE_prasata"), QStringLiteral("Tetovací znak"), {}}};
}

void StablesWindow::reload_lists() { session_.lists.load_stables(session_.database()); }

StableDialog* StablesWindow::dialog() {
    auto* d = findChild<StableDialog*>();
    return d ? d : new StableDialog(session_.lists, this);
}

void StablesWindow::add() {
    Stable row;
    if (dialog()->edit(row, -1)) {
        save_stable(session_.database(), row);
        show_changed(row.id);
    } else {
        grid()->setFocus();
    }
}

void StablesWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    Stable row{r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.integer(QStringLiteral("Staj")),
               r.text(QStringLiteral("Nazev")), r.number(QStringLiteral("Cislo_UE")),
               r.text(QStringLiteral("Cislo_UE_prasata"))};
    if (dialog()->edit(row, row.number)) save_stable(session_.database(), row);
    show_changed(row.id);
}

void StablesWindow::remove() { delete_current(QStringLiteral("Opravdu chcete smazat vybranou stáj?")); }

void StableDialog::reject() {
    if (guard_.may_close()) DetailDialog::reject();
}

} // namespace morvel::livestock
