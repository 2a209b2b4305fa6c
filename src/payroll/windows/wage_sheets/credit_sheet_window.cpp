#include "payroll/windows/wage_sheets/credit_sheet_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employee_choice_parts.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString credit_sheet_caption = QStringLiteral("Zápočtové listy");

// A pair of exclusive choices in a row of their own, the first chosen.
QWidget* choice_pair(QWidget* parent, QRadioButton*& first, const char* first_name, const QString& first_text,
                     QRadioButton*& second, const char* second_name, const QString& second_text) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    first = new QRadioButton(first_text, box);
    first->setObjectName(QLatin1String(first_name));
    first->setChecked(true);
    second = new QRadioButton(second_text, box);
    second->setObjectName(QLatin1String(second_name));
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return box;
}

QLineEdit* crowns_edit(QWidget* parent, const QString& name, int length) {
    QLineEdit* edit = number_edit(parent, name, length);
    show_as_amount(edit, 0);
    return edit;
}

} // namespace

QLineEdit* CreditSheetWindow::line(const char* name, int length) {
    return typed_edit(this, QLatin1String(name), EditType::etString, length);
}

QLabel* CreditSheetWindow::shown(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    return label;
}

CreditSheetWindow::CreditSheetWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm101"));
    setWindowTitle(window_caption(credit_sheet_caption));
    set_help_topic(this, QStringLiteral("mz_zapoctove_listy"));
    auto* layout = new QVBoxLayout(this);
    lastYear_ = shown("lbMinulyRok");
    layout->addWidget(lastYear_);

    auto* top = new QHBoxLayout;
    auto* who = new QGroupBox(QStringLiteral("Pro pracovníka"), this);
    auto* whoLayout = new QHBoxLayout(who);
    number_ = number_edit(who, QStringLiteral("Edit1"), 6);
    auto* numberLabel = new QLabel(QStringLiteral("Číslo"), who);
    numberLabel->setBuddy(number_);
    whoLayout->addWidget(numberLabel);
    whoLayout->addWidget(number_);
    find_ = push(who, "BitBtn1", QStringLiteral("Hledat"));
    find_->setEnabled(false);
    whoLayout->addWidget(find_);
    auto* picker = push(who, "BitBtn3a", QStringLiteral("Pracovníci..."));
    whoLayout->addWidget(picker);
    whoLayout->addStretch();
    top->addWidget(who, 1);
    auto* found = new QGroupBox(QStringLiteral("Zjištěné údaje"), this);
    auto* foundLayout = new QFormLayout(found);
    foundLayout->addRow(QStringLiteral("Jméno"), shown("lbJmeno"));
    foundLayout->addRow(QStringLiteral("Ulice"), shown("lbUlice"));
    foundLayout->addRow(QStringLiteral("Bydliště"), shown("lbBydliste"));
    foundLayout->addRow(QStringLiteral("PSČ"), shown("lbPsc"));
    foundLayout->addRow(QStringLiteral("Narozen"), shown("lbNarozen"));
    foundLayout->addRow(QStringLiteral("Rodné číslo"), shown("lbRc"));
    foundLayout->addRow(QStringLiteral("Zaměstnán od - do"), shown("lbPomer"));
    foundLayout->addRow(QStringLiteral("Zdr. pojišťovna"), shown("lbPojistovna"));
    foundLayout->addRow(QStringLiteral("Číslo v min. roce"), shown("lbMinulyRokCislo"));
    top->addWidget(found, 1);
    layout->addLayout(top);

    auto* columns = new QHBoxLayout;
    auto* first = new QGroupBox(QStringLiteral("I. a II."), this);
    auto* firstForm = new QFormLayout(first);
    firstForm->addRow(QStringLiteral("Další sdělení organizace"), line("Edit5", 80));
    firstForm->addRow(QString(), line("Edit6", 80));
    firstForm->addRow(QStringLiteral("Důvod skončení prac. poměru"), line("Edit23", 80));
    firstForm->addRow(QStringLiteral("Pracovník"), choice_pair(first, capacitySame_, "RadioButton1", QStringLiteral("nemá"),
                                                               capacityChanged_, "RadioButton2", QStringLiteral("má")));
    firstForm->addRow(QString(), new QLabel(QStringLiteral("změněnou pracovní schopnost."), first));
    firstForm->addRow(new QLabel(QStringLiteral("Poznámka pro zápočet předchozích dob pracovních neschopností"), first));
    firstForm->addRow(QString(), line("Edit2", 80));
    firstForm->addRow(QString(), line("Edit3", 80));
    columns->addWidget(first, 1);

    auto* third = new QGroupBox(QStringLiteral("III. Srážky ze mzdy"), this);
    auto* grid = new QGridLayout(third);
    int row = 0;
    pension_ = new QCheckBox(QStringLiteral("Dle prohlášení pobírá důchod"), third);
    pension_->setObjectName(QStringLiteral("CheckBox1"));
    grid->addWidget(new QLabel(QStringLiteral("1."), third), row, 0);
    grid->addWidget(pension_, row, 1);
    grid->addWidget(line("Edit7", 30), row, 2);
    grid->addWidget(new QLabel(QStringLiteral("měsíčně Kč"), third), row, 3);
    grid->addWidget(crowns_edit(third, QStringLiteral("Edit8"), 5), row++, 4);
    grid->addWidget(new QLabel(QStringLiteral("2."), third), row, 0);
    grid->addWidget(choice_pair(third, notInsured_, "RadioButton5", QStringLiteral("nemá"), insured_, "RadioButton6", QStringLiteral("má")),
                    row, 1);
    grid->addWidget(new QLabel(QStringLiteral("sjednané pojištění - č.pojistky"), third), row++, 2, 1, 3);
    for (const auto& [policy, amount] : {std::pair{"Edit9", "Edit10"}, {"Edit11", "Edit12"}}) {
        grid->addWidget(new QLabel(QStringLiteral("č.pojistky"), third), row, 1, Qt::AlignRight);
        grid->addWidget(line(policy, 30), row, 2);
        grid->addWidget(new QLabel(QStringLiteral("měsíčně Kč"), third), row, 3);
        grid->addWidget(crowns_edit(third, QLatin1String(amount), 5), row++, 4);
    }
    grid->addWidget(new QLabel(QStringLiteral("u"), third), row, 1, Qt::AlignRight);
    grid->addWidget(line("Edit13", 40), row++, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("v"), third), row, 1, Qt::AlignRight);
    grid->addWidget(line("Edit14", 40), row++, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("naposledy sraženo ze mzdy za měsíc"), third), row, 1, 1, 3, Qt::AlignRight);
    grid->addWidget(number_edit(third, QStringLiteral("Edit15"), 2), row++, 4);
    grid->addWidget(new QLabel(QStringLiteral("3."), third), row, 0);
    grid->addWidget(choice_pair(third, notSaving_, "RadioButton7", QStringLiteral("není"), saving_, "RadioButton8", QStringLiteral("je")),
                    row, 1);
    grid->addWidget(new QLabel(QStringLiteral("účastníkem podnikového spoření"), third), row++, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("4."), third), row, 0);
    grid->addWidget(line("Edit16", 80), row++, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("5."), third), row, 0);
    grid->addWidget(line("Edit17", 80), row++, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Průměrný hrubý měsíční výdělek"), third), row, 1, 1, 3, Qt::AlignRight);
    grid->addWidget(crowns_edit(third, QStringLiteral("Edit18"), 5), row++, 4);
    grid->addWidget(new QLabel(QStringLiteral("Průměrný čistý měsíční výdělek"), third), row, 1, 1, 3, Qt::AlignRight);
    grid->addWidget(crowns_edit(third, QStringLiteral("Edit19"), 5), row++, 4);
    columns->addWidget(third, 1);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    preview_ = push(this, "BitBtn2", QStringLiteral("Náhled"));
    preview_->setEnabled(false);
    buttons->addWidget(preview_);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(number_, &QLineEdit::textChanged, this, [this](const QString& text) {
        find_->setEnabled(!text.trimmed().isEmpty());
        if (text.trimmed().isEmpty()) {
            clearInputs();
            employee_.reset();
            showEmployee();
        }
    });
    connect(find_, &QPushButton::clicked, this, &CreditSheetWindow::lookUp);
    connect(picker, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
        number_->setFocus();
    });
    connect(preview_, &QPushButton::clicked, this, &CreditSheetWindow::preview);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void CreditSheetWindow::open(const PayrollSession& session) {
    session_ = &session;
    setWindowTitle(window_caption(credit_sheet_caption, session.firm_label));
    lastYear_->setText(QStringLiteral("Minulý rok: %1").arg(session.year - 1));
    number_->clear();
    clearInputs();
    employee_.reset();
    showEmployee();
    number_->setFocus();
    exec();
}

void CreditSheetWindow::showEmployee() {
    const CreditSheetEmployee e = employee_.value_or(CreditSheetEmployee{});
    auto put = [this](const char* name, const QString& text) { findChild<QLabel*>(QLatin1String(name))->setText(text); };
    put("lbJmeno", e.name_line);
    put("lbUlice", e.street);
    put("lbBydliste", e.town);
    put("lbPsc", e.postcode);
    put("lbNarozen", e.born.toText());
    put("lbRc", e.birth_number);
    put("lbPomer", employee_ ? e.employed_from.toText() + QStringLiteral("  do  ") + e.employed_to.toText() : QString());
    put("lbPojistovna", e.insurer);
    put("lbMinulyRokCislo", !employee_ ? QString() : e.number_last_year == 0 ? QStringLiteral("není") : QString::number(e.number_last_year));
    preview_->setEnabled(employee_.has_value());
}

bool CreditSheetWindow::lookUp() {
    if (!session_) return false;
    const QString typed = number_->text().trimmed();
    bool digits = !typed.isEmpty();
    for (QChar c : typed) digits = digits && c.isDigit() && c.unicode() < 128;
    std::optional<CreditSheetEmployee> found;
    if (digits) {
        store::Database payroll(session_->payroll_folder);
        found = read_credit_sheet_employee(payroll, typed.toInt());
    }
    employee_ = found;
    showEmployee();
    if (!found) {
        payroll_messages().inform(QStringLiteral("Pracovník číslo %1 nebyl nalezen.").arg(typed));
        number_->setFocus();
        return false;
    }
    guard_.remember();
    findChild<QLineEdit*>(QStringLiteral("Edit5"))->setFocus();
    return true;
}

void CreditSheetWindow::reject() {
    if (!employee_ || guard_.may_close()) QDialog::reject();
}

CreditSheetEntries CreditSheetWindow::entries() const {
    auto text = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name))->text(); };
    CreditSheetEntries in;
    in.notes = {text("Edit5"), text("Edit6")};
    in.reason = text("Edit23");
    in.changed_capacity = capacityChanged_->isChecked();
    in.sickness_notes = {text("Edit2"), text("Edit3")};
    in.pension = pension_->isChecked();
    in.pension_text = text("Edit7");
    in.pension_amount = text("Edit8");
    in.insured = insured_->isChecked();
    in.policies = {text("Edit9"), text("Edit11")};
    in.policy_amounts = {text("Edit10"), text("Edit12")};
    in.deduction_at = text("Edit13");
    in.deduction_in = text("Edit14");
    in.deduction_month = text("Edit15");
    in.saving = saving_->isChecked();
    in.line4 = text("Edit16");
    in.line5 = text("Edit17");
    in.gross_average = text("Edit18");
    in.net_average = text("Edit19");
    return in;
}

void CreditSheetWindow::clearInputs() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != number_) e->clear();
    for (QRadioButton* r : {capacitySame_, notInsured_, notSaving_}) r->setChecked(true);
    pension_->setChecked(false);
    guard_.remember();
}

void CreditSheetWindow::preview() {
    if (!session_ || !employee_) return;
    if (employee_->employed_to.isNull()) {
        payroll_messages().inform(QStringLiteral("Není zadané datum výstupu."));
        return;
    }
    const auto calendar = credit_sheet_calendar(employee_->employed_to.date().month(), session_->year);
    const CreditSheetFolders folders{session_->payroll_folder, session_->previous_year_payroll_folder};
    const QStringList missing = missing_credit_sheet_months(calendar, folders);
    if (!missing.isEmpty() && !ask_yes_no(missing_credit_sheet_question(missing), windowTitle())) return;
    preview_->setEnabled(false);
    store::Database ledger(session_->ledger_folder);
    const SheetLines lines =
        credit_sheet_lines(*employee_, entries(), credit_sheet_sickness(calendar, folders, *employee_), ledger::read_firm_setup(ledger));
    report::DataSources sources;
    sources.add(QStringLiteral("radky"), lines.dataset());
    show_report_preview(this, sheet_lines_report(credit_sheet_form()), sources, QStringLiteral("TForm102"));
    clearInputs();
    number_->clear();
    number_->setFocus();
}

} // namespace morvel::payroll
