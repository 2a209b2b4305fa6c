/*
 * Runs a modal form for one fixed item, built in one of two layouts picked at construction. edit()
 * stores the context, fills the fields and blocks in exec(); after acceptance it copies what
 * typed() gathers back into the caller's item. Leaving the column field decides whether the bank
 * group can be used and whether a minus may stay in the amount, while confirm_save() checks the
 * values as a whole. The handlers read the database, layout and lookups through context_, so
 * edit() has to set it before the user types.
 */
#include "payroll/windows/fixed/fixed_item_dialog.h"

#include "shared/widgets/account_edit_check.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "payroll/windows/fixed/bank_archive_box.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// With auto-default left on, as QDialog gives it to its push buttons, Enter in a text field could
// press one of these buttons.
QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The TypeWriter hint makes Qt fall back to another fixed-pitch font where the "Monospace" family
// is absent, so lines aligned by character position stay aligned.
QListWidget* fixed_font_list(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    list->setFont(mono);
    return list;
}

// The captions of the two forms.
struct FormTexts {
    // Both constants below fill these members by position, so a member added or moved here must be
    // added or moved in both lists. The first two are not captions: name goes to the DetailDialog
    // constructor and help to set_help_topic().
    const char *name, *help, *column, *amount, *account, *variable, *constant, *specific, *structure, *archive;
};
constexpr FormTexts any_employee{"TForm12", "mz_fixni_polozky_detail", "Sloupec VL", "Částka v Kč", "Účet", "VS", "KS",
                                 "SS", "Struktura", "Dočasný pomocný archiv bankovních účtů"};
constexpr FormTexts one_employee{"TForm13", "mz_pracovnici_fixni", "Sloupec", "Kč", "Banka", "Variabilní symbol",
                                 "Konstantní symbol", "Specifický symbol", "Struktura dávek a srážek", "Archiv"};

// The tables are constexpr and so hold plain char pointers; their Czech letters come out right
// only when decoded as UTF-8.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// The name is chosen from variant and not from form_, because the base class is constructed before
// any member is set.
FixedItemDialog::FixedItemDialog(QWidget* parent, Form variant)
    : DetailDialog(text(variant == Form::AnyEmployee ? any_employee.name : one_employee.name), QStringLiteral("Fixní položka"),
                   parent),
      form_(variant) {
    const FormTexts& t = variant == Form::AnyEmployee ? any_employee : one_employee;
    set_help_topic(this, text(t.help));
    auto* basic = new QGroupBox(QStringLiteral("Základní údaje"), this);
    auto* basicGrid = new QGridLayout(basic);
    QPushButton* pick = nullptr;
    // In the one-employee form employee_ and who_ stay null and no picker button exists. Later
    // code tests these pointers, so a new use of either needs the same test.
    if (variant == Form::AnyEmployee) {
        employee_ = add_number_field(basicGrid, basic, QStringLiteral("edCisloPracovnika"), QStringLiteral("Číslo pracovníka"), 6, 0);
        pick = button(basic, QStringLiteral("btSeznam"), QStringLiteral("Seznam..."));
        basicGrid->addWidget(pick, 0, 2);
        who_ = new QLabel(basic);
        who_->setObjectName(QStringLiteral("lbKdo"));
        basicGrid->addWidget(new QLabel(QStringLiteral("kdo je to"), basic), 1, 0);
        basicGrid->addWidget(who_, 1, 1, 1, 2);
    }
    // Row numbers are the same in both forms; without the employee field rows 0 and 1 are simply
    // left empty.
    column_ = add_number_field(basicGrid, basic, QStringLiteral("edSloupec"), text(t.column), 2, 2);
    what_ = new QLabel(basic);
    what_->setObjectName(QStringLiteral("lbCo"));
    basicGrid->addWidget(new QLabel(QStringLiteral("co je to"), basic), 3, 0);
    basicGrid->addWidget(what_, 3, 1, 1, 2);
    amount_ = add_text_field(basicGrid, basic, QStringLiteral("edKcs"), text(t.amount), 6, 4);
    amount_->setAlignment(Qt::AlignRight);
    // A minus is typed only in a column whose name allows negative amounts; the check on leaving
    // the column and on saving stands behind this filter.
    attach_integer_filter(amount_, minus_first_only, 6);
    show_as_amount(amount_, 0);
    form()->addWidget(basic, 0, 0);

    bank_ = new QGroupBox(QStringLiteral("Bankovní spojení pro odeslání platby"), this);
    bank_->setObjectName(QStringLiteral("gbBanka"));
    auto* bankGrid = new QGridLayout(bank_);
    note_ = new QLabel(bank_);
    note_->setObjectName(QStringLiteral("lbPoznamka"));
    bankGrid->addWidget(note_, 0, 0, 1, 2);
    account_ = add_text_field(bankGrid, bank_, QStringLiteral("edUcet"), text(t.account), 20, 1);
    code_ = add_number_field(bankGrid, bank_, QStringLiteral("edKodBanky"), QStringLiteral("Kód banky"), 4, 2);
    variable_ = add_text_field(bankGrid, bank_, QStringLiteral("edVariabilni"), text(t.variable), 10, 3);
    constant_ = add_number_field(bankGrid, bank_, QStringLiteral("edKonstantni"), text(t.constant), 4, 4);
    specific_ = add_text_field(bankGrid, bank_, QStringLiteral("edSpecificky"), text(t.specific), 10, 5);
    form()->addWidget(bank_, 1, 0);

    auto* structure = new QGroupBox(text(t.structure), this);
    auto* structureLayout = new QVBoxLayout(structure);
    structure_ = fixed_font_list(structure, QStringLiteral("lbStruktura"));
    // The structure is there to be read, so neither Tab nor a click moves the focus from the
    // fields to it.
    structure_->setFocusPolicy(Qt::NoFocus);
    structureLayout->addWidget(structure_);
    form()->addWidget(structure, 0, 1);

    // The box reads and fills the bank fields through the two callbacks, so it needs to know
    // nothing of this form's widgets. Reading goes through typed(), which means a code of "0000"
    // reaches the box as an empty one.
    archive_ = new BankArchiveBox({text(t.archive), QString(), QStringLiteral("btArchivuj"), QStringLiteral("Archivuj"),
                                   QStringLiteral("btDosad"), QStringLiteral("Dosaď"), QStringLiteral("btSmazatVse"),
                                   QStringLiteral("Smazat vše"), true},
                                  [this] { return typed().bank; }, [this](const BankDetails& d) { putBank(d); }, this);
    form()->addWidget(archive_, 1, 1);

    if (pick)
        connect(pick, &QPushButton::clicked, this, [this] {
            // The picker is looked up at the click, so the one from the latest edit() is used.
            // Calling an empty std::function would throw, hence the test.
            if (context_.open_picker) context_.open_picker();
        });
    // editingFinished comes with Enter or loss of focus, so the name is looked up for a finished
    // number and not after each digit.
    if (employee_) connect(employee_, &QLineEdit::editingFinished, this, [this] { employeeLeft(); });
    connect(column_, &QLineEdit::editingFinished, this, [this] { columnLeft(); });
    // textEdited comes from the user's typing and not from setText(), so cutting the minus here
    // does not call this handler again. Amounts filled in by edit() do not pass through it either.
    connect(amount_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.startsWith(QLatin1Char('-')) && !column_allows_negative(context_.lookups->columnName(column_->text().toInt()))) {
            amount_->setText(text.mid(1));
            QApplication::beep();
        }
    });
}

// Until the first edit() there is no database to ask. An empty field counts as employee 0, since
// toInt() gives 0 for text that is no number.
void FixedItemDialog::employeeLeft() {
    if (!context_.payroll) return;
    who_->setText(employee_name_text(*context_.payroll, employee_->text().toInt()));
}

// Brings the form in line with the column just typed. The name label is set first because the sign
// test at the end reads it.
void FixedItemDialog::columnLeft() {
    if (!context_.payroll) return;
    const int column = column_->text().toInt();
    what_->setText(context_.lookups->columnName(column));
    const bool deduction = is_deduction_column(*context_.layout, column);
    // Bank details belong to deduction columns alone. Clearing them keeps details typed for an
    // earlier column out of the saved item, and going back to a deduction column does not bring
    // them back.
    if (!deduction)
        for (QLineEdit* e : {account_, code_, variable_, constant_, specific_}) e->clear();
    bank_->setEnabled(deduction);
    // The typing filter judged the minus by the column valid at that time, so a later change of
    // column needs this second test. In a column without negative amounts "-250" becomes "250".
    if (amount_->text().startsWith(QLatin1Char('-')) && !column_allows_negative(what_->text()))
        amount_->setText(amount_->text().mid(1));
}

// All five fields are replaced together, so an empty value in d empties its field and nothing of
// the previous account remains.
void FixedItemDialog::putBank(const BankDetails& d) {
    account_->setText(d.account);
    code_->setText(d.bank_code);
    variable_->setText(d.variable_symbol);
    constant_->setText(d.constant_symbol);
    specific_->setText(d.specific_symbol);
}

QListWidget* FixedItemDialog::archive() const { return archive_->list(); }

// Collects the form's current values for saving, for checking and for the archive box. The amount
// stays text, and the id is 0 because no field holds it; edit() puts the real one back.
FixedItem FixedItemDialog::typed() const {
    // The one-employee form shows the code with four digits; "0000" is no code.
    const QString code = code_->text().toInt() == 0 ? QString() : code_->text();
    return {0, employee_ ? employee_->text().toInt() : employee_number_, column_->text().toInt(), amount_->text(),
            {account_->text(), code, variable_->text(), constant_->text(), specific_->text()}};
}

// The context is copied but its pointers are not owned, so what they point to must live until
// exec() returns. The item is written only after acceptance; on cancel the caller's values stay as
// they were.
bool FixedItemDialog::edit(const Context& context, FixedItem& item) {
    context_ = context;
    employee_number_ = item.employee;
    setWindowTitle(window_caption(
        form_ == Form::AnyEmployee
            ? QStringLiteral("Fixní položka")
            : QStringLiteral("Fixní položka pro pracovníka č. %1 (%2)").arg(item.employee).arg(context.employee_name),
        context.firm_description));
    const PayrollSettingsRecord& layout = *context.layout;
    note_->setText(QStringLiteral("( týká se pouze sloupců %1 až %2 )")
                       .arg(layout.module_first_column(10))
                       .arg(layout.module_last_column(10)));
    // The dialog can be opened again for another item, and addItems() appends, so the previous
    // lines have to go first.
    structure_->clear();
    structure_->addItems(fixed_item_structure(layout, [&](int c) { return context.lookups->columnName(c); }));
    // A zero employee or column is shown as an empty field, so a new item starts blank instead of
    // with a 0 to overwrite.
    if (employee_) employee_->setText(item.employee ? QString::number(item.employee) : QString());
    column_->setText(item.column ? QString::number(item.column) : QString());
    amount_->setText(item.amount);
    account_->setText(item.bank.account);
    // Pads the code to four digits in the one-employee form: 800 is shown as "0800". A missing
    // code becomes "0000", which typed() turns back into an empty one.
    code_->setText(form_ == Form::AnyEmployee ? item.bank.bank_code
                                              : QStringLiteral("%1").arg(item.bank.bank_code.toInt(), 4, 10, QLatin1Char('0')));
    variable_->setText(item.bank.variable_symbol);
    constant_->setText(item.bank.constant_symbol);
    specific_->setText(item.bank.specific_symbol);
    // setText() does not emit editingFinished, so employeeLeft() and columnLeft() have not run.
    // Both labels and the state of the bank group are therefore set here directly.
    if (who_) who_->setText(item.employee ? employee_name_text(*context.payroll, item.employee) : QString());
    what_->setText(item.column ? context.lookups->columnName(item.column) : QString());
    bank_->setEnabled(is_deduction_column(layout, item.column));
    (employee_ ? employee_ : column_)->setFocus();
    if (exec() != QDialog::Accepted) return false;
    // typed() returns id 0, so the item's own id is carried across the assignment; otherwise an
    // edited item would lose the link to its row.
    const qint64 id = item.id;
    item = typed();
    item.id = id;
    return true;
}

// Returning false refuses the save. The item's own faults come first; when there are none, the
// answer is left to typed_account_kept() for the account number.
bool FixedItemDialog::confirm_save() {
    const FixedItem item = typed();
    const bool any_employee = form_ == Form::AnyEmployee;
    const auto fault = fixed_item_fault(item, *context_.layout,
                                        any_employee ? fixed_item_bank_message : QStringLiteral("Chybně zadané bankovní spojení."),
                                        any_employee);
    if (!fault) return typed_account_kept(account_, QStringLiteral("Účet fixní položky"));
    // The fault's field value is used as an index, so this order must match that enum: 0 employee,
    // 1 column, 2 amount, 3 account.
    QLineEdit* fields[] = {employee_, column_, amount_, account_};
    refuse_with(fault->message, fields[static_cast<int>(fault->field)]);
    return false;
}

} // namespace morvel::payroll
