#include "payroll/windows/documents/taxpayer_document_windows.h"

#include "payroll/core/annual_tax/taxpayer_documents.h"
#include "payroll/core/payroll_session.h"
#include "platform/store/database.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace morvel::payroll {

TaxpayerDeclarationWindow::TaxpayerDeclarationWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm198"), QStringLiteral("Prohlášení poplatníka daně z příjmů"), std::move(source),
                             parent) {
    auto* form = new QFormLayout;
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("scDatum"));
    date_->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    form->addRow(QStringLiteral("Datum"), date_);
    other_ = new QCheckBox(QStringLiteral("Mnou vyživované děti vyživuje i jiný poplatník"), this);
    other_->setObjectName(QStringLiteral("scJinyPoplatnik"));
    form->addRow(other_);
    body()->addLayout(form);

    otherGroup_ = new QGroupBox(QStringLiteral("Údaje o jiném poplatníkovi"), this);
    auto* group = new QFormLayout(otherGroup_);
    const auto line = [&](const char* name, const char* caption, int length) {
        auto* edit = new QLineEdit(otherGroup_);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(length);
        group->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    firstName_ = line("scJmeno", "Jméno", 20);
    surname_ = line("scPrijmeni", "Příjmení", 30);
    birthNumber_ = line("scRodneCislo", "Rodné číslo", 20);
    residence_ = line("scBydliste", "Bydliště", 60);
    claims_ = new QCheckBox(QStringLiteral("Uplatňuje daňové zvýhodnění"), otherGroup_);
    claims_->setObjectName(QStringLiteral("scZvyhodneni"));
    employed_ = new QCheckBox(QStringLiteral("Zaměstnání"), otherGroup_);
    employed_->setObjectName(QStringLiteral("scZamestnani"));
    group->addRow(claims_);
    group->addRow(employed_);
    payerName_ = line("scNazev", "Název plátce daně", 60);
    payerAddress_ = line("scAdresa", "Adresa plátce daně", 60);
    body()->addWidget(otherGroup_);
    connect(other_, &QCheckBox::toggled, otherGroup_, &QWidget::setVisible);
}

void TaxpayerDeclarationWindow::showEvent(QShowEvent* event) {
    EmployeeDocumentWindow::showEvent(event);
    other_->setChecked(false);
    otherGroup_->hide();
    for (QLineEdit* edit : {firstName_, surname_, birthNumber_, residence_, payerName_, payerAddress_}) edit->clear();
    claims_->setChecked(false);
    employed_->setChecked(false);
}

QString TaxpayerDeclarationWindow::templateName() const { return QStringLiteral("mz_prohlaseni_dp_fo_zc.fr3"); }

report::DataSources TaxpayerDeclarationWindow::sources(const PayrollSession& session, int employee) {
    OtherTaxpayer other;
    other.present = other_->isChecked();
    other.first_name = firstName_->text();
    other.surname = surname_->text();
    other.birth_number = birthNumber_->text();
    other.residence = residence_->text();
    other.payer_name = payerName_->text();
    other.payer_address = payerAddress_->text();
    other.claims_advantage = claims_->isChecked();
    other.employed = employed_->isChecked();
    store::Database payroll(session.payroll_folder);
    return taxpayer_declaration_sources(payroll, session.year, employee, date_->date(), other, session.statutory,
                                        QDate::currentDate());
}

SettlementRequestWindow::SettlementRequestWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm200"),
                             QStringLiteral("Žádost o roční zúčtování záloh a daňového zvýhodnění"), std::move(source), parent) {
    auto* text = new QLabel(QStringLiteral("Tiskopis „Žádost o roční zúčtování záloh a daňového zvýhodnění“ pro poplatníky - "
                                           "zaměstnance, kteří žádají zaměstnavatele o roční zúčtování záloh a daňového "
                                           "zvýhodnění."),
                            this);
    text->setWordWrap(true);
    body()->addWidget(text);
}

QString SettlementRequestWindow::templateName() const {
    return QStringLiteral("mz_zadost_o_rocni_zuctovani_zaloh_a_danoveho_zvyhodneni.fr3");
}

report::DataSources SettlementRequestWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    return settlement_request_sources(payroll, session.year, employee);
}

} // namespace morvel::payroll
