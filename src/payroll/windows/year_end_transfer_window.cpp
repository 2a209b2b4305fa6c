#include "payroll/windows/year_end_transfer_window.h"

#include "payroll/core/year_end/payroll_year_end.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/dates.h"
#include "shared/core/keyring_secrets.h"
#include "platform/grouped_number.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/step_list_run.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QHBoxLayout* number_range(QWidget* parent, QLineEdit* from, QLineEdit* to) {
    auto* row = new QHBoxLayout;
    auto* from_label = new QLabel(QStringLiteral("Od čísla"), parent);
    from_label->setBuddy(from);
    auto* to_label = new QLabel(QStringLiteral("po číslo"), parent);
    to_label->setBuddy(to);
    row->addWidget(from_label);
    row->addWidget(from);
    row->addWidget(to_label);
    row->addWidget(to);
    row->addStretch();
    return row;
}

} // namespace

YearEndTransferWindow::YearEndTransferWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFRocniPrevod"));
    setWindowTitle(window_caption(QStringLiteral("Roční převod")));
    set_help_topic(this, QStringLiteral("mz_rocni_prevod"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QFormLayout;
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("scSlozka"));
    folder_->setReadOnly(true);
    folder_->setMinimumWidth(420);
    top->addRow(QStringLiteral("Složka příštího roku"), folder_);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* amounts = new QGroupBox(QStringLiteral("Hodnoty platné v novém roce"), this);
    auto* form = new QFormLayout(amounts);
    const auto amount = [&](const char* name, int length, const QString& caption) {
        // Checked when the transfer starts, naming the field; the minimum wage and the maximum
        // base may stay empty for the new year's wage settings.
        QLineEdit* e = optional_integer_edit(amounts, QLatin1String(name), length);
        show_as_amount(e, 0);
        form->addRow(caption, e);
        return e;
    };
    form->addRow(new QLabel(QStringLiteral("Měsíční slevy na dani"), amounts));
    taxpayer_ = amount("scSlevaPoplatnik", 5, QStringLiteral("Poplatník"));
    student_ = optional_integer_edit(amounts, QStringLiteral("scSlevaStudent"), 5);
    show_as_amount(student_, 0);
    student_->hide();
    partial_ = amount("scSlevaCastecnaInvalidita", 5, QStringLiteral("Částečná invalidita"));
    full_ = amount("scSlevaPlnaInvalidita", 5, QStringLiteral("Plná invalidita"));
    ztpp_ = amount("scSlevaZTPP", 5, QStringLiteral("ZTP/P"));
    social_ = amount("scMaxVzSoc", 8, QStringLiteral("max. VZ roční pro soc. poj."));
    health_ = amount("scMaxVzZdr", 8, QStringLiteral("max. VZ roční pro zdr. poj."));
    bonus_ = amount("scBonusMaximalni_Mesicni", 8, QStringLiteral("Maximální měsíční bonus"));
    minimum_ = amount("scMinimalniMzda", 8, QStringLiteral("Minimální mzda"));
    lastYear_ = new QLabel(amounts);
    lastYear_->setObjectName(QStringLiteral("lbHodnotyMinulehoRoku"));
    lastYear_->setWordWrap(true);
    form->addRow(lastYear_);
    middle->addWidget(amounts);

    auto* right = new QVBoxLayout;
    auto* ranges = new QGroupBox(QStringLiteral("Pracovníci"), this);
    auto* rangesLayout = new QVBoxLayout(ranges);
    leaveFrom_ = optional_integer_edit(ranges, QStringLiteral("Edit2"), 6);
    leaveTo_ = optional_integer_edit(ranges, QStringLiteral("Edit3"), 6);
    takeFrom_ = optional_integer_edit(ranges, QStringLiteral("Edit6"), 6);
    takeTo_ = optional_integer_edit(ranges, QStringLiteral("Edit7"), 6);
    rangesLayout->addWidget(new QLabel(QStringLiteral("Nepřevádět pracovníky"), ranges));
    rangesLayout->addLayout(number_range(ranges, leaveFrom_, leaveTo_));
    rangesLayout->addWidget(new QLabel(QStringLiteral("Vždy převést pracovníky"), ranges));
    rangesLayout->addLayout(number_range(ranges, takeFrom_, takeTo_));
    right->addWidget(ranges);
    auto* protocolBox = new QGroupBox(QStringLiteral("Protokol o převodu"), this);
    auto* protocolLayout = new QVBoxLayout(protocolBox);
    protocol_ = new QListWidget(protocolBox);
    protocol_->setObjectName(QStringLiteral("ListBox1"));
    wrap_long_lines(protocol_);
    protocol_->setMinimumSize(380, 170);
    protocol_->setAccessibleName(QStringLiteral("Protokol o převodu"));
    protocolLayout->addWidget(protocol_);
    right->addWidget(protocolBox);
    middle->addLayout(right);
    layout->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    transfer_ = push(this, "btPreved", QStringLiteral("Převeď"));
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    buttons->addWidget(transfer_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(transfer_, &QPushButton::clicked, this, [this] { transfer(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

void YearEndTransferWindow::load(const PayrollSession& session) {
    session_ = session;
    const QString data_root = QFileInfo(session.firm_folder).absolutePath();
    folder_->setText(QDir::toNativeSeparators(QDir(data_root).filePath(next_year_firm(session.firm))));
    const NextYearAmounts a = proposed_next_year_amounts(session.statutory, session.year + 1);
    const std::pair<QLineEdit*, int> values[] = {
        {taxpayer_, a.taxpayer_credit}, {student_, a.student_credit},  {partial_, a.partial_invalidity_credit},
        {full_, a.full_invalidity_credit}, {ztpp_, a.ztpp_credit},    {social_, a.social_maximum_base},
        {health_, a.health_maximum_base}, {bonus_, a.maximum_bonus}, {minimum_, a.minimum_wage}};
    for (const auto& [edit, value] : values) edit->setText(QString::number(value));
    // A new year the suite knows no amounts of: this year's show as this year's, the fields wait.
    const bool unknown = a.minimum_wage == 0 || a.social_maximum_base == 0;
    if (a.minimum_wage == 0) minimum_->clear();
    if (a.social_maximum_base == 0) social_->clear();
    lastYear_->setText(unknown ? QStringLiteral("Hodnoty roku %1: minimální mzda %2 Kč, max. VZ roční pro soc. poj. %3 Kč. "
                                                "Zadejte hodnoty roku %4.")
                                     .arg(session.year)
                                     .arg(grouped_number(QString::number(session.statutory.minimum_wage)),
                                          grouped_number(QString::number(session.statutory.social_maximum_base)))
                                     .arg(session.year + 1)
                               : QString());
    lastYear_->setVisible(unknown);
    for (QLineEdit* e : {leaveFrom_, leaveTo_, takeFrom_, takeTo_}) e->clear();
    protocol_->clear();
    transfer_->setEnabled(true);
    taxpayer_->setFocus();
}

int YearEndTransferWindow::open(const PayrollSession& session) {
    load(session);
    return exec();
}

void YearEndTransferWindow::transfer(bool confirmed) {
    if (!confirmed && !ask_yes_no(payroll_year_end_question(session_.year), QStringLiteral("Roční převod"))) return;
    PayrollYearEndRequest request;
    request.install_root = module_state().install_root;
    request.templates_folder = module_state().templates_folder;
    const std::pair<QLineEdit*, int*> fields[] = {
        {taxpayer_, &request.amounts.taxpayer_credit},        {student_, &request.amounts.student_credit},
        {partial_, &request.amounts.partial_invalidity_credit}, {full_, &request.amounts.full_invalidity_credit},
        {ztpp_, &request.amounts.ztpp_credit},                {social_, &request.amounts.social_maximum_base},
        {health_, &request.amounts.health_maximum_base},      {bonus_, &request.amounts.maximum_bonus},
        {minimum_, &request.amounts.minimum_wage}};
    for (const auto& [edit, value] : fields) {
        bool ok = false;
        *value = edit->text().trimmed().toInt(&ok);
        // Left blank, the new year's value waits to be typed in its wage settings.
        if ((edit == minimum_ || edit == social_) && edit->text().trimmed().isEmpty()) {
            *value = 0;
            continue;
        }
        if (!ok || *value < 0) {
            const auto* label = qobject_cast<QLabel*>(
                static_cast<QFormLayout*>(edit->parentWidget()->layout())->labelForField(edit));
            warn_user(QStringLiteral("Zadejte celé číslo do pole „%1“.").arg(label ? label->text() : QStringLiteral("Student")));
            edit->setFocus();
            return;
        }
    }
    if (const QString question = last_year_amounts_question(session_.statutory, request.amounts, session_.year + 1);
        !question.isEmpty() && !ask_yes_no(question, QStringLiteral("Roční převod"))) {
        minimum_->setFocus();
        return;
    }
    request.payroll_folder = session_.payroll_folder;
    request.next_firm_folder = QDir::fromNativeSeparators(folder_->text());
    request.firm = session_.firm;
    request.next_firm = next_year_firm(session_.firm);
    request.year = session_.year;
    request.settings = session_.settings;
    request.left_out = EmployeeRange::parse(leaveFrom_->text(), leaveTo_->text());
    request.always_taken = EmployeeRange::parse(takeFrom_->text(), takeTo_->text());

    ledger::YearEndProgress progress;
    progress.changed = [this](const QStringList& lines) {
        protocol_->clear();
        protocol_->addItems(lines);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    protocol_->clear();
    transfer_->setEnabled(false);
    PayrollYearEndOutcome out;
    try {
        SecretStore& secrets = run_secrets();
        out = transfer_payroll_year(request, progress, secrets);
        if (out.founded_empty && ask_yes_no(founded_payroll_question(request.year), QStringLiteral("Roční převod"))) {
            request.replace_founded = true;
            out = transfer_payroll_year(request, progress, secrets);
        }
    } catch (const std::exception& error) {
        // Nothing reached the next year; the protocol shows how far the run got.
        transfer_->setEnabled(true);
        return show_error_window(QString::fromUtf8(error.what()));
    }
    transfer_->setEnabled(true);
    if (!out.refusal.isEmpty()) return warn_user(out.refusal);
    inform_user(payroll_year_end_reminder());
}

} // namespace morvel::payroll
