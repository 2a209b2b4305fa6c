/*
 * Two document windows let the clerk complete an employee's income certificate and supply the data
 * for its print. Each time a window is shown it resets its own entries and loads the clerk's
 * fields, and when hidden it stores those fields again. sources() gathers what is typed into a
 * CertificateEntries, opens the payroll database and passes both on, together with values from the
 * session. The first window also picks its page and template by the session's year.
 */
#include "payroll/windows/documents/certificate_windows.h"

#include "payroll/core/payroll_session.h"
#include "platform/store/database.h"
#include "shared/widgets/amount_display.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// Makes a right-aligned box for whole numbers, by default up to seven digits of either sign. The
// validator is a child of the box and goes with it. It limits typing only and lets the box be left
// empty, so readers of the text must cope with an empty string.
QLineEdit* number_box(QWidget* parent, const QString& name, int bottom = -9999999, int top = 9999999) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setValidator(new QIntValidator(bottom, top, box));
    // Every such box holds whole crowns.
    show_as_amount(box, 0);
    return box;
}

} // namespace

IncomeCertificateWindow::IncomeCertificateWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm146"), QStringLiteral("Potvrzení o zdanitelných příjmech ze závislé činnosti"),
                             std::move(source), parent) {
    pages_ = new QStackedWidget(this);
    auto* until2023 = new QWidget(pages_);
    auto* early = new QFormLayout(until2023);
    lifeInsurance_ = number_box(until2023, QStringLiteral("scRadek15"));
    relief5_ = new QLineEdit(until2023);
    relief5_->setObjectName(QStringLiteral("scRadek19_15_5"));
    relief6_ = new QLineEdit(until2023);
    relief6_->setObjectName(QStringLiteral("scRadek19_15_6"));
    early->addRow(QStringLiteral("Řádek 10. Příspěvek zamtele na souk. živ. poj."), lifeInsurance_);
    early->addRow(QStringLiteral("Řádek 14. Roční zúčtování zohledněno podle § 15 odst. 5"), relief5_);
    early->addRow(QStringLiteral("Řádek 14. Roční zúčtování zohledněno podle § 15 odst. 6"), relief6_);
    auto* from2024 = new QWidget(pages_);
    auto* grid = new QGridLayout(from2024);
    grid->addWidget(new QLabel(QStringLiteral("Řádek 10\n§ 6 odst. 9 písm. m)"), from2024), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Řádek 13\n§ 15 odst. 5 a 6"), from2024), 0, 2);
    const char* products[] = {"Penzijní připojištění", "Doplňkové penzijní spoření", "Penzijní pojištění",
                              "Životní pojištění", "Dlouhodobý investiční produkt"};
    for (int i = 0; i < 5; ++i) {
        // The letter ties a product to its object names and its label: i = 2 gives 'c', hence
        // "scRadek10c" and "scRadek13c". The products must therefore stay in this order.
        const QChar letter(QLatin1Char(static_cast<char>('a' + i)));
        auto* label = new QLabel(QStringLiteral("%1 (§ 15a písm. %2))").arg(QString::fromUtf8(products[i])).arg(letter), from2024);
        paid_[static_cast<size_t>(i)] = number_box(from2024, QStringLiteral("scRadek10") + letter);
        deducted_[static_cast<size_t>(i)] = number_box(from2024, QStringLiteral("scRadek13") + letter);
        label->setBuddy(paid_[static_cast<size_t>(i)]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(paid_[static_cast<size_t>(i)], i + 1, 1);
        grid->addWidget(deducted_[static_cast<size_t>(i)], i + 1, 2);
    }
    // The order of adding fixes the page indexes that showEvent() selects: 0 for the form until
    // 2023, 1 for the form from 2024.
    pages_->addWidget(until2023);
    pages_->addWidget(from2024);
    body()->addWidget(pages_);
    auto* form = new QFormLayout;
    // Unlike the other number boxes, this one takes no negative amount.
    overpaid_ = number_box(this, QStringLiteral("scPreplatek"), 0, 999999);
    form->addRow(QStringLiteral("Řádek 19. Roční zúčtování přeplatek"), overpaid_);
    clerk_ = new ClerkFields(this, form);
    body()->addLayout(form);
}

QString IncomeCertificateWindow::templateName() const { return income_certificate_template(source().session().year); }

// Each showing starts from zeros, so entries made for an earlier certificate do not carry over.
// The year is read here and not in the constructor, so the page follows the session at the time of
// showing: 2023 gives page 0, 2024 gives page 1.
void IncomeCertificateWindow::showEvent(QShowEvent* event) {
    EmployeeDocumentWindow::showEvent(event);
    pages_->setCurrentIndex(source().session().year <= 2023 ? 0 : 1);
    lifeInsurance_->setText(QStringLiteral("0"));
    relief5_->setText(QStringLiteral("0"));
    relief6_->setText(QStringLiteral("0"));
    for (size_t i = 0; i < 5; ++i) {
        paid_[i]->setText(QStringLiteral("0"));
        deducted_[i]->setText(QStringLiteral("0"));
    }
    overpaid_->setText(QStringLiteral("0"));
    clerk_->load();
}

void IncomeCertificateWindow::hideEvent(QHideEvent* event) {
    clerk_->store();
    EmployeeDocumentWindow::hideEvent(event);
}

// Both pages are read whichever one is visible; the hidden page still holds the zeros set by
// showEvent(). An empty number box counts as 0, because toInt() returns 0 for an empty string. The
// two relief lines are passed on as plain text, just as typed.
report::DataSources IncomeCertificateWindow::sources(const PayrollSession& session, int employee) {
    CertificateEntries entries;
    entries.radek15 = lifeInsurance_->text().toInt();
    entries.radek19_15_5 = relief5_->text();
    entries.radek19_15_6 = relief6_->text();
    for (size_t i = 0; i < 5; ++i) {
        entries.radek10[i] = paid_[i]->text().toInt();
        entries.radek13[i] = deducted_[i]->text().toInt();
    }
    // This entry is kept as text, so an empty box needs its zero put in explicitly.
    entries.preplatek = overpaid_->text().isEmpty() ? QStringLiteral("0") : overpaid_->text();
    clerk_->fill(entries);
    store::Database payroll(session.payroll_folder);
    return income_certificate_sources(payroll, session.year, employee, entries, certificate_payer(session),
                                      session.statutory);
}

WithholdingCertificateWindow::WithholdingCertificateWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm147"),
                             QStringLiteral("Potvrzení o zdanitelných příjmech ze závislé činnosti...podle zvláštní sazby daně"),
                             std::move(source), parent) {
    auto* form = new QFormLayout;
    // ClerkFields gets the form first, before the two check boxes are added to it.
    clerk_ = new ClerkFields(this, form);
    residentCz_ = new QCheckBox(QStringLiteral("Daňový rezident ČR"), this);
    residentCz_->setObjectName(QStringLiteral("scDrCr"));
    residentEu_ = new QCheckBox(QStringLiteral("Daňový rezident EU nebo EHP"), this);
    residentEu_->setObjectName(QStringLiteral("scDrEu"));
    form->addRow(residentCz_);
    form->addRow(residentEu_);
    body()->addLayout(form);
}

QString WithholdingCertificateWindow::templateName() const { return withholding_certificate_template; }

// Every showing returns to the same defaults, a Czech tax resident and not an EU or EEA one,
// whatever was ticked before.
void WithholdingCertificateWindow::showEvent(QShowEvent* event) {
    EmployeeDocumentWindow::showEvent(event);
    residentCz_->setChecked(true);
    residentEu_->setChecked(false);
    clerk_->load();
}

// The clerk's fields are stored on hiding, so the next showing can load them; the residency ticks
// are not kept.
void WithholdingCertificateWindow::hideEvent(QHideEvent* event) {
    clerk_->store();
    EmployeeDocumentWindow::hideEvent(event);
}

// Only the clerk's fields and the two residency ticks are filled in; the remaining entries keep
// their defaults. The two employer rates come from different places, the social one from the
// statutory values and the health one from the payroll settings.
report::DataSources WithholdingCertificateWindow::sources(const PayrollSession& session, int employee) {
    CertificateEntries entries;
    clerk_->fill(entries);
    entries.resident_cz = residentCz_->isChecked();
    entries.resident_eu = residentEu_->isChecked();
    store::Database payroll(session.payroll_folder);
    return withholding_certificate_sources(payroll, session.year, employee, entries, certificate_payer(session),
                                           session.statutory.employer_social_rate, session.settings.employer_health_rate);
}

} // namespace morvel::payroll
