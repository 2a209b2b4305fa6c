#include "payroll/windows/code_lists/insurers_window.h"

#include "shared/widgets/account_edit_check.h"
#include "payroll/windows/code_lists/dialog_fields.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/help_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvel::payroll {

namespace {
QString blank_zero(const QVariant& v) { return v.toInt() == 0 ? QString() : v.toString(); }
} // namespace

InsurerDialog::InsurerDialog(QWidget* parent)
    : DetailDialog(QStringLiteral("Tfmz003"), QStringLiteral("Zdravotní pojišťovna nebo fond"), parent) {
    set_help_topic(this, QStringLiteral("mz_fondy"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cbTyp"));
    kind_->addItems({QStringLiteral("Zdravotní pojišťovna"), QStringLiteral("Penzijní fond")});
    auto* kindLabel = new QLabel(QStringLiteral("Typ"), this);
    kindLabel->setBuddy(kind_);
    form()->addWidget(kindLabel, 0, 0);
    form()->addWidget(kind_, 0, 1);
    number_ = add_number_field(form(), this, QStringLiteral("edCislo"), QStringLiteral("Číslo"), 2, 1);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lbPoznamka"));
    form()->addWidget(note_, 2, 0, 1, 2);
    code_ = add_text_field(form(), this, QStringLiteral("edKodZp"), QStringLiteral("Kód ZP"), 3, 3);
    name_ = add_text_field(form(), this, QStringLiteral("edNazev"), QStringLiteral("Název"), 30, 4);
    account_ = add_text_field(form(), this, QStringLiteral("edUcet"), QStringLiteral("Účet"), 20, 5);
    bank_ = add_number_field(form(), this, QStringLiteral("edBanka"), QStringLiteral("Banka"), 4, 6);
    variable_ = add_text_field(form(), this, QStringLiteral("edVariabilni"), QStringLiteral("Variabilní symbol"), 10, 7);
    constant_ = add_number_field(form(), this, QStringLiteral("edKonstantni"), QStringLiteral("KS"), 4, 8);
    specific_ = add_text_field(form(), this, QStringLiteral("edSpecificky"), QStringLiteral("Specifický symbol"), 10, 9);
    connect(kind_, &QComboBox::activated, this, [this] { kindChanged(); });
    number_->installEventFilter(this);
}

void InsurerDialog::kindChanged() {
    const bool fund = kind_->currentIndex() == 1;
    number_->setText(QString::number(number_for_kind(number_->text().trimmed().toInt(), fund)));
    note_->setText(kind_note(fund));
}

bool InsurerDialog::numberRefused() {
    return refuse_with(insurer_number_fault(number_->text().trimmed().toInt(), kind_->currentIndex() == 1), number_);
}

bool InsurerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the number with one outside the kind's range sends the focus back.
    if (watched == number_ && event->type() == QEvent::FocusOut && isVisible() && !number_->text().trimmed().isEmpty()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) numberRefused();
    }
    return DetailDialog::eventFilter(watched, event);
}

bool InsurerDialog::edit(Insurer& insurer, bool is_new) {
    kind_->setEnabled(is_new);
    kind_->setCurrentIndex(is_pension_fund(insurer.number) ? 1 : 0);
    note_->setText(kind_note(kind_->currentIndex() == 1));
    number_->setText(QString::number(insurer.number));
    code_->setText(insurer.code);
    name_->setText(insurer.name);
    account_->setText(insurer.bank.account);
    bank_->setText(insurer.bank.bank_code);
    variable_->setText(insurer.bank.variable_symbol);
    constant_->setText(insurer.bank.constant_symbol);
    specific_->setText(insurer.bank.specific_symbol);
    if (is_new)
        kind_->setFocus();
    else
        number_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    insurer.number = number_->text().trimmed().toInt();
    insurer.code = code_->text();
    insurer.name = name_->text();
    insurer.bank = {account_->text(), bank_->text(), variable_->text(), constant_->text(), specific_->text()};
    return true;
}

bool InsurerDialog::confirm_save() {
    if (number_->text().trimmed().isEmpty()) return !refuse_with(QStringLiteral("Nezadali jste číslo."), number_);
    if (numberRefused()) return false;
    return typed_account_kept(account_, kind_->currentIndex() == 1 ? QStringLiteral("Účet penzijního fondu")
                                                                  : QStringLiteral("Účet zdravotní pojišťovny"));
}

InsurersWindow::InsurersWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm26"), QStringLiteral("Zdravotní pojišťovny a fondy"),
                        QStringLiteral("Zdr_poj"), QStringLiteral("By_Tr1"), parent) {
    set_help_topic(this, QStringLiteral("mz_fondy"));
}

void InsurersWindow::prepare(store::Database& payroll) { ensure_insurer_code_column(payroll); }

QList<store::TableModel::Column> InsurersWindow::columns() const {
    return {number_column(QStringLiteral("Cislo"), QStringLiteral("Číslo")),
            {QStringLiteral("Kod_zp"), QStringLiteral("Kód"), {}},
            {QStringLiteral("Nazev"), QStringLiteral("Název"), {}},
            {QStringLiteral("Ucet"), QStringLiteral("Účet"), {}},
            {QStringLiteral("Kod_banky"), QStringLiteral("Banka"), blank_zero, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Variabilni"), QStringLiteral("VS"), {}},
            {QStringLiteral("Konstantni"), QStringLiteral("KS"), blank_zero, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Specificky"), QStringLiteral("SS"), {}}};
}

InsurerDialog& InsurersWindow::dialog() {
    auto* d = findChild<InsurerDialog*>();
    return d ? *d : *new InsurerDialog(this);
}

void InsurersWindow::editInsurer(Insurer insurer, bool is_new) {
    if (!dialog().edit(insurer, is_new)) return;
    changeAndLocate([&] {
        save_insurer(database(), insurer);
        return insurer.id;
    });
}

void InsurersWindow::add() { editInsurer({}, true); }

void InsurersWindow::edit() {
    const store::Record r = current_record(*model(), grid());
    if (r.isEmpty()) return;
    Insurer i;
    i.id = r.value(QStringLiteral("Pocitadlo")).toLongLong();
    i.number = r.integer(QStringLiteral("Cislo"));
    i.name = r.text(QStringLiteral("Nazev"));
    i.code = r.text(QStringLiteral("Kod_zp"));
    i.bank = {r.text(QStringLiteral("Ucet")), blank_zero(r.value(QStringLiteral("Kod_banky"))),
              r.text(QStringLiteral("Variabilni")), blank_zero(r.value(QStringLiteral("Konstantni"))),
              r.text(QStringLiteral("Specificky"))};
    editInsurer(i, false);
}

void InsurersWindow::remove() {
    removeAsked(QStringLiteral("Smazat záznam?"), [this](qint64 id) { delete_insurer(database(), id); });
}

} // namespace morvel::payroll
