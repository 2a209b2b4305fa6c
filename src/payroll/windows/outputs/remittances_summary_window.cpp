/*
 * Shows a month's tax, social and health insurance remittances in a modal dialog and offers them
 * for printing. open() takes the rules from the session and an INI file, has the summary computed
 * from the payroll folder's database and keeps it in summary_. show_summary() then copies that
 * summary into labels which it finds by object name, so the names given in the constructor are the
 * link between the two. preview() prints from the same summary_, so paper and screen share one set
 * of figures. The session is held by pointer and has to outlive the use of the window.
 */
#include "payroll/windows/outputs/remittances_summary_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/ini_access.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString summary_caption = QStringLiteral("Odvody z mezd");

// The two employer social rates come from different places: proc_soc2 from the statutory
// parameters, employer_social_rate from the payroll settings. They may differ, so one must not be
// put in place of the other. The remaining values are read from the statutory INI file each time,
// so a change in it takes effect at the next opening.
RemittancesSummaryRules summary_rules(const PayrollSession& s) {
    RemittancesSummaryRules rules;
    rules.year = s.year;
    rules.proc_soc2 = s.statutory.employer_social_rate;
    rules.employer_social_rate = s.settings.employer_social_rate;
    rules.employee_health_rate = s.settings.employee_health_rate;
    rules.employer_health_rate = s.settings.employer_health_rate;
    const QString ini = statutory_file_path(s.payroll_folder);
    const QString section = QStringLiteral("Legislativa2009");
    const char* keys[4] = {"NahradaNemocSloupec", "NahradaKarantenaSloupec", "NahradaOCRSloupec", "NahradaPPMSloupec"};
    // The position of a key decides its slot: NahradaNemocSloupec fills slot 0 and
    // NahradaPPMSloupec slot 3. Reordering the keys would silently move the columns to other
    // slots.
    for (int k = 0; k < 4; ++k) rules.compensation_columns[size_t(k)] = read_ini_integer(ini, section, QLatin1String(keys[k]), 0);
    rules.premium_rate_code = read_ini_integer(ini, section, QStringLiteral("KodSazbyPojistneho"), 1);
    return rules;
}

// Only the weight is changed on a copy of the label's font, so family and size stay as the label
// had them.
QLabel* caption_label(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// Builds all the widgets once; the amounts stay empty until open() fills them. A label renamed
// here has to be renamed in show_summary() too, because the lookup by name is not checked by the
// compiler.
RemittancesSummaryWindow::RemittancesSummaryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm44"));
    setWindowTitle(window_caption(summary_caption));
    set_help_topic(this, QStringLiteral("mz_odvody_z_mezd"));
    auto* layout = new QVBoxLayout(this);

    auto* tax = new QGroupBox(QStringLiteral("DAŇ  Z  PŘÍJMU"), this);
    auto* taxForm = new QFormLayout(tax);
    // The layouts move these labels from the window into the group box. show_summary() still finds
    // them, since findChild() searches nested children as well.
    taxForm->addRow(QStringLiteral("Daň zálohová:"), amount("lbDanZalohova"));
    taxForm->addRow(QStringLiteral("Daň srážková:"), amount("lbDanSrazkova"));
    taxForm->addRow(QStringLiteral("Daň celkem:"), amount("lbDanCelkem"));
    layout->addWidget(tax);

    auto* social = new QGroupBox(QStringLiteral("SOCIÁLNÍ  POJIŠTĚNÍ"), this);
    auto* socialForm = new QFormLayout(social);
    socialForm->addRow(QStringLiteral("Úhrn základů pro sociální pojištění"), amount("lbZaklad"));
    socialForm->addRow(QStringLiteral("Pracovníkům bylo sraženo:"), amount("lbSrazeno"));
    socialForm->addRow(QStringLiteral("Organizace platí:"), amount("lbOrganizace"));
    socialForm->addRow(QStringLiteral("Odvod celkem:"), amount("lbOdvodCelkem"));
    socialForm->addRow(QStringLiteral("Karanténa příspěvek"), amount("lbKarantena"));
    auto* discount = new QHBoxLayout;
    discount->addWidget(amount("lbSlevaPocet"));
    discount->addWidget(amount("lbSlevaZaklad"));
    discount->addWidget(amount("lbSleva"));
    socialForm->addRow(QStringLiteral("Slevy na pojistném"), discount);
    auto* payment = amount("lbPlatba");
    // This row's caption is itself a named label, because its wording depends on the computed
    // summary and is set together with the amount.
    auto* paymentText = new QLabel(social);
    paymentText->setObjectName(QStringLiteral("lbPlatbaText"));
    socialForm->addRow(paymentText, payment);
    socialForm->addRow(QStringLiteral("2. pilíř spoření do penzijního fondu"), amount("lbPilir"));
    layout->addWidget(social);

    auto* health = new QGroupBox(QStringLiteral("ZDRAVOTNÍ  POJIŠTĚNÍ"), this);
    auto* healthLayout = new QVBoxLayout(health);
    // The heading, the list and the total line share one fixed-pitch font; the columns are aligned
    // with spaces and would drift apart in a proportional one.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* head = new QLabel(QStringLiteral("                                         platí        platí      platba\n"
                                           "číslo a jméno zdravotní pojišťovny     pracovník     podnik      celkem"),
                            health);
    head->setFont(fixed);
    healthLayout->addWidget(head);
    health_ = new QListWidget(health);
    health_->setObjectName(QStringLiteral("ListBox1"));
    health_->setFont(fixed);
    healthLayout->addWidget(health_);
    auto* total = new QLabel(health);
    total->setObjectName(QStringLiteral("lbCelkem"));
    total->setFont(fixed);
    healthLayout->addWidget(total);
    // The stretch of 1 gives spare height to the health list, whose number of rows varies, and not
    // to the other groups.
    layout->addWidget(health, 1);

    auto* grand = caption_label(this, QString());
    grand->setObjectName(QStringLiteral("lbCelkovyOdvod"));
    layout->addWidget(grand);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* print = push(this, "btNahled", QStringLiteral("Náhled"));
    connect(print, &QPushButton::clicked, this, &RemittancesSummaryWindow::preview);
    buttons->addWidget(print);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(back);
    layout->addLayout(buttons);
}

// Makes an empty, right-aligned label. The name is the key by which show_summary() finds it, so it
// must be unique within the window.
QLabel* RemittancesSummaryWindow::amount(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Recomputes and shows the month on each call, then blocks in exec() until the dialog closes. The
// local database object therefore exists for as long as the dialog is shown.
void RemittancesSummaryWindow::open(const PayrollSession& session, int month) {
    session_ = &session;
    month_ = month;
    setWindowTitle(window_caption(summary_caption, session.firm_label));
    store::Database payroll(session.payroll_folder);
    // Must come before show_summary(), which reads only summary_ and would otherwise show the
    // figures of the previous opening.
    summary_ = remittances_summary(payroll, month, summary_rules(session));
    show_summary();
    findChild<QPushButton*>(QStringLiteral("btNahled"))->setFocus();
    exec();
}

void RemittancesSummaryWindow::show_summary() {
    const RemittancesSummary& s = summary_;
    auto put = [this](const char* name, const QString& text) { findChild<QLabel*>(QLatin1String(name))->setText(text); };
    put("lbDanZalohova", format_grouped(s.advance_tax));
    put("lbDanSrazkova", format_grouped(s.withholding_tax));
    put("lbDanCelkem", format_grouped(s.tax_total()));
    put("lbZaklad", format_grouped(s.social_base));
    put("lbSrazeno", format_grouped(s.withheld));
    put("lbOrganizace", format_grouped(s.employer_premium));
    put("lbOdvodCelkem", format_grouped(s.social_total()));
    put("lbKarantena", format_grouped(s.quarantine));
    // The count, the base and the discount are converted directly and do not pass through
    // format_grouped() as the other amounts do.
    put("lbSlevaPocet", QStringLiteral("počet %1").arg(s.discount_rows));
    put("lbSlevaZaklad", QStringLiteral("ze základu %1").arg(s.discount_base));
    put("lbSleva", QString::number(s.discount));
    put("lbPlatbaText", s.payment_text());
    // The colour is chosen from the raw payment, not from payment_shown(): -0.5 turns red, while
    // -0.0005 is within the tolerance and stays plain. The empty style sheet removes a red left
    // from an earlier opening.
    put("lbPlatba", format_grouped(s.payment_shown()));
    // A credit note is shown in red, as on the printed form.
    findChild<QLabel*>(QStringLiteral("lbPlatba"))
        ->setStyleSheet(s.payment < -0.001 ? QStringLiteral("color: red") : QString());
    put("lbPilir", format_grouped(s.second_pillar));
    // addItems() appends, so without clearing, a second opening would list the insurers of both
    // months.
    health_->clear();
    health_->addItems(s.health_lines);
    // The caption is padded to 30 characters, here 7 of text and 23 spaces, to take up the width
    // of the number and name column.
    put("lbCelkem", health_line(QStringLiteral("Celkem:").leftJustified(30), s.health_employee, s.health_employer,
                                s.health_total));
    put("lbCelkovyOdvod", QStringLiteral("CELKOVÝ  ODVOD:   ") + format_grouped(s.grand_total));
}

void RemittancesSummaryWindow::preview() {
    // session_ is null until the first open(), and there is no summary to print before that.
    if (!session_) return;
    show_report_print(this, remittances_summary_report(),
                      remittances_summary_sources(summary_, QStringLiteral("odvody z mezd"), firm_of(*session_), session_->year),
                      objectName());
}

} // namespace morvel::payroll
