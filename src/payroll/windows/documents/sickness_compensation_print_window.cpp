#include "payroll/windows/documents/sickness_compensation_print_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/compensation/sickness_compensation_records.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace morvel::payroll {

SicknessCompensationPrintWindow::SicknessCompensationPrintWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm123"), QStringLiteral("Přehled náhrad za pracovní neschopnost"), std::move(source),
                             parent) {
    auto* form = new QFormLayout;
    auto* months = new QHBoxLayout;
    from_ = optional_integer_edit(this, QStringLiteral("edMesicOd"), 2);
    from_->setText(QStringLiteral("1"));
    to_ = optional_integer_edit(this, QStringLiteral("edMesicDo"), 2);
    to_->setText(QStringLiteral("12"));
    months->addWidget(from_);
    months->addWidget(new QLabel(QStringLiteral("-"), this));
    months->addWidget(to_);
    months->addStretch();
    form->addRow(QStringLiteral("Měsíc od-do"), months);
    everyone_ = new QCheckBox(QStringLiteral("Všechny záznamy"), this);
    everyone_->setObjectName(QStringLiteral("scVsechny"));
    form->addRow(everyone_);
    pagePerEmployee_ =
        new QCheckBox(QStringLiteral("Každý pracovník na samostatné straně (jako příloha mzdového listu)"), this);
    pagePerEmployee_->setObjectName(QStringLiteral("scSamostatneStrany"));
    pagePerEmployee_->hide();
    form->addRow(pagePerEmployee_);
    body()->addLayout(form);
    connect(everyone_, &QCheckBox::toggled, this, [this](bool on) {
        pagePerEmployee_->setVisible(on);
        if (!on) pagePerEmployee_->setChecked(false);
    });
}

QString SicknessCompensationPrintWindow::templateName() const { return QStringLiteral("mz_003_blank.fr3"); }

report::DataSources SicknessCompensationPrintWindow::sources(const PayrollSession& session, int employee) {
    bool from_ok = false, to_ok = false;
    const int from = from_->text().trimmed().toInt(&from_ok), to = to_->text().trimmed().toInt(&to_ok);
    if (!from_ok || !to_ok || from < 1 || to > 12 || from > to)
        throw ActionError(QStringLiteral("Zadejte rozsah měsíců od 1 do 12."));
    store::Database payroll(session.payroll_folder);
    store::Database ledger(session.ledger_folder);
    const ledger::FirmSetup firm = ledger::read_firm_setup(ledger);
    report::DataSources sources;
    sources.add(QStringLiteral("myNahrady"), sickness_compensation_records(payroll, everyone_->isChecked() ? 0 : employee, from, to));
    // Typed values, never report expressions: a firm name with an apostrophe prints as typed.
    sources.set(QStringLiteral("firAdr1"), firm.adr1)
        .set(QStringLiteral("firAdr2"), firm.adr2)
        .set(QStringLiteral("firAdr3"), firm.adr3)
        .set(QStringLiteral("firICO"), firm.ico)
        .set(QStringLiteral("firDIC"), firm.dic)
        .set(QStringLiteral("firRok"), session.year)
        .set(QStringLiteral("MesicOd"), QString::number(from))
        .set(QStringLiteral("MesicDo"), QString::number(to));
    return sources;
}

void SicknessCompensationPrintWindow::adjust(report::Report& report) const {
    const bool apart = everyone_->isChecked() && pagePerEmployee_->isChecked();
    if (report::Band* b = report.band(QStringLiteral("GroupHeader1"))) b->new_page_before = apart;
    if (report::Band* b = report.band(QStringLiteral("ReportTitle1"))) b->visible = !apart;
    if (report::Band* b = report.band(QStringLiteral("PageHeader1"))) b->visible = apart;
}

} // namespace morvel::payroll
