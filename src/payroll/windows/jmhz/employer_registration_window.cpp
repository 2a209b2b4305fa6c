#include "payroll/windows/jmhz/employer_registration_window.h"

#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/edit_protocol.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kRegistrationCaption = QStringLiteral("Doregistrace zaměstnavatele (REGZEL_DOPL)");

struct PickedField {
    const char* control;
    const char* label;
    const char* list;
    bool typed;  // the code may be typed: the shipped list names only a part of the offices
};
const PickedField picked_fields[] = {{"sc004", "Kód OSSZ", "okresy", false},
                                     {"sc411", "FÚ / Spec. FÚ", "gfr_pracoviste_nadrizene", true},
                                     {"sc412", "Územní pracoviště FÚ", "gfr_pracoviste", true}};

} // namespace

EmployerRegistrationWindow::EmployerRegistrationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRegzelDopl"));
    setWindowTitle(kRegistrationCaption);
    set_help_topic(this, QStringLiteral("mz_jmhz_doregistrace_zamestnavatele"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto text = [&](const char* name, const QString& label, EditType type, int length) {
        // A code or number left empty is named in the list of faults and keeps the file from being made.
        TkvEdit* edit = type == EditType::etInteger ? optional_integer_edit(this, QLatin1String(name), length)
                                                    : typed_edit(this, QLatin1String(name), type, length);
        edit->setAccessibleName(label);
        connect(edit, &QLineEdit::textChanged, this, &EmployerRegistrationWindow::check);
        form->addRow(label, edit);
    };
    text("sc137", QStringLiteral("E-mail pro odpověď"), EditType::etString, 100);
    for (const PickedField& p : picked_fields) {
        auto* row = new QHBoxLayout;
        QLineEdit* edit = p.typed ? optional_integer_edit(this, QLatin1String(p.control), 4) : new QLineEdit(this);
        edit->setObjectName(QLatin1String(p.control));
        edit->setReadOnly(!p.typed);
        if (p.typed) edit->setToolTip(QStringLiteral("Čtyřmístný kód zadejte, nebo jej vyberte ze seznamu (...)."));
        edit->setAccessibleName(QString::fromUtf8(p.label));
        connect(edit, &QLineEdit::textChanged, this, &EmployerRegistrationWindow::check);
        QPushButton* pick = push(this, "", QStringLiteral("..."));
        pick->setObjectName(QStringLiteral("bt") + QLatin1String(p.control));
        pick->setAccessibleName(QString::fromUtf8(p.label) + QStringLiteral(" - výběr"));
        connect(pick, &QPushButton::clicked, this, [this, edit, list = QString::fromLatin1(p.list)] {
            try {
                edit->setText(pick_code(list, edit->text()));
            } catch (const std::exception& error) {
                payroll_messages().error(QString::fromUtf8(error.what()));
            }
        });
        row->addWidget(edit, 1);
        row->addWidget(pick);
        form->addRow(QString::fromUtf8(p.label), row);
    }
    text("sc221", QStringLiteral("Variabilní symbol"), EditType::etInteger, 10);
    text("sc123", QStringLiteral("Vlastní číslo plátce"), EditType::etInteger, 9);
    text("sc140", QStringLiteral("ID datové schránky pro notifikaci zpracování"), EditType::etString, 7);
    layout->addLayout(form);
    auto* extra = new QGroupBox(QStringLiteral("Doplňující informace"), this);
    auto* extraLayout = new QVBoxLayout(extra);
    for (const auto& [name, label] : {std::pair{"sc212", "Integrační sociální podnik"}, std::pair{"sc210", "Agentura práce"},
                                      std::pair{"sc211", "Chráněný trh"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(label), extra);
        box->setObjectName(QLatin1String(name));
        extraLayout->addWidget(box);
    }
    layout->addWidget(extra);
    memo_ = fault_memo(this, "mmChyby");
    memo_->setMaximumHeight(110);
    layout->addWidget(memo_);
    auto* buttons = new QHBoxLayout;
    QPushButton* generateButton = push(this, "acGenerovatXML", QStringLiteral("Generovat XML"));
    connect(generateButton, &QPushButton::clicked, this, &EmployerRegistrationWindow::generate);
    QPushButton* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(generateButton);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(620, 520);
}

void EmployerRegistrationWindow::open(const PayrollSession& session) {
    dataIni_ = module_state().data_ini_path;
    setWindowTitle(window_caption(kRegistrationCaption, session.firm_label));
    const EmployerRegistration e = read_employer_registration(dataIni_);
    const auto set = [this](const char* name, const QString& value) { findChild<QLineEdit*>(QLatin1String(name))->setText(value); };
    set("sc137", e.email);
    set("sc004", e.district_office);
    set("sc411", e.tax_office);
    set("sc412", e.tax_office_branch);
    set("sc221", e.variable_symbol);
    set("sc123", e.payer_number);
    set("sc140", e.data_box);
    findChild<QCheckBox*>(QStringLiteral("sc212"))->setChecked(e.social_enterprise);
    findChild<QCheckBox*>(QStringLiteral("sc210"))->setChecked(e.work_agency);
    findChild<QCheckBox*>(QStringLiteral("sc211"))->setChecked(e.sheltered_market);
    check();
    findChild<QLineEdit*>(QStringLiteral("sc137"))->setFocus();
    exec();
}

EmployerRegistration EmployerRegistrationWindow::values() const {
    EmployerRegistration e;
    const auto get = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name))->text(); };
    e.email = get("sc137");
    e.district_office = get("sc004");
    e.tax_office = get("sc411");
    e.tax_office_branch = get("sc412");
    e.variable_symbol = get("sc221");
    e.payer_number = get("sc123");
    e.data_box = get("sc140");
    e.social_enterprise = findChild<QCheckBox*>(QStringLiteral("sc212"))->isChecked();
    e.work_agency = findChild<QCheckBox*>(QStringLiteral("sc210"))->isChecked();
    e.sheltered_market = findChild<QCheckBox*>(QStringLiteral("sc211"))->isChecked();
    return e;
}

void EmployerRegistrationWindow::check() {
    const QStringList faults = check_employer_registration(values());
    memo_->setPlainText(faults.join(QLatin1Char('\n')));
    memo_->moveCursor(QTextCursor::Start);
    memo_->setVisible(!faults.isEmpty());
    findChild<QPushButton*>(QStringLiteral("acGenerovatXML"))->setEnabled(faults.isEmpty());
}

void EmployerRegistrationWindow::generate() {
    if (!check_employer_registration(values()).isEmpty()) return;
    try {
        write_regzel_dopl(module_state().outputs_folder, values());
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    payroll_messages().inform(QStringLiteral("Soubor uložen ve složce %1.").arg(QDir::toNativeSeparators(module_state().outputs_folder)));
}

void EmployerRegistrationWindow::done(int result) {
    if (!dataIni_.isEmpty()) {
        try {
            write_employer_registration(dataIni_, values());
        } catch (const std::exception& error) {
            payroll_messages().error(QString::fromUtf8(error.what()));
        }
    }
    QDialog::done(result);
}

} // namespace morvel::payroll
