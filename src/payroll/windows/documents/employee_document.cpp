#include "payroll/windows/documents/employee_document.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/accounting_values.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
const QString clerk_key = QStringLiteral("mzdova_ucetni_jmeno");
const QString phone_key = QStringLiteral("mzdova_ucetni_telefon");
}

EmployeeDocumentWindow::EmployeeDocumentWindow(const QString& form_name, const QString& title,
                                               EmployeeDocumentSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setObjectName(form_name);
    setWindowTitle(title);
    set_help_topic(this, QStringLiteral("mz_dokumenty_pracovnika"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()), this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* show = push(this, "btNahled", QStringLiteral("Náhled"));
    preview_button_ = show;
    buttons->addStretch();
    buttons->addWidget(show);
    layout->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, &EmployeeDocumentWindow::preview);
}

void EmployeeDocumentWindow::preview() {
    const int employee = source_.employee();
    if (employee == 0 && needsEmployee()) {
        payroll_messages().inform(QStringLiteral("V seznamu pracovníků není vybraný žádný pracovník."));
        return;
    }
    if (!readyToPreview()) return;
    try {
        const QString name = templateName();
        if (name.isEmpty()) throw ActionError(QStringLiteral("Pro tento rok není žádná sestava."));
        show_template_print(this, name, sources(source_.session(), employee), objectName(),
                            [this](report::Report& report) { adjust(report); });
    } catch (const ActionError& e) {
        payroll_messages().inform(e.message());
    }
}

bool template_found(const QString& file_name) {
    const QString folder = module_state().templates_folder;
    if (!find_entry(folder, file_name).isEmpty()) return true;
    payroll_messages().inform(
        QStringLiteral("Soubor se sestavou \"%1\" neexistuje.").arg(QDir::toNativeSeparators(QDir(folder).filePath(file_name))));
    return false;
}

ClerkFields::ClerkFields(QWidget* parent, QFormLayout* form) : QObject(parent) {
    date_ = new QDateEdit(parent);
    date_->setObjectName(QStringLiteral("scDne"));
    date_->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    clerk_ = new QLineEdit(parent);
    clerk_->setObjectName(QStringLiteral("scVyhotovil"));
    clerk_->setMaxLength(30);
    phone_ = new QLineEdit(parent);
    phone_->setObjectName(QStringLiteral("scTelefon"));
    phone_->setMaxLength(20);
    form->addRow(QStringLiteral("Dne"), date_);
    form->addRow(QStringLiteral("Vyhotovil"), clerk_);
    form->addRow(QStringLiteral("Telefon"), phone_);
}

void ClerkFields::load() {
    date_->setDate(QDate::currentDate());
    clerk_->setText(read_accounting_value(clerk_key, QString()));
    phone_->setText(read_accounting_value(phone_key, QString()));
}

void ClerkFields::store() const {
    write_changed_accounting_values({{clerk_key, clerk_->text()}, {phone_key, phone_->text()}}, QString());
}

void ClerkFields::fill(CertificateEntries& entries) const {
    entries.dne = date_->date();
    entries.vyhotovil = clerk_->text();
    entries.telefon = phone_->text();
}

CertificatePayer certificate_payer(const PayrollSession& session) {
    store::Database ledger(session.ledger_folder);
    const ledger::FirmSetup firm = ledger::read_firm_setup(ledger);
    return {firm.adr1, firm.adr2, firm.adr3, firm.dic};
}

} // namespace morvel::payroll
