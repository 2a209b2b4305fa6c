#include "payroll/windows/wage_sheets/wage_sheets_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/item_statistics/statistics_selection.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/wage_sheets/wage_sheet_first_page.h"
#include "payroll/core/wage_sheets/wage_sheet_second_page.h"
#include "payroll/core/wage_sheets/wage_sheet_table.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employee_choice_parts.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/unnamed_caption.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString wage_sheets_caption = QStringLiteral("Mzdové listy");

const ReportEntry wage_sheet_pages[] = {{"Mzdový list - 1. strana", 1}, {"Mzdový list - 2. strana", 2}};
const ReportEntry name_list_pages[] = {
    {"Seznam pracovníků", 3}, {"Podpisová listina", 4}, {"Přehled osobních dat", 5}, {"Seznam sazeb za osobní třídu", 6}};

ledger::FirmSetup firm_of_session(const PayrollSession& session) {
    store::Database ledger(session.ledger_folder);
    return ledger::read_firm_setup(ledger);
}

} // namespace

WageSheetsWindow::WageSheetsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm79"));
    setWindowTitle(window_caption(wage_sheets_caption));
    set_help_topic(this, QStringLiteral("mz_mzdove_listy"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    body->addWidget(tree_);
    auto* middle = new QVBoxLayout;
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    middle->addWidget(pages_, 1);
    parameters_ = new QGroupBox(QStringLiteral("Doplňující parametry"), this);
    parameters_->setObjectName(QStringLiteral("GroupBox3"));
    auto* form = new QFormLayout(parameters_);
    auto* title = typed_edit(parameters_, QStringLiteral("Edit30"), EditType::etString, 60);
    form->addRow(QStringLiteral("Nadpis sestavy"), title);
    form->addRow(QStringLiteral("Pracovali v měsíci"), number_edit(parameters_, QStringLiteral("Edit41"), 3));
    showNumber_ = new QCheckBox(QStringLiteral("Uvádět číslo pracovníka"), parameters_);
    showNumber_->setObjectName(QStringLiteral("CheckBox2"));
    form->addRow(showNumber_);
    middle->addWidget(parameters_);
    body->addLayout(middle, 1);
    auto* filter = new QGroupBox(this);
    filter->setObjectName(QStringLiteral("Panel2"));
    body->addWidget(filter);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    stage_ = new QLabel(this);
    stage_->setObjectName(QStringLiteral("lbStav"));
    stage_->hide();
    bottom->addWidget(stage_);
    stop_ = push(this, "Button6", QStringLiteral("Přerušit"));
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, [this] { stopAsked_ = true; });
    bottom->addWidget(stop_);
    bottom->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    buildTree();
    buildPages();
    buildFilter(filter);
    style_form(this);
    choosePage(0);
}

void WageSheetsWindow::buildTree() {
    auto group = [this](const QString& text, const ReportEntry* entries, int count) {
        add_report_group(tree_, text, entries, count);
    };
    group(QStringLiteral("Mzdové listy"), wage_sheet_pages, int(std::size(wage_sheet_pages)));
    group(QStringLiteral("Seznamy pracovníků"), name_list_pages, int(std::size(name_list_pages)));
    tree_->expandAll();
    tree_->setMinimumWidth(tree_->fontMetrics().horizontalAdvance(QString::fromUtf8(name_list_pages[3].text)) + 64);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) choosePage(item->data(0, Qt::UserRole).toInt());
    });
    connect(tree_, &QTreeWidget::itemActivated, this, [this] { focus_first_control(pages_->currentWidget(), this); });
}

void WageSheetsWindow::buildFilter(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    int row = 0;
    auto* from = number_edit(panel, QStringLiteral("Edit3"), 6);
    auto* to = number_edit(panel, QStringLiteral("Edit4"), 6);
    auto* fromLabel = new QLabel(QStringLiteral("Číslo od"), panel);
    fromLabel->setBuddy(from);
    auto* toLabel = new QLabel(QStringLiteral("do"), panel);
    toLabel->setBuddy(to);
    auto* range = new QHBoxLayout;
    range->addWidget(from);
    range->addWidget(toLabel);
    range->addWidget(to);
    auto* picker = push(panel, "SpeedButton3", QStringLiteral("..."));
    picker->setToolTip(QStringLiteral("Přehled pracovníků"));
    connect(picker, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
        edit(QStringLiteral("Edit3"))->setFocus();
    });
    range->addWidget(picker);
    range->addStretch();
    grid->addWidget(fromLabel, row, 0);
    grid->addLayout(range, row++, 1, 1, 2);
    add_aspect_rows(grid, row, panel, aspectNames_);
    auto* all = push(panel, "BitBtn2", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, &WageSheetsWindow::clearFilter);
    grid->addWidget(all, row++, 1);
    grid->addWidget(sort_choice(panel, byNumber_, alphabetical_), row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
}

QWidget* WageSheetsWindow::page(int index) const { return pages_->widget(index); }

QPushButton* WageSheetsWindow::printButton(int n, const char* name) {
    return add_page_button(page(n), name, QStringLiteral("Tisk"));
}

void WageSheetsWindow::buildPages() {
    add_report_pages(pages_, 6,
                     {{wage_sheet_pages, int(std::size(wage_sheet_pages))}, {name_list_pages, int(std::size(name_list_pages))}},
                     QStringLiteral("Vyberte z nabídky sestavu"));
    connect(printButton(1, "Button8"), &QPushButton::clicked, this, &WageSheetsWindow::printFirstPage);
    connect(printButton(2, "Button9"), &QPushButton::clicked, this, &WageSheetsWindow::printSecondPage);

    showEndMonth_ = new QCheckBox(QStringLiteral("Uvádět měsíc ukončení prac. poměru"), page(3));
    showEndMonth_->setObjectName(QStringLiteral("CheckBox1"));
    page(3)->layout()->addWidget(showEndMonth_);
    connect(printButton(3, "Button10"), &QPushButton::clicked, this, [this] { printNameList(NameList::Employees); });

    auto* intro = new QGroupBox(QStringLiteral("Uvozující text"), page(4));
    auto* introLayout = new QVBoxLayout(intro);
    for (int i = 0; i < 3; ++i) introLayout->addWidget(typed_edit(intro, QStringLiteral("Edit%1").arg(31 + i), EditType::etString, 100));
    page(4)->layout()->addWidget(intro);
    connect(printButton(4, "Button3"), &QPushButton::clicked, this, [this] { printNameList(NameList::Signatures); });
    connect(printButton(5, "Button4"), &QPushButton::clicked, this, [this] { printNameList(NameList::PersonalData); });
    connect(printButton(6, "Button5"), &QPushButton::clicked, this, [this] { printNameList(NameList::PersonalClassRates); });
    for (int n = 0; n <= 6; ++n) static_cast<QVBoxLayout*>(page(n)->layout())->addStretch();
}

void WageSheetsWindow::choosePage(int index) {
    pages_->setCurrentIndex(index);
    parameters_->setVisible(index >= 3);
}

void WageSheetsWindow::open(const PayrollSession& session) {
    session_ = &session;
    setWindowTitle(window_caption(wage_sheets_caption, session.firm_label));
    for (int k = 0; k < 10; ++k)
        aspectNames_[k]->setText(shown_caption(session.settings.optional_aspect_names[k], QStringLiteral("nezadáno")));
    tree_->expandAll();
    tree_->setCurrentItem(tree_->topLevelItem(0));
    choosePage(0);
    edit(QStringLiteral("Edit3"))->setFocus();
    exec();
}

QLineEdit* WageSheetsWindow::edit(const QString& name) const { return findChild<QLineEdit*>(name); }

void WageSheetsWindow::clearFilter() {
    edit(QStringLiteral("Edit3"))->clear();
    edit(QStringLiteral("Edit4"))->clear();
    for (int k = 0; k < 10; ++k) edit(QStringLiteral("Edit%1").arg(11 + k))->clear();
    edit(QStringLiteral("Edit3"))->setFocus();
}

std::optional<OutputFilter> WageSheetsWindow::filter() {
    OutputFilterTexts texts;
    texts.from = edit(QStringLiteral("Edit3"))->text();
    texts.to = edit(QStringLiteral("Edit4"))->text();
    for (int k = 0; k < 10; ++k) texts.aspects[k] = edit(QStringLiteral("Edit%1").arg(11 + k))->text();
    try {
        return OutputFilter::parse(texts, alphabetical_->isChecked());
    } catch (const OutputFilterError& e) {
        payroll_messages().inform(e.text);
        const QString field = e.field == 0 ? QStringLiteral("Edit3") : e.field == 1 ? QStringLiteral("Edit4")
                                                                               : QStringLiteral("Edit%1").arg(9 + e.field);
        if (QLineEdit* w = edit(field)) w->setFocus();
        return std::nullopt;
    }
}

void WageSheetsWindow::showStage(const QString& label) {
    stage_->setText(label);
    stage_->setVisible(!label.isEmpty());
    stop_->setVisible(!label.isEmpty());
    QApplication::processEvents();
}

bool WageSheetsWindow::anyPayList() {
    store::Database payroll(session_->payroll_folder);
    if (any_pay_list(payroll)) return true;
    payroll_messages().inform(no_pay_lists_text);
    return false;
}

void WageSheetsWindow::printFirstPage() {
    if (!session_) return;
    const std::optional<OutputFilter> chosen = filter();
    if (!chosen) return;
    stopAsked_ = false;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    WageSheetProgress progress{[this](const QString& label) { showStage(label); },
                               [this, &sinceEvents] {
                                   // Lets a click on "Přerušit" through a few times a second.
                                   if (sinceEvents.elapsed() > 100) {
                                       QApplication::processEvents();
                                       sinceEvents.restart();
                                   }
                                   return stopAsked_;
                               }};
    try {
        store::Database payroll(session_->payroll_folder);
        const WageSheetTerms terms{session_->settings.employer_pays_sickness_benefits, session_->year,
                                   session_->statutory.employer_social_rate, session_->settings.employee_health_rate,
                                   session_->settings.employer_health_rate};
        const WageSheetTable table = build_wage_sheet_table(payroll, *chosen, terms, progress);
        showStage({});
        if (table.stopped) return;
        const SheetLines lines = wage_sheet_first_page(table, session_->year, firm_of_session(*session_));
        show_report_preview(this, sheet_lines_report(wage_sheet_first_page_form()), wage_sheet_sources(lines),
                            QStringLiteral("TForm80"));
    } catch (const std::exception& e) {
        showStage({});
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void WageSheetsWindow::printSecondPage() {
    if (!session_) return;
    const std::optional<OutputFilter> chosen = filter();
    if (!chosen || !anyPayList()) return;
    store::Database payroll(session_->payroll_folder);
    const QStringList missing = missing_year_tables(payroll);
    if (!missing.isEmpty() && !ask_yes_no(missing_year_tables_question(missing), windowTitle())) return;
    showStage(QStringLiteral("Čekejte prosím..."));
    stop_->hide();
    SecondPageColumns columns;
    columns.evaluation_texts = session_->settings.evaluation_texts;
    columns.pension_benefit_column = session_->settings.pension_benefit_column;
    columns.pension_deduction_column = session_->settings.pension_deduction_column;
    const SheetLines lines = wage_sheet_second_page(read_second_page_rows(payroll, *chosen), columns, session_->year,
                                                    firm_of_session(*session_));
    showStage({});
    show_report_preview(this, sheet_lines_report(wage_sheet_second_page_form()), wage_sheet_sources(lines),
                        QStringLiteral("TForm81"));
}

void WageSheetsWindow::printNameList(NameList list) {
    if (!session_) return;
    const EmploymentMonth month = employment_month(edit(QStringLiteral("Edit41"))->text());
    if (!month.valid) {
        payroll_messages().inform(QStringLiteral("Zadali jste chybný měsíc."));
        edit(QStringLiteral("Edit41"))->setFocus();
        return;
    }
    const std::optional<OutputFilter> chosen = filter();
    if (!chosen) return;
    NameListOptions options;
    options.show_number = showNumber_->isChecked();
    options.show_end_month = showEndMonth_->isChecked();
    for (int i = 0; i < 3; ++i) options.introduction[size_t(i)] = edit(QStringLiteral("Edit%1").arg(31 + i))->text();
    const QString typed_title = edit(QStringLiteral("Edit30"))->text().trimmed();
    OutputHeading heading;
    heading.title = typed_title.isEmpty() ? name_list_default_title(list) : typed_title;
    heading.year = session_->year;
    showStage(QStringLiteral("Čekejte prosím..."));
    stop_->hide();
    store::Database payroll(session_->payroll_folder);
    const SheetLines lines =
        name_list_lines(list, read_name_list_cards(payroll, *chosen, month.month, session_->year), options);
    showStage({});
    static const char* const forms[] = {"TForm82", "TForm83", "TForm84", "TForm115"};
    show_report_preview(this, sheet_lines_report(name_list_form(list, options)),
                        output_print_sources(lines.dataset(), firm_of_session(*session_), heading),
                        QLatin1String(forms[int(list)]));
}

} // namespace morvel::payroll
