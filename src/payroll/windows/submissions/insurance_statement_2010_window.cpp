#include "payroll/windows/submissions/insurance_statement_2010_window.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/submissions/form_print.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/statement_settings_panel.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

OlderInsuranceStatementWindow::OlderInsuranceStatementWindow(QWidget* parent, bool year_2015)
    : QDialog(parent), year_2015_(year_2015) {
    setObjectName(year_2015 ? QStringLiteral("TFPrehPoj2015") : QStringLiteral("TFPrehPoj"));
    setWindowTitle(window_caption(caption()));
    set_help_topic(this, QStringLiteral("mz_pvpoj"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    QFormLayout* more = add_employer_page(pages_, panel_, year_2015);
    QWidget* employer = pages_->widget(0);
    more->addRow(QStringLiteral("Počet zaměstnanců"),
                 optional_integer_edit(employer, QStringLiteral("scPocetZamestnancuCelkem"), 12));
    if (!year_2015) {
        rateCode_ = new QComboBox(employer);
        rateCode_->setObjectName(QStringLiteral("scKodSazby"));
        rateCode_->addItems({QStringLiteral("1 = základní"), QStringLiteral("2 = zvýšená")});
        connect(rateCode_, &QComboBox::activated, this, [this] { compute(); });
        more->addRow(QStringLiteral("Kód sazby pojistného"), rateCode_);
    }

    auto* figures = new QWidget(pages_);
    auto* figureForm = new QFormLayout(figures);
    for (const Pvpoj2013Figure& f : pvpoj2013_figures())
        if (f.year_2015 || !year_2015) {
            TkvEdit* edit = optional_integer_edit(figures, QLatin1String(f.edit), 12, true);
            show_as_amount(edit, 0);
            figureForm->addRow(QString::fromUtf8(f.label), edit);
        }
    pages_->addTab(figures, QStringLiteral("Pojistné"));
    layout->addWidget(pages_);

    auto* buttons = new QHBoxLayout;
    auto* create_button = push(this, "Button2", QStringLiteral("Vytvořit"));
    connect(create_button, &QPushButton::clicked, this, &OlderInsuranceStatementWindow::create);
    buttons->addWidget(create_button);
    if (!year_2015) {
        auto* print = push(this, "btTisk", QStringLiteral("Náhled"));
        connect(print, &QPushButton::clicked, this, &OlderInsuranceStatementWindow::preview);
        buttons->addWidget(print);
    }
    buttons->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(820, sizeHint().height());
}

QString OlderInsuranceStatementWindow::caption() const {
    return year_2015_ ? QStringLiteral("Přehled o výši pojistného 2015") : QStringLiteral("Přehled o výši pojistného");
}

QString OlderInsuranceStatementWindow::text(const QString& edit) const { return findChild<QLineEdit*>(edit)->text(); }

void OlderInsuranceStatementWindow::open(const PayrollSession& session) {
    session_ = &session;
    const QString period = QStringLiteral("%1/%2").arg(session.selected_month, 2, 10, QLatin1Char('0')).arg(session.year);
    // The statement of 2010 to 2014 names its month in the caption.
    setWindowTitle(window_caption(year_2015_ ? caption() : caption() + QLatin1Char(' ') + period, session.firm_label));
    pages_->setCurrentIndex(0);
    panel_->load(read_statement_settings(session.payroll_folder), QDate::currentDate());
    panel_->focusFirst();
    findChild<QLineEdit*>(QStringLiteral("scObdobi"))->setText(period);
    if (rateCode_) {
        const int code = read_ini_integer(statutory_file_path(session.payroll_folder), QStringLiteral("Legislativa2009"),
                                          QStringLiteral("KodSazbyPojistneho"), 1);
        rateCode_->setCurrentIndex(code == 2 ? 1 : 0);
    }
    compute();
    exec();
}

void OlderInsuranceStatementWindow::compute() {
    const PayrollSession& s = *session_;
    try {
        store::Database payroll(s.payroll_folder);
        if (!payroll.tableExists(pay_list_name(s.selected_month))) {
            showFields(pvpoj2013_zeros());
            payroll_messages().inform(missing_pay_list_text(s.selected_month, s.year) +
                                      QStringLiteral("\r\nBudou dosazeny nulové hodnoty."));
            return;
        }
        CompensationRule rule;
        rule.rate_code = rateCode_ ? rateCode_->currentIndex() + 1 : 1;
        rule.columns = {s.statutory.sickness_compensation_column, s.statutory.quarantine_compensation_column,
                        s.statutory.care_compensation_column, s.statutory.maternity_compensation_column};
        showFields(pvpoj2013_fields(payroll, s.selected_month, s.year, rule));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void OlderInsuranceStatementWindow::showFields(const Pvpoj2013Fields& f) {
    findChild<QLineEdit*>(QStringLiteral("scPocetZamestnancuCelkem"))->setText(f.employees);
    for (const Pvpoj2013Figure& e : pvpoj2013_figures())
        if (auto* edit = findChild<QLineEdit*>(QLatin1String(e.edit))) edit->setText(f.*(e.value));
}

Pvpoj2013Fields OlderInsuranceStatementWindow::fields() const {
    Pvpoj2013Fields f;
    f.employees = text(QStringLiteral("scPocetZamestnancuCelkem"));
    for (const Pvpoj2013Figure& e : pvpoj2013_figures())
        if (auto* edit = findChild<QLineEdit*>(QLatin1String(e.edit))) f.*(e.value) = edit->text();
    return f;
}

void OlderInsuranceStatementWindow::create() {
    const PayrollSession& s = *session_;
    const QString outputs = module_state().outputs_folder;
    const QDateTime now = QDateTime::currentDateTime();
    run_statement_step(this, [&] {
        const QByteArray bytes =
            year_2015_ ? pvpoj2015_document(panel_->settings(), fields(), s.selected_month, s.year, now.date())
                       : pvpoj2013_document(panel_->settings(), fields(), s.selected_month, s.year,
                                            rateCode_->currentIndex() + 1, now.date());
        const QString name = year_2015_ ? pvpoj2015_file_name(now.date()) : pvpoj2013_file_name(now);
        const xml::XmlStructure structure =
            year_2015_ ? xml::XmlStructure{QStringLiteral("PVPOJ2015"), QStringLiteral("pvpoj2015.xsd")}
                       : xml::XmlStructure{QStringLiteral("PVPOJ2013"), QStringLiteral("pvpoj2013.xsd")};
        const QString path = save_statement(outputs, name, bytes, structure);
        payroll_messages().inform(QStringLiteral("%1 %2\n%3")
                                      .arg(year_2015_ ? QStringLiteral("Soubor uložen do složky")
                                                      : QStringLiteral("Soubor byl uložen do složky"),
                                           QDir::toNativeSeparators(outputs), QFileInfo(path).fileName()));
    });
}

void OlderInsuranceStatementWindow::preview() {
    const char* const names[] = {"Obdobi", "OsszKod", "OsszNazev", "DatumVyplneni", "Nazev", "Ic", "VS", "Ulice", "CP",
                                 "Obec", "Psc", "Stat", "BankovniSpojeni", "Prijmeni", "Jmeno", "Telefon",
                                 "PocetZamestnancuCelkem", "PojBezZaklad", "PojBezCastka", "PojSZaklad", "PojSCastka",
                                 "PojZamteleZaklad", "PojZamteleCastka", "NahradaNeschop", "NahradaNeschopPolovina"};
    report::DataSources sources = form_print_sources();
    for (const char* name : names)
        sources.set(QLatin1String(name), text(QStringLiteral("sc%1").arg(QLatin1String(name))));
    sources.set(QStringLiteral("KodSazby"), QString::number(rateCode_->currentIndex() + 1));
    show_template_print(this, session_->year > 2010 ? QStringLiteral("mz_002_blank_2011.fr3") : QStringLiteral("mz_002_blank.fr3"),
                        sources, objectName());
}

void OlderInsuranceStatementWindow::done(int result) {
    if (session_) keep_statement_settings(session_->payroll_folder, panel_->settings(), year_2015_);
    QDialog::done(result);
}

} // namespace morvel::payroll
