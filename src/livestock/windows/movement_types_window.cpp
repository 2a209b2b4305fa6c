#include "livestock/windows/movement_types_window.h"

#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/windows/labelled_field.h"
#include "livestock/windows/row_colour_delegate.h"
#include "platform/store/record.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace morvel::livestock {

namespace {

QComboBox* movement_choice(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                           const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

} // namespace

MovementTypeDialog::MovementTypeDialog(const LivestockCodeLists& lists, QWidget* parent)
    : DetailDialog(QStringLiteral("TForm3"), QStringLiteral("Povolený druh pohybu"), parent), lists_(lists) {
    number_ = labelled_field(form(), this, QStringLiteral("edCislo"), QStringLiteral("Číslo pohybu"), 0);
    attach_integer_filter(number_, minus_never, 2);
    register_code_ = labelled_field(form(), this, QStringLiteral("edCisloUE"),
                                    QStringLiteral("Číslo pohybu pro ústřední evidenci"), 1);
    attach_integer_filter(register_code_, minus_never, 2);
    name_ = labelled_field(form(), this, QStringLiteral("edNazev"), QStringLiteral("Pohyb slovy"), 2);
    name_->setMaxLength(30);
    pieces_ = movement_choice(form(), this, QStringLiteral("cbKusy"), QStringLiteral("Zadávání kusů"), 3,
                              {QStringLiteral("kusy zadáváme"), QStringLiteral("kusy nezadáváme")});
    kilograms_ = movement_choice(form(), this, QStringLiteral("cbKilogramy"), QStringLiteral("Zadávání kilogramů"), 4,
                                 {QStringLiteral("kilogramy zadáváme"), QStringLiteral("kilogramy nezadáváme")});
    QStringList prices;
    for (int n = 0; n <= 3; ++n) prices << price_offer_text(n);
    price_ = movement_choice(form(), this, QStringLiteral("cbCena"), QStringLiteral("Předsazování ceny"), 5, prices);
    form()->addWidget(new QLabel(QStringLiteral("1 - 49  přírůstky, příjmy"), this), 6, 1);
    form()->addWidget(new QLabel(QStringLiteral("51 - 99  úbytky, výdej"), this), 7, 1);
}

bool MovementTypeDialog::edit(MovementType& row, int former) {
    former_ = former;
    number_->setText(former < 0 ? QString() : QString::number(row.number));
    register_code_->setText(former < 0 ? QString() : QString::number(row.register_code));
    name_->setText(row.name);
    pieces_->setCurrentIndex(row.pieces ? 0 : 1);
    kilograms_->setCurrentIndex(row.kilograms ? 0 : 1);
    if (row.price_offer >= 0 && row.price_offer <= 3) price_->setCurrentIndex(row.price_offer);
    number_->setFocus();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    row.number = number_->text().toInt();
    row.register_code = register_code_->text().toInt();
    row.name = name_->text();
    row.pieces = pieces_->currentIndex() == 0;
    row.kilograms = kilograms_->currentIndex() == 0;
    row.price_offer = price_->currentIndex();
    return true;
}

bool MovementTypeDialog::confirm_save() {
    const QString refusal = movement_type_refusal(number_->text(), name_->text(), former_, lists_);
    if (refusal.isEmpty()) return true;
    inform_user(refusal);
    (movement_type_refusal_field(refusal) == MovementTypeField::Name ? name_ : number_)->setFocus();
    return false;
}

MovementTypesWindow::MovementTypesWindow(LivestockSession& session, QWidget* parent)
    : LivestockListWindow(QStringLiteral("TForm2"), QStringLiteral("Druhy pohybů"), movement_types_table,
                          QStringLiteral("By_cislo"), session, parent) {
    set_help_topic(this, QStringLiteral("zv_druhy_pohybu"));
}

QList<store::TableModel::Column> MovementTypesWindow::columns() const {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("Cislo"), QStringLiteral("Číslo"), [](const QVariant& v) { return v.toString(); }, right},
            {QStringLiteral("Nazev"), QStringLiteral("Název"), {}},
            {QStringLiteral("Cislo_UE"), QStringLiteral("Číslo ÚE"), [](const QVariant& v) { return v.toString(); }, right},
            {QStringLiteral("Kusy_zadavat"), QStringLiteral("Kusy"), yes_no_text},
            {QStringLiteral("Kilogramy_zadavat"), QStringLiteral("Kila"), yes_no_text},
            {QStringLiteral("predsazovat_cenu"), QStringLiteral("Předsazovat cenu"),
             [](const QVariant& v) { return v.isNull() ? QString() : price_offer_text(v.toInt()); }},
            {QStringLiteral("Cislo"), QStringLiteral("Typ"), [](const QVariant& v) { return movement_kind_text(v.toInt()); }}};
}

void MovementTypesWindow::reload_lists() { session_.lists.load_movements(session_.database()); }

void MovementTypesWindow::before_open() {
    if (!qobject_cast<RowColourDelegate*>(grid()->itemDelegate()))
        grid()->setItemDelegate(new RowColourDelegate(grid(), movement_row_colour));
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { update_actions(); });
    // The kind is a text of the number, not the number's width: as wide as the longest kind.
    qsizetype longest = 0;
    for (int n = 0; n < 100; ++n) longest = std::max(longest, movement_kind_text(n).size());
    fit_column_to_chars(grid(), int(columns().size()) - 1, int(longest));
    update_actions();
}

bool MovementTypesWindow::current_is_compulsory() const {
    const store::Record row = current_record(*model(), grid());
    return !row.isEmpty() && is_compulsory_movement(row.integer(QStringLiteral("Cislo")));
}

void MovementTypesWindow::update_actions() {
    LivestockListWindow::update_actions();
    if (!current_is_compulsory()) return;
    action(QStringLiteral("acUpravit"))->setEnabled(false);
    action(QStringLiteral("acSmazat"))->setEnabled(false);
}

void MovementTypesWindow::activate_row() {
    if (current_is_compulsory())
        inform_user(QStringLiteral("Nelze opravovat povinné pohyby"));
    else
        LivestockListWindow::activate_row();
}

MovementTypeDialog* MovementTypesWindow::dialog() {
    auto* d = findChild<MovementTypeDialog*>();
    return d ? d : new MovementTypeDialog(session_.lists, this);
}

void MovementTypesWindow::add() {
    MovementType row;
    if (dialog()->edit(row, -1)) {
        save_movement_type(session_.database(), row);
        show_changed(row.id);
    } else {
        grid()->setFocus();
    }
}

void MovementTypesWindow::edit() {
    if (current_is_compulsory()) return;
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    MovementType row{r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.integer(QStringLiteral("Cislo")),
                     r.text(QStringLiteral("Nazev")),  r.integer(QStringLiteral("Cislo_UE")),
                     r.logical(QStringLiteral("Kusy_zadavat")), r.logical(QStringLiteral("Kilogramy_zadavat")),
                     r.integer(QStringLiteral("predsazovat_cenu"))};
    if (dialog()->edit(row, row.number)) save_movement_type(session_.database(), row);
    show_changed(row.id);
}

void MovementTypesWindow::remove() {
    if (current_is_compulsory()) return;
    delete_current(QStringLiteral("Opravdu chcete smazat záznam?"));
}

void MovementTypeDialog::reject() {
    if (guard_.may_close()) DetailDialog::reject();
}

} // namespace morvel::livestock
