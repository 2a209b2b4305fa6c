#include "payroll/windows/wage_sheets/wage_sheet_summary_window.h"

#include "payroll/core/payroll_session.h"
#include "platform/store/database.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::payroll {

WageSheetSummaryWindow::WageSheetSummaryWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TFMZ_117"), QStringLiteral("Sumář mzdových listů"), std::move(source), parent) {
    auto* group = new QGroupBox(QStringLiteral("Typ daně"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* layout = new QVBoxLayout(group);
    const char* const captions[] = {"bez identifikace", "zálohová", "srážková"};
    for (int i = 0; i < 3; ++i) {
        kinds_[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), group);
        kinds_[size_t(i)]->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        layout->addWidget(kinds_[size_t(i)]);
    }
    kinds_[1]->setChecked(true);
    body()->addWidget(group);
    all_ = new QCheckBox(QStringLiteral("Všechny záznamy"), this);
    all_->setObjectName(QStringLiteral("scVsechny"));
    body()->addWidget(all_);
}

SummaryTaxKind WageSheetSummaryWindow::taxKind() const {
    if (kinds_[0]->isChecked()) return SummaryTaxKind::Unidentified;
    return kinds_[2]->isChecked() ? SummaryTaxKind::Withholding : SummaryTaxKind::Advance;
}

QString WageSheetSummaryWindow::templateName() const { return QStringLiteral("mz_sumar_mzdovych_listu.fr3"); }

bool WageSheetSummaryWindow::needsEmployee() const { return !all_->isChecked(); }

bool WageSheetSummaryWindow::readyToPreview() { return template_found(QStringLiteral("mz_sumar_mzdovych_listu.mrt")); }

report::DataSources WageSheetSummaryWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    std::optional<SummaryEmployee> one;
    if (!all_->isChecked()) {
        SummaryEmployee e{employee, {}, {}};
        store::Query q = payroll.query(QStringLiteral("SELECT Prijmeni, Jmeno FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"), {employee});
        if (q.next()) {
            e.surname = q.value(0).toString();
            e.first_name = q.value(1).toString();
        }
        one = e;
    }
    return wage_sheet_summary_sources(
        wage_sheet_summary(payroll, taxKind(), one ? std::optional<int>(one->number) : std::nullopt), taxKind(), one, session.year);
}

} // namespace morvel::payroll
