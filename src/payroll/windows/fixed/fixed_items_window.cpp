/*
 * Lists the fixed items with a side panel for sorting, the current item's bank details, totals by
 * column and bulk changes to one column. prepare() reads the names that columns() shows beside the
 * numbers, and the index of the sort box decides both the table index and the column order. Single
 * items are edited through one reused dialog and saved inside changeAndLocate(). The bulk actions
 * write straight to the database, so they call reload() and then update_actions() to bring the
 * grid, totals and bank line up to date.
 */
#include "payroll/windows/fixed/fixed_items_window.h"

#include "payroll/core/code_lists/code_list_rows.h"
#include "payroll/core/fixed/fixed_items.h"
#include "payroll/core/prints/payroll_list_prints.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "payroll/windows/fixed/crown_correction_window.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
// Buttons start disabled because their column field starts empty; the textChanged handlers in the
// constructor enable them.
QPushButton* panel_button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setEnabled(false);
    return b;
}
} // namespace

// Builds the side panel and ties the bulk buttons to their fields: bulkColumn_ governs the add
// button, forColumn_ the zero and erase buttons. The employee range does not affect any button, as
// both its ends may stay empty.
FixedItemsWindow::FixedItemsWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm11"), QStringLiteral("Fixní položky"), QStringLiteral("Fixni"),
                        QStringLiteral("By_Sloupec"), parent) {
    set_help_topic(this, QStringLiteral("mz_fixni_polozky"));
    addPreviewAction();
    add_action(QStringLiteral("acHromadnaOprava"), QStringLiteral("Hromadná oprava korun"), [this] { correctCrowns(); });
    auto* side = new QVBoxLayout;
    auto* sortGroup = new QGroupBox(QStringLiteral("Třídění"), this);
    auto* sortLayout = new QVBoxLayout(sortGroup);
    sort_ = new QComboBox(sortGroup);
    sort_->setObjectName(QStringLiteral("cbTrideni"));
    // The position matters, not the text: index 0 means By_Sloupec and index 1 By_Cislo in
    // sortBy(), and columns() and correctCrowns() test for index 0 too.
    sort_->addItems({QStringLiteral("sloupec, pracovník"), QStringLiteral("pracovník, sloupec")});
    sortLayout->addWidget(sort_);
    side->addWidget(sortGroup);

    auto* sendGroup = new QGroupBox(QStringLiteral("Kam odeslat peníze"), this);
    auto* sendLayout = new QVBoxLayout(sendGroup);
    sendTo_ = new QLabel(sendGroup);
    sendTo_->setObjectName(QStringLiteral("lbKamOdeslat"));
    // Reserves the width of 36 digits, so the side panel does not start narrow and jump as the
    // bank line changes from row to row.
    sendTo_->setMinimumWidth(sendTo_->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('0'))));
    sendLayout->addWidget(sendTo_);
    side->addWidget(sendGroup);

    auto* totalsGroup = new QGroupBox(QStringLiteral("Sumarizace"), this);
    auto* totalsLayout = new QVBoxLayout(totalsGroup);
    totalsLayout->addWidget(new QLabel(QStringLiteral("sloupec      Celkem Kč"), totalsGroup));
    totals_ = new QListWidget(totalsGroup);
    totals_->setObjectName(QStringLiteral("lbSumarizace"));
    totals_->setFocusPolicy(Qt::NoFocus);
    totalsLayout->addWidget(totals_);
    // The stretch of 1 gives spare height to the totals, while the other groups keep their natural
    // size.
    side->addWidget(totalsGroup, 1);

    auto* bulk = new QGroupBox(QStringLiteral("Hromadně"), this);
    auto* bulkGrid = new QGridLayout(bulk);
    bulkFrom_ = add_number_field(bulkGrid, bulk, QStringLiteral("edOd"), QStringLiteral("pracovníkům od"), 6, 0);
    bulkTo_ = add_number_field(bulkGrid, bulk, QStringLiteral("edDo"), QStringLiteral("do"), 6, 1);
    bulkColumn_ = add_number_field(bulkGrid, bulk, QStringLiteral("edPridejSloupec"), QStringLiteral("přidej sloupec"), 2, 2);
    bulkAdd_ = panel_button(bulk, QStringLiteral("btPridej"), QStringLiteral("Přidej"));
    bulkGrid->addWidget(bulkAdd_, 3, 1);
    forColumn_ = add_number_field(bulkGrid, bulk, QStringLiteral("edProSloupec"), QStringLiteral("Pro sloupec"), 2, 4);
    zero_ = panel_button(bulk, QStringLiteral("btVynuluj"), QStringLiteral("Vynuluj koruny"));
    erase_ = panel_button(bulk, QStringLiteral("btSmazZaznam"), QStringLiteral("Smaž záznam"));
    bulkGrid->addWidget(zero_, 5, 0);
    bulkGrid->addWidget(erase_, 5, 1);
    side->addWidget(bulk);
    body()->addLayout(side);

    // activated is emitted for the user's choice and not for setCurrentIndex(), so open() and
    // sortBy() can set the box without starting another sort.
    connect(sort_, &QComboBox::activated, this, [this](int i) { sortBy(i); });
    // textChanged also follows clear(), so emptying the field after a finished action disables the
    // button again.
    connect(bulkColumn_, &QLineEdit::textChanged, this, [this](const QString& t) { bulkAdd_->setEnabled(!t.isEmpty()); });
    connect(forColumn_, &QLineEdit::textChanged, this, [this](const QString& t) {
        zero_->setEnabled(!t.isEmpty());
        erase_->setEnabled(!t.isEmpty());
    });
    connect(bulkAdd_, &QPushButton::clicked, this, [this] { addToEmployees(); });
    connect(zero_, &QPushButton::clicked, this, [this] { zeroColumn(); });
    connect(erase_, &QPushButton::clicked, this, [this] { deleteColumn(); });
}

// Names are read into memory once per call, so drawing a row needs no query. The hash is cleared
// first, or employees of previously read data would remain in it.
void FixedItemsWindow::prepare(store::Database& payroll) {
    lookups_.readColumnNames(payroll);
    names_.clear();
    // insert() replaces an existing key, so with descending Pocitadlo the row with the lowest one
    // wins when an employee number occurs more than once. Changing the order would change the name
    // shown.
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Prijmeni, Jmeno FROM Os_karty ORDER BY Pocitadlo DESC"));
    while (q.next())
        names_.insert(q.value(0).toInt(),
                      QStringLiteral("  %1  %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()));
}

// The sort box and the table index are both reset before openList(), because columns() reads the
// box; a leftover choice of 1 would put the employee first over data ordered by column.
int FixedItemsWindow::open(const PayrollSession& session) {
    sort_->setCurrentIndex(0);
    setTable(QStringLiteral("Fixni"), QStringLiteral("By_Sloupec"));
    return openList(session);
}

// The lambdas hold pointers to members of this window, so they see whatever prepare() read last,
// and the columns must not outlive the window. Both number fields appear twice, once as the number
// and once as its name. The list is built with the employee first, and sort index 0 swaps the
// first two entries.
QList<store::TableModel::Column> FixedItemsWindow::columns() const {
    const PayrollLookups* lookups = &lookups_;
    const QHash<int, QString>* names = &names_;
    QList<store::TableModel::Column> list{
        number_column(QStringLiteral("Cislo_pracovnika"), QStringLiteral("# prac.")),
        number_column(QStringLiteral("Sloupec"), QStringLiteral("Sloupec")),
        {QStringLiteral("Sloupec"), QStringLiteral("Sloupec slovy"), [lookups](const QVariant& v) { return lookups->columnName(v.toInt()); }},
        amount_column(QStringLiteral("Kcs"), QStringLiteral("Kč")),
        {QStringLiteral("Cislo_pracovnika"), QStringLiteral("Jméno"),
         [names](const QVariant& v) { return names->value(v.toInt(), QStringLiteral("  pracovník není v souboru")); }}};
    // The order's leading field stands first.
    if (sort_->currentIndex() == 0) list.swapItemsAt(0, 1);
    return list;
}

void FixedItemsWindow::sortBy(int choice) {
    setTable(QStringLiteral("Fixni"), choice == 0 ? QStringLiteral("By_Sloupec") : QStringLiteral("By_Cislo"));
    // The key is taken while the grid still stands on the old row; after load() it serves to find
    // the same item at its new place.
    const qint64 id = current_key(*model(), grid());
    load(session());
    sort_->setCurrentIndex(choice);
    reload_and_locate(*model(), grid(), id);
}

// Runs the base part first, then refreshes the two panels that depend on the data and the current
// row. The methods here that change amounts in bulk rely on it to renew the totals.
void FixedItemsWindow::update_actions() {
    PayrollListWindow::update_actions();
    showTotals();
    showSendTo();
}

// Totals are computed from the database, not from the grid, so the stored changes must be finished
// before this runs. Before a model exists the list is just left empty.
void FixedItemsWindow::showTotals() {
    totals_->clear();
    if (!model()) return;
    // Positive widths align to the right: column 12 is preceded by five spaces to fill 7 places,
    // and the amount fills 16.
    for (const ColumnTotal& t : fixed_item_totals(database()))
        totals_->addItem(QStringLiteral("%1  %2").arg(t.column, 7).arg(format_grouped(t.amount), 16));
}

// No model and no current row both end as an empty record, which clears the label instead of
// leaving the previous item's bank details on it.
void FixedItemsWindow::showSendTo() {
    const store::Record r = model() ? current_record(*model(), grid()) : store::Record();
    sendTo_->setText(r.isEmpty() ? QString()
                                 : bank_details_line(r.text(QStringLiteral("Ucet")), r.integer(QStringLiteral("Kod_banky")),
                                                     r.text(QStringLiteral("Variabilni")), r.integer(QStringLiteral("Konstantni")),
                                                     r.text(QStringLiteral("Specificky"))));
}

// Created on first use and then found again among the children; the window, as parent, deletes it.
// The search goes by type alone, so a second FixedItemDialog placed under this window could be
// returned instead.
FixedItemDialog& FixedItemsWindow::dialog() {
    auto* d = findChild<FixedItemDialog*>();
    return d ? *d : *new FixedItemDialog(this);
}

// The item is a copy, so a cancelled dialog changes nothing. The context is filled by position and
// ends before employee_name, which only the caption of the one-employee form uses, while dialog()
// builds the other form.
void FixedItemsWindow::editItem(FixedItem item) {
    const FixedItemDialog::Context context{&database(), &session().settings, &lookups_, session().firm_label, openPicker};
    if (!dialog().edit(context, item)) return;
    // The id is read after the save and not before it, so if saving gives the item an id, that is
    // the one used to find the row.
    changeAndLocate([&] {
        save_fixed_item(database(), item, session().settings);
        return item.id;
    });
}

void FixedItemsWindow::add() { editItem({}); }

// With no current row there is nothing to edit, and going on would open the form as if for a new
// item.
void FixedItemsWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    editItem(fixed_item_of(r));
}

// A key of 0 means no current row; it is tested first, so the question is not asked when there is
// nothing to delete.
void FixedItemsWindow::remove() {
    const qint64 id = current_key(*model(), grid());
    if (id == 0 || !ask_yes_no(QStringLiteral("Opravdu chcete smazat označenou položku?"), QStringLiteral("Smazání fixní položky")))
        return;
    changeAndLocate([&] {
        delete_code_list_row(database(), QStringLiteral("Fixni"), id);
        return id;
    });
}

void FixedItemsWindow::print() {
    // The print sources are built from the database and the session's year and firm, not from the
    // rows in the grid.
    printKeepingRow([this] {
        show_template_print(this, QStringLiteral("mz_fixni_polozky.fr3"),
                            fixed_items_print_sources(database(), session().year, session().firm), objectName());
    });
}

// Created on first use and kept for later calls. The pointer does not own it; as a child it is
// deleted together with this window.
CrownCorrectionWindow& FixedItemsWindow::crownWindow() {
    if (!crownWindow_) crownWindow_ = new CrownCorrectionWindow(this);
    return *crownWindow_;
}

// The other window writes amounts to the database while it is open, so the grid and totals here
// are out of date once it closes. The key is remembered beforehand to return to the same item, and
// the order passed on matches the current sort.
void FixedItemsWindow::correctCrowns() {
    const qint64 id = current_key(*model(), grid());
    crownWindow().open(session(), sort_->currentIndex() == 0 ? CrownOrder::ColumnEmployee : CrownOrder::EmployeeColumn);
    reload_and_locate(*model(), grid(), id);
    update_actions();
    grid()->setFocus();
}

// Shared check of the bulk actions: true means the column was refused and the caller must stop
// before it changes data. An empty or unreadable field is checked as column 0.
bool FixedItemsWindow::columnRefused(QLineEdit* field) {
    return refuse_with(bulk_column_fault(session().settings, field->text().toInt()), field);
}

void FixedItemsWindow::addToEmployees() {
    if (columnRefused(bulkColumn_)) return;
    const int column = bulkColumn_->text().toInt();
    // An empty bound leaves that side open, up to the largest number six digits can hold. With
    // "od" empty and "do" 50 the range is 1 to 50.
    const int from = bulkFrom_->text().isEmpty() ? 1 : bulkFrom_->text().toInt();
    const int to = bulkTo_->text().isEmpty() ? 999999 : bulkTo_->text().toInt();
    // processEvents() paints the waiting text, but it also delivers waiting clicks. The button
    // must be disabled before it, or a second click could start the same insert again inside this
    // one.
    bulkAdd_->setEnabled(false);
    bulkAdd_->setText(QStringLiteral("Čekejte prosím..."));
    QApplication::processEvents();
    const int count = add_column_to_employees(database(), from, to, column);
    // Only the text is put back here. Clearing bulkColumn_ keeps the button disabled until a new
    // column is typed.
    bulkAdd_->setText(QStringLiteral("Přidej"));
    for (QLineEdit* e : {bulkFrom_, bulkTo_, bulkColumn_}) e->clear();
    reload();
    update_actions();
    inform_user(QStringLiteral("Fixní položky (bez korun) pro sloupec %1 byly zapsány.\n\nPočet zapsaných vět: %2.")
                    .arg(column).arg(count));
}

// Unlike deleteColumn(), this runs without asking first. The column number is copied out of the
// field because clear() empties it before the final message needs it.
void FixedItemsWindow::zeroColumn() {
    if (columnRefused(forColumn_)) return;
    const int column = forColumn_->text().toInt();
    const int count = zero_column_amounts(database(), column);
    forColumn_->clear();
    reload();
    update_actions();
    inform_user(QStringLiteral("Fixní položky ve sloupci %1 byly vynulovány.\n\nPočet vynulovaných vět: %2.").arg(column).arg(count));
}

void FixedItemsWindow::deleteColumn() {
    if (columnRefused(forColumn_)) return;
    const int column = forColumn_->text().toInt();
    // The column has already passed the check, so the question names a valid one. Answering no
    // leaves the field filled and both buttons enabled for another try.
    if (!ask_yes_no(QStringLiteral("Opravdu chcete vypustit všechny položky ze sloupce %1?\n\n"
                                   "(Vypuštěním zrušíte všechny hodnoty včetně bankovního spojení).")
                        .arg(column),
                    QStringLiteral("Fixní položky")))
        return;
    const int count = delete_column_items(database(), column);
    forColumn_->clear();
    // The rows are read again before update_actions(), so the bank line is not taken from an item
    // that has just been deleted. The message comes last, over a grid that already shows the
    // result.
    reload();
    update_actions();
    inform_user(QStringLiteral("Fixní položky ve sloupci %1 byly vypuštěny ze souboru.\n\nPočet vypuštěných vět: %2.")
                    .arg(column).arg(count));
}

} // namespace morvel::payroll
