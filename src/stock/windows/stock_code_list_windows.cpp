/*
 * Shows two small code lists, movement types and material groups, as modal grid windows with add,
 * edit and delete. StockCodeListWindow does the shared work: openList opens the table and builds
 * the grid model, and remove deletes the current record. The two derived windows supply the
 * columns and turn a grid row into a plain struct, which a detail dialog edits. The dialog only
 * checks and returns the typed values. The window then saves them and moves the grid to the saved
 * record by its id. The session supplies the database, VAT rates and control record, and must
 * outlive the windows and their dialogs.
 */
#include "stock/windows/stock_code_list_windows.h"

#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/core/movements/entry_form.h"
#include "stock/core/tables/stock_tables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <cmath>

namespace morvel::stock {

namespace {

// Writes the number with a decimal comma, so 12.5 appears as 12,5 in both the grids and the input
// fields.
QString short_text(double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Puts the caption in column 0 and the field in column 1 of the given row. Column 2 stays free for
// a unit such as the "%" label.
QLineEdit* add_line(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// Returns true when there is a fault, after telling the user and moving the focus to the field to
// correct. An empty fault text means the values pass, so confirm_save returns the negated result.
bool refuse(const QString& fault, QLineEdit* focus) {
    if (fault.isEmpty()) return false;
    inform_user(fault);
    focus->setFocus();
    return true;
}

QString yes_no(bool yes) { return yes ? QStringLiteral("ANO") : QStringLiteral("ne"); }

} // namespace

MovementTypeDialog::MovementTypeDialog(QWidget* parent)
    : DetailDialog(QStringLiteral("TForm4"), QStringLiteral("Pohyb"), parent) {
    code_ = add_line(form(), this, QStringLiteral("edCislo"), QStringLiteral("Číslo"), 0);
    code_->setAlignment(Qt::AlignRight);
    attach_integer_filter(code_, 2, 3);
    name_ = add_line(form(), this, QStringLiteral("edNazev"), QStringLiteral("Název"), 1);
    name_->setMaxLength(30);
}

// Writes to `type` only after the dialog is accepted, so a cancel leaves the caller's values as
// they were. The id is not touched, which lets the window save the same record.
bool MovementTypeDialog::edit(MovementType& type) {
    code_->setText(QString::number(type.code));
    name_->setText(type.name);
    code_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    type.code = str_to_int_or_zero(code_->text());
    type.name = name_->text();
    return true;
}

// The fault is matched to a field by its text: the range message sends the focus to the code, any
// other fault to the name. The check and this comparison must therefore keep using the same
// message function.
bool MovementTypeDialog::confirm_save() {
    MovementType typed{0, str_to_int_or_zero(code_->text()), name_->text()};
    const QString fault = movement_type_fault(typed);
    return !refuse(fault, fault == movement_type_range_message() ? code_ : name_);
}

// The rates are held by reference, not copied, so the object passed in must outlive the dialog.
MaterialGroupDialog::MaterialGroupDialog(const StockVatRates& vat, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm3"), QStringLiteral("Materiálová skupina"), parent), rates_(vat) {
    number_ = add_line(form(), this, QStringLiteral("edCislo"), QStringLiteral("Číslo"), 0);
    attach_integer_filter(number_, 2, 3);
    name_ = add_line(form(), this, QStringLiteral("edNazev"), QStringLiteral("Název"), 1);
    name_->setMaxLength(30);
    vat_ = new QComboBox(this);
    vat_->setObjectName(QStringLiteral("cbDph"));
    form()->addWidget(new QLabel(QStringLiteral("DPH"), this), 2, 0);
    form()->addWidget(vat_, 2, 1);
    form()->addWidget(new QLabel(QStringLiteral("%"), this), 2, 2);
    form()->addWidget(new QLabel(QStringLiteral("Skladové přirážky"), this), 3, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        // The letter follows the index: i = 1 gives the field edPrirazkaB with the caption B in
        // grid row 5.
        markups_[i] = add_line(form(), this, QStringLiteral("edPrirazka%1").arg(QChar('A' + i)), QString(QChar('A' + i)), 4 + i);
        attach_decimal_filter(markups_[i], 2, 5, 1);
        form()->addWidget(new QLabel(QStringLiteral("%"), this), 4 + i, 2);
    }
}

bool MaterialGroupDialog::edit(MaterialGroup& group) {
    vat_->clear();
    // The choices are refilled at each opening because the rates behind the reference may have
    // changed since the last one. Their order must match the array in typed().
    vat_->addItems({QStringLiteral("0"), short_text(rates_.first), short_text(rates_.second)});
    // Rates are doubles, so they are compared with a tolerance. With rates 21 and 12, a group at
    // 12 fails the first test and passes the second, giving index 2. If both rates are equal, the
    // later test wins.
    int vat = 0;
    if (std::abs(group.vatPercent - rates_.first) < 0.001) vat = 1;
    if (std::abs(group.vatPercent - rates_.second) < 0.001) vat = 2;
    vat_->setCurrentIndex(vat);
    number_->setText(QString::number(group.number));
    name_->setText(group.name);
    const double markups[3] = {group.markupA, group.markupB, group.markupC};
    for (int i = 0; i < 3; ++i) markups_[i]->setText(short_text(markups[i]));
    number_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    // The fields are copied one by one because typed() returns id 0. Assigning the whole struct
    // would lose the key of the edited record.
    const MaterialGroup t = typed();
    group.number = t.number;
    group.name = t.name;
    group.vatPercent = t.vatPercent;
    group.markupA = t.markupA;
    group.markupB = t.markupB;
    group.markupC = t.markupC;
    return true;
}

// Builds a group from the fields for both the check and the final result, so what is checked is
// what is returned. A mark-up that does not read as a number counts as 0.
MaterialGroup MaterialGroupDialog::typed() const {
    const double rates[3] = {0, rates_.first, rates_.second};
    return {0,
            str_to_int_or_zero(number_->text()),
            name_->text(),
            rates[qBound(0, vat_->currentIndex(), 2)],
            typed_number(markups_[0]->text()).value_or(0),
            typed_number(markups_[1]->text()).value_or(0),
            typed_number(markups_[2]->text()).value_or(0)};
}

bool MaterialGroupDialog::confirm_save() {
    const QString fault = group_fault(typed());
    return !refuse(fault, fault == group_range_message() ? number_ : name_);
}

// Only remembers the table and index names; nothing is read from the database until openList.
StockCodeListWindow::StockCodeListWindow(const QString& form, const QString& title, const QString& table,
                                         const QString& index, StockSession& session, QWidget* parent)
    : CodeListWindow(form, title, parent), session_(session), title_(title), table_(table), index_(index) {
    set_help_topic(this, QStringLiteral("za_parametry"));
    add_action(QStringLiteral("acPridat"), QStringLiteral("Přidat"), [this] { add(); }, QKeySequence(Qt::Key_Insert));
    add_action(QStringLiteral("acUpravit"), QStringLiteral("Upravit"), [this] { edit(); });
    add_action(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), [this] { remove(); }, QKeySequence(Qt::Key_Delete));
}

// Defined here because unique_ptr needs the complete TableCursor type in order to delete it.
StockCodeListWindow::~StockCodeListWindow() = default;

int StockCodeListWindow::openList() {
    setWindowTitle(session_.caption(title_));
    // The grid lets go of the old model first, since the next assignment destroys the cursor that
    // model was built on.
    grid()->setModel(nullptr);
    cursor_ = std::make_unique<store::TableCursor>(session_.database(), table_);
    cursor_->setIndex(index_);
    auto* model = new store::TableModel(*cursor_, this);
    // columns() is pure virtual in this class, so it is called here and not in the constructor,
    // where the derived version could not be reached yet.
    model->setColumns(columns());
    set_model(model);
    return exec();
}

// The key is bound as a parameter, while the table name comes from the constructor. The list is
// reloaded even after a failed delete, so the grid shows what the table really holds.
void StockCodeListWindow::remove() {
    if (!ask_yes_no(QStringLiteral("Smazat záznam?"), QStringLiteral("Smazání záznam."))) return;
    try {
        session_.database().exec(QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE Pocitadlo = ?"),
                                 {current_key(*model(), grid())});
    } catch (const std::exception& error) {
        inform_user(QStringLiteral("Morvel chyba: ") + QString::fromUtf8(error.what()));
    }
    reload();
}

MovementTypesWindow::MovementTypesWindow(StockSession& session, QWidget* parent)
    : StockCodeListWindow(QStringLiteral("TForm2"), QStringLiteral("Druhy pohybů"), movement_types_table,
                          QStringLiteral("By_pohyb"), session, parent) {}

// Three of the five columns read the same field, pohyb, and work out their text from the control
// record. The lambdas keep a pointer to the session's record, so the session must live as long as
// the model.
QList<store::TableModel::Column> MovementTypesWindow::columns() const {
    const StockControlRecord* control = &session_.control;
    return {{QStringLiteral("pohyb"), QStringLiteral("Pohyb"), {}},
            {QStringLiteral("Nazev"), QStringLiteral("Název"), {}},
            {QStringLiteral("pohyb"), QStringLiteral("+/-"),
             [control](const QVariant& v) {
                 return control->is_issue(v.toInt()) ? QStringLiteral("Výdej") : QStringLiteral("Příjem");
             }},
            {QStringLiteral("pohyb"), QStringLiteral("Nevyfakturováno"),
             [control](const QVariant& v) { return yes_no(control->is_undelivered(v.toInt())); }},
            {QStringLiteral("pohyb"), QStringLiteral("Povinně zadávat"),
             [control](const QVariant& v) { return yes_no(control->requires_activity(v.toInt())); }}};
}

void MovementTypesWindow::add() {
    MovementType type;
    // The dialog is created on first use as a child of the window and found again later, so add
    // and edit share one instance.
    auto* dialog = findChild<MovementTypeDialog*>();
    if (!dialog) dialog = new MovementTypeDialog(this);
    if (!dialog->edit(type)) return;
    save_movement_type(session_.database(), type);
    // The id is read after the save, so the grid looks for the record under the key that `type`
    // holds by then.
    reload_and_locate(*model(), grid(), type.id);
}

void MovementTypesWindow::edit() {
    const store::Record row = current_record(*model(), grid());
    // With no current record there is nothing to edit.
    if (row.isEmpty()) return;
    MovementType type{row.value(QStringLiteral("Pocitadlo")).toLongLong(), row.integer(QStringLiteral("pohyb")),
                      row.text(QStringLiteral("Nazev"))};
    auto* dialog = findChild<MovementTypeDialog*>();
    if (!dialog) dialog = new MovementTypeDialog(this);
    if (!dialog->edit(type)) return;
    save_movement_type(session_.database(), type);
    reload_and_locate(*model(), grid(), type.id);
}

MaterialGroupsWindow::MaterialGroupsWindow(StockSession& session, QWidget* parent)
    : StockCodeListWindow(QStringLiteral("TForm43"), QStringLiteral("Materiálové skupiny"), groups_table,
                          QStringLiteral("By_skupina"), session, parent) {}

QList<store::TableModel::Column> MaterialGroupsWindow::columns() const {
    auto percent = [](const QVariant& v) { return short_text(v.toDouble()); };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("Skupina"), QStringLiteral("Číslo"), {}, right},
            {QStringLiteral("Nazev"), QStringLiteral("Název"), {}},
            {QStringLiteral("proc_dph"), QStringLiteral("% DPH"), percent, right},
            {QStringLiteral("proc_skl_A"), QStringLiteral("% A"), percent, right},
            {QStringLiteral("proc_skl_B"), QStringLiteral("% B"), percent, right},
            {QStringLiteral("proc_skl_C"), QStringLiteral("% C"), percent, right}};
}

void MaterialGroupsWindow::add() {
    MaterialGroup group;
    auto* dialog = findChild<MaterialGroupDialog*>();
    if (!dialog) dialog = new MaterialGroupDialog(session_.vat, this);
    if (!dialog->edit(group)) return;
    save_group(session_.database(), group);
    reload_and_locate(*model(), grid(), group.id);
}

void MaterialGroupsWindow::edit() {
    const store::Record row = current_record(*model(), grid());
    if (row.isEmpty()) return;
    // The values are listed in the field order of MaterialGroup: id, number, name, VAT, then
    // mark-ups A to C. typed() relies on the same order.
    MaterialGroup group{row.value(QStringLiteral("Pocitadlo")).toLongLong(), row.integer(QStringLiteral("Skupina")),
                        row.text(QStringLiteral("Nazev")),       row.number(QStringLiteral("proc_dph")),
                        row.number(QStringLiteral("proc_skl_A")), row.number(QStringLiteral("proc_skl_B")),
                        row.number(QStringLiteral("proc_skl_C"))};
    auto* dialog = findChild<MaterialGroupDialog*>();
    if (!dialog) dialog = new MaterialGroupDialog(session_.vat, this);
    if (!dialog->edit(group)) return;
    save_group(session_.database(), group);
    reload_and_locate(*model(), grid(), group.id);
}

} // namespace morvel::stock
