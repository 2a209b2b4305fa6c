#include "payroll/windows/survey/survey_page.h"

#include "payroll/core/payroll_session.h"
#include "payroll/core/survey/payroll_functions.h"
#include "payroll/core/survey/survey_file.h"
#include "payroll/core/survey/survey_templates.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/survey/survey_template_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/action_error.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/core/xml/xml_writer.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace morvel::payroll {

SurveyPage::SurveyPage(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("tsISPV"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    workplace_ = new QComboBox(this);
    workplace_->setObjectName(QStringLiteral("scJsem"));
    workplace_->addItems({QStringLiteral("Středisko"), QStringLiteral("Hlavní pracoviště")});
    form->addRow(QStringLiteral("Jsem"), workplace_);
    left->addLayout(form);
    employee_button_ = push(this, "btPredpisPracovnika", QStringLiteral("Předpis pro pracovníka číslo: xxx"));
    left->addWidget(employee_button_);
    note_ = new QLabel(QStringLiteral("Má individuální údaje ISPV a bude zařazen do zpracování."), this);
    note_->setObjectName(QStringLiteral("lbIndividualni"));
    note_->setStyleSheet(QStringLiteral("color: #006000"));
    left->addWidget(note_);
    auto* guide = push(this, "btPrirucka", QStringLiteral("Příručka ISPV"));
    guide->setToolTip(QStringLiteral("Návod pro vyplňování údajů ISPV"));
    left->addWidget(guide);
    left->addStretch();
    layout->addLayout(left);

    main_panel_ = new QWidget(this);
    main_panel_->setObjectName(QStringLiteral("pnHlavniPracoviste"));
    auto* panel = new QVBoxLayout(main_panel_);
    auto* half_form = new QFormLayout;
    half_ = new QComboBox(main_panel_);
    half_->setObjectName(QStringLiteral("scPololeti"));
    half_->addItems({QStringLiteral("1. pololetí"), QStringLiteral("2. pololetí")});
    half_form->addRow(QStringLiteral("Uzavřené pololetí"), half_);
    panel->addLayout(half_form);
    auto* firm = push(main_panel_, "btPredpisMI", QStringLiteral("Předpis pro ekonomický subjekt"));
    auto* global = push(main_panel_, "btPredpisVsichni", QStringLiteral("Předpis pro všechny pracovníky"));
    auto* file = push(main_panel_, "btXML", QStringLiteral("Vytvoření XML souboru"));
    auto* portal = push(main_panel_, "btPortal", QStringLiteral("Portál ISPV"));
    for (QPushButton* b : {firm, global, file, portal}) panel->addWidget(b);
    panel->addStretch();
    layout->addWidget(main_panel_);
    layout->addStretch();

    connect(workplace_, &QComboBox::currentIndexChanged, this, &SurveyPage::showPanel);
    connect(employee_button_, &QPushButton::clicked, this, &SurveyPage::editEmployeeTemplate);
    connect(firm, &QPushButton::clicked, this, &SurveyPage::editFirmTemplate);
    connect(global, &QPushButton::clicked, this, &SurveyPage::editGlobalTemplate);
    connect(file, &QPushButton::clicked, this, &SurveyPage::writeFile);
    connect(portal, &QPushButton::clicked, this, [] {
        shell_open(read_ini_string(module_state().morvel_ini_path(), QStringLiteral("mzdy"), QStringLiteral("ispv_portal"),
                                   QStringLiteral("https://www.ispv.cz")) +
                   QStringLiteral("/pruvodce/porizeni-dat"));
    });
    connect(guide, &QPushButton::clicked, this, [] {
        const QString path = find_entry(module_state().templates_folder, QStringLiteral("ISPV2017_prirucka_web.pdf"));
        if (path.isEmpty()) payroll_messages().inform(QStringLiteral("Příručka ISPV2017_prirucka_web.pdf ve složce šablon není."));
        else shell_open(path);
    });
    showPanel();
}

void SurveyPage::load() {
    const SurveySettings s = read_survey_settings(source_.session().payroll_folder);
    half_->setCurrentIndex(s.closed_half - 1);
    workplace_->setCurrentIndex(s.workplace);
    showPanel();
    currentChanged();
}

void SurveyPage::store() const {
    const QString folder = source_.session().payroll_folder;
    if (folder.isEmpty()) return;
    write_survey_settings(folder, {half_->currentIndex() + 1, workplace_->currentIndex()});
}

void SurveyPage::showPanel() { main_panel_->setVisible(workplace_->currentIndex() == 1); }

void SurveyPage::currentChanged() {
    const int employee = source_.employee();
    employee_button_->setEnabled(employee > 0);
    if (employee > 0) employee_button_->setText(QStringLiteral("Předpis pro pracovníka číslo %1").arg(employee));
    note_->setVisible(employee > 0 && !source_.session().payroll_folder.isEmpty() &&
                      has_employee_template(source_.session().payroll_folder, employee));
}

QString SurveyPage::halfText() const { return half_->currentText(); }

SurveyTemplateWindow* SurveyPage::makeWindow(bool firm) {
    const auto evaluator = [this]() -> SurveyTemplateWindow::Evaluate {
        const PayrollSession& s = source_.session();
        auto functions = std::make_shared<PayrollFunctions>(s.payroll_folder, s.ledger_folder, s.year);
        return [functions](const QString& f) { return payroll_function_text(functions->evaluate(f)); };
    };
    return new SurveyTemplateWindow(firm ? SurveyTemplateWindow::Kind::Firm : SurveyTemplateWindow::Kind::Employee,
                                    evaluator, this);
}

SurveyTemplateWindow& SurveyPage::employeeWindow() {
    if (!employee_window_) employee_window_ = makeWindow(false);
    return *employee_window_;
}

SurveyTemplateWindow& SurveyPage::firmWindow() {
    if (!firm_window_) firm_window_ = makeWindow(true);
    return *firm_window_;
}

bool SurveyPage::editEmployee(int employee) {
    const PayrollSession& s = source_.session();
    const int current = source_.employee();
    SurveyTemplateWindow& window = employeeWindow();
    window.open(read_employee_template(s.payroll_folder, employee), survey_periods(half_->currentIndex() + 1).employees,
                current > 0 ? QString::number(current) : QString(), halfText());
    if (window.exec() != QDialog::Accepted) return false;
    try {
        write_employee_template(s.payroll_folder, employee, window.rows());
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
        return false;
    }
    return true;
}

void SurveyPage::editEmployeeTemplate() {
    const int employee = source_.employee();
    if (employee <= 0) return;
    editEmployee(employee);
    currentChanged();
}

void SurveyPage::editGlobalTemplate() { editEmployee(0); }

void SurveyPage::editFirmTemplate() {
    const PayrollSession& s = source_.session();
    SurveyTemplateWindow& window = firmWindow();
    window.open(read_firm_template(s.payroll_folder), survey_periods(half_->currentIndex() + 1).firm, QString(), halfText());
    if (window.exec() != QDialog::Accepted) return;
    try {
        write_firm_template(s.payroll_folder, window.rows());
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
    }
}

QString SurveyPage::writeFile() {
    const PayrollSession& s = source_.session();
    const QString outputs = module_state().outputs_folder;
    SurveyFileInput input{s.payroll_folder, half_->currentIndex() + 1, source_.employees(), QDateTime::currentDateTime()};
    input.created.setTime(QTime(input.created.time().hour(), input.created.time().minute(), input.created.time().second()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString path;
    try {
        PayrollFunctions functions(s.payroll_folder, s.ledger_folder, s.year);
        path = write_salary_survey(input, functions, outputs);
    } catch (const ActionError& e) {
        payroll_messages().error(e.message());
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
    } catch (const xml::XmlError& e) {
        payroll_messages().error(e.message());
    }
    QApplication::restoreOverrideCursor();
    if (!path.isEmpty()) payroll_messages().inform(QStringLiteral("Soubor byl uložen do složky ") + QDir::toNativeSeparators(outputs));
    return path;
}

} // namespace morvel::payroll
