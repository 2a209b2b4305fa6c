#include "ledger/windows/costs/cost_calculation_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/code_lists/calculation_units.h"
#include "ledger/core/costs/calculation_formulas.h"
#include "ledger/core/costs/formula_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "ledger/windows/costs/formula_check_window.h"
#include "ledger/windows/costs/formula_list_window.h"
#include "ledger/windows/ledger_windows.h"
#include "platform/path_resolver.h"
#include "shared/core/file_times.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/stoppable_progress.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QComboBox* choice(QWidget* parent, const QString& name, const QStringList& items, const QString& label) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(label);
    box->addItems(items);
    return box;
}

QString overhead_status(const QString& ledger_folder, bool* done) {
    const QString file = find_entry(ledger_folder, QStringLiteral("Rezie.db"));
    *done = !file.isEmpty();
    if (file.isEmpty()) return QStringLiteral("Režie dosud NEBYLY rozpuštěny");
    FileDateParts t;
    file_date_parts(2, file, t);
    return QStringLiteral("Režie BYLY rozpuštěny dne %1.%2.%3 v %4.%5 hod.")
        .arg(t.day)
        .arg(t.month)
        .arg(t.year)
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'));
}

} // namespace

CostCalculationWindow::CostCalculationWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm38"));
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label_rezie"));
    status_->setAlignment(Qt::AlignRight);
    layout->addWidget(status_);

    auto* limits = new QGroupBox(QStringLiteral("Omezení"), this);
    auto* form = new QFormLayout(limits);
    auto* months = new QHBoxLayout;
    firstMonth_ = digits_edit(limits, QStringLiteral("Edit1"), 2, QStringLiteral("Měsíc od"));
    lastMonth_ = digits_edit(limits, QStringLiteral("Edit2"), 2, QStringLiteral("Měsíc do"));
    firstMonth_->setText(QStringLiteral("1"));
    lastMonth_->setText(QStringLiteral("12"));
    months->addWidget(firstMonth_);
    months->addWidget(lastMonth_);
    months->addStretch();
    form->addRow(QStringLiteral("Měsíc od-do"), months);
    year_ = choice(limits, QStringLiteral("RadioGroup5"),
                   {QStringLiteral("pouze běžný rok"), QStringLiteral("včetně roku minulého")}, QStringLiteral("Rok"));
    form->addRow(QStringLiteral("Rok"), year_);
    outputs_ = new QLineEdit(limits);
    outputs_->setObjectName(QStringLiteral("Edit3"));
    outputs_->setAccessibleName(QStringLiteral("Výkony"));
    form->addRow(QStringLiteral("Výkony"), outputs_);
    centres_ = new QLineEdit(limits);
    centres_->setObjectName(QStringLiteral("Edit4"));
    centres_->setAccessibleName(QStringLiteral("Střediska"));
    centres_->setToolTip(QStringLiteral("Střediska oddělená čárkou (např. 0,5,23,75,76,77)"));
    centres_->setValidator(nullptr);
    connect(centres_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Digits, commas and hyphens; a comma or hyphen never first nor after another.
        QString kept;
        for (const QChar c : text) {
            const bool mark = c == QLatin1Char(',') || c == QLatin1Char('-');
            if (c.isDigit() || (mark && !kept.isEmpty() && kept.back() != QLatin1Char(',') && kept.back() != QLatin1Char('-')))
                kept += c;
        }
        if (kept != text) centres_->setText(kept);
    });
    form->addRow(QStringLiteral("Střediska"), centres_);
    clear_ = make_button(limits, QStringLiteral("Button8"), QStringLiteral("Omezení zrušit"));
    connect(clear_, &QPushButton::clicked, this, [this] {
        firstMonth_->setText(QStringLiteral("1"));
        lastMonth_->setText(QStringLiteral("12"));
        outputs_->clear();
        centres_->clear();
    });
    form->addRow(QString(), clear_);
    connect(outputs_, &QLineEdit::textChanged, this, &CostCalculationWindow::refreshRestriction);
    connect(centres_, &QLineEdit::textChanged, this, &CostCalculationWindow::refreshRestriction);
    layout->addWidget(limits);

    auto* accounts = new QGroupBox(QStringLiteral("Náklady a výnosy podle výkonů a účtů"), this);
    auto* accountsForm = new QFormLayout(accounts);
    outputsMode_ = choice(accounts, QStringLiteral("RadioGroup1"), {QStringLiteral("samostatně"), QStringLiteral("dohromady")},
                          QStringLiteral("Výkony"));
    split_ = choice(accounts, QStringLiteral("RadioGroup2"), {QStringLiteral("podle SÚ a AÚ"), QStringLiteral("jen podle SÚ")},
                    QStringLiteral("Členit"));
    centresMode_ = choice(accounts, QStringLiteral("RadioGroup3"), {QStringLiteral("samostatně"), QStringLiteral("dohromady")},
                          QStringLiteral("Střediska"));
    order_ = choice(accounts, QStringLiteral("RadioGroup4"),
                    {QStringLiteral("výkon - středisko"), QStringLiteral("středisko - výkon")}, QStringLiteral("Třídit"));
    accountsForm->addRow(QStringLiteral("Výkony"), outputsMode_);
    accountsForm->addRow(QStringLiteral("Členit"), split_);
    accountsForm->addRow(QStringLiteral("Střediska"), centresMode_);
    orderLabel_ = new QLabel(QStringLiteral("Třídit"), accounts);
    accountsForm->addRow(orderLabel_, order_);
    const auto refresh_order = [this] {
        const bool both = outputsMode_->currentIndex() == 0 && centresMode_->currentIndex() == 0;
        order_->setVisible(both);
        orderLabel_->setVisible(both);
    };
    connect(outputsMode_, &QComboBox::currentIndexChanged, this, refresh_order);
    connect(centresMode_, &QComboBox::currentIndexChanged, this, refresh_order);
    auto* accountButtons = new QHBoxLayout;
    auto* itemised = make_button(accounts, QStringLiteral("Button1"), QStringLiteral("Tisk položkového rozpisu"));
    auto* byAccounts = make_button(accounts, QStringLiteral("Button2"), QStringLiteral("Tisk podle účtů"));
    connect(itemised, &QPushButton::clicked, this, &CostCalculationWindow::printItemised);
    connect(byAccounts, &QPushButton::clicked, this, &CostCalculationWindow::printByAccounts);
    accountButtons->addWidget(itemised);
    accountButtons->addWidget(byAccounts);
    accountsForm->addRow(accountButtons);
    layout->addWidget(accounts);

    auto* formulas = new QGroupBox(QStringLiteral("Kalkulační vzorce"), this);
    auto* formulasLayout = new QHBoxLayout(formulas);
    formulasLayout->addWidget(new QLabel(QStringLiteral("Jedn. cenu zobrazit na"), formulas));
    decimals_ = new QSpinBox(formulas);
    decimals_->setObjectName(QStringLiteral("SpinEdit1"));
    decimals_->setAccessibleName(QStringLiteral("Jedn. cenu zobrazit na"));
    decimals_->setRange(2, 4);
    formulasLayout->addWidget(decimals_);
    formulasLayout->addWidget(new QLabel(QStringLiteral("desetinná místa"), formulas));
    auto* formulaSettings = make_button(formulas, QStringLiteral("Button5"), QStringLiteral("Nastavení..."));
    auto* byFormulas = make_button(formulas, QStringLiteral("Button6"), QStringLiteral("Tisk podle kalkulačních  vzorců"));
    connect(formulaSettings, &QPushButton::clicked, this, &CostCalculationWindow::editFormulas);
    connect(byFormulas, &QPushButton::clicked, this, &CostCalculationWindow::printByFormulas);
    formulasLayout->addWidget(formulaSettings);
    formulasLayout->addWidget(byFormulas);
    layout->addWidget(formulas);

    auto* units = new QGroupBox(QStringLiteral("Kalkulační jednotky"), this);
    auto* unitsLayout = new QHBoxLayout(units);
    auto* unitSettings = make_button(units, QStringLiteral("Button7"), QStringLiteral("Nastavení..."));
    auto* byUnits = make_button(units, QStringLiteral("Button9"), QStringLiteral("Tisk podle kalkulačních jednotek"));
    connect(unitSettings, &QPushButton::clicked, this, &CostCalculationWindow::editUnits);
    connect(byUnits, &QPushButton::clicked, this, &CostCalculationWindow::printByUnits);
    unitsLayout->addWidget(unitSettings);
    unitsLayout->addWidget(byUnits);
    layout->addWidget(units);

    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = make_button(this, QStringLiteral("Button3"), QStringLiteral("Zpět"));
    add_back_that_stops(this, back, progress_);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    refreshRestriction();
    style_form(this);
}

bool CostCalculationWindow::prepare() {
    setWindowTitle(window_caption(QStringLiteral("Kalkulace"), session_.firmLabel));
    bool done = false;
    status_->setText(overhead_status(session_.ledgerFolder, &done));
    status_->setStyleSheet(done ? QString() : QStringLiteral("color: red"));
    bool stopped = false;
    progress_->start();
    base_ = load_calculation_base(session_.database(), session_.control, progress_->progress(), &stopped);
    progress_->finish();
    firstMonth_->setFocus();
    return !stopped;
}

CalculationFilter CostCalculationWindow::filter() const {
    CalculationFilter f;
    std::tie(f.first_month, f.last_month) = CalculationFilter::months_of(firstMonth_->text(), lastMonth_->text());
    f.outputs = outputs_->text();
    f.centres = centres_->text();
    return f;
}

CalculationOptions CostCalculationWindow::options() const {
    CalculationOptions o;
    o.outputs_together = outputsMode_->currentIndex() == 1;
    o.only_synthetic = split_->currentIndex() == 1;
    o.centres_together = centresMode_->currentIndex() == 1;
    o.centre_first = order_->currentIndex() == 1;
    o.with_last_year = year_->currentIndex() == 1;
    o.price_decimals = decimals_->value();
    return o;
}

void CostCalculationWindow::refreshRestriction() {
    clear_->setVisible(!outputs_->text().isEmpty() || !centres_->text().isEmpty());
}

QList<CalculationRow> CostCalculationWindow::withAdditions(const CalculationFilter& filter, bool* stopped) {
    *stopped = false;
    QList<CalculationRow> rows = base_;
    rows << overhead_additions(session_.database(), filter);
    if (options().with_last_year) rows << last_year_additions(session_.database(), filter);
    return rows;
}

void CostCalculationWindow::printItemised() {
    const CalculationFilter f = filter();
    CalculationHeading h{session_.year};
    QString period = QString::number(f.first_month);
    if (f.last_month != f.first_month) period += QStringLiteral(" - %1").arg(f.last_month);
    const report::DataSources sources = itemised_sources(itemised_rows(base_, f), CostNames(session_.database()),
                                                         read_firm_setup(session_.database()), h);
    report::DataSources s = sources;
    s.set(QStringLiteral("nadpis"),
          QStringLiteral("POLOŽKOVÝ  ROZPIS  KALKULACÍ  (za  období %1 / %2)").arg(period).arg(session_.year))
        .set(QStringLiteral("omezeni"), f.restriction_text());
    preview_cost_print(this, itemised_report(), s, objectName());
}

void CostCalculationWindow::printByAccounts() {
    const CalculationOptions o = options();
    if (o.with_last_year && !session_.database().tableExists(last_year_costs_table_name))
        return inform_user(missing_last_year_text());
    const CalculationFilter f = filter();
    bool stopped = false;
    const QList<CalculationRow> rows = withAdditions(f, &stopped);
    if (stopped) return;
    CalculationHeading h{session_.year, calculation_period_text(f, session_.year, o.with_last_year ? 1 : 0),
                         f.restriction_text()};
    const CostNames names(session_.database(), module_state().templates_folder, session_.control.organisation_type);
    preview_cost_print(this, account_summary_report(),
                       account_summary_sources(summary_by_accounts(rows, f, o), o.only_synthetic, names,
                                               read_firm_setup(session_.database()), h),
                       objectName());
}

void CostCalculationWindow::printByFormulas() {
    const CalculationOptions o = options();
    if (!session_.database().tableExists(formulas_table_name)) return inform_user(missing_formulas_text());
    if (o.with_last_year && !session_.database().tableExists(last_year_costs_table_name))
        return inform_user(missing_last_year_text());
    const QList<FormulaLine> lines = read_formula_lines(session_.database());
    if (!check_formulas_before_run(this, session_, lines, base_)) return;
    const CalculationFilter f = filter();
    bool stopped = false;
    const QList<CalculationRow> rows = withAdditions(f, &stopped);
    if (stopped) return;
    QSet<int> uncovered;
    const QList<FormulaResult> results = calculate_by_formulas(rows, f, o, lines, session_.control, &uncovered);
    // Once per run, not once per lookup.
    if (!uncovered.isEmpty()) warn_user(formula_not_found_text());
    CalculationHeading h{session_.year, calculation_period_text(f, session_.year, o.with_last_year ? 1 : 0),
                         f.restriction_text()};
    preview_cost_print(this, formula_calculation_report(),
                       formula_calculation_sources(results, lines, o.price_decimals, CostNames(session_.database()),
                                                   read_firm_setup(session_.database()), h),
                       objectName());
}

void CostCalculationWindow::printByUnits() {
    if (!session_.database().tableExists(QStringLiteral("Kalk_jed")))
        return inform_user(QStringLiteral("Nebyl nalezen soubor \"KALK_JED.DB\",\n"
                                          "proto nelze zpracovat sestavu podle kalkulačních jednotek."));
    const CalculationFilter f = filter();
    CalculationHeading h{session_.year, calculation_period_text(f, session_.year)};
    preview_cost_print(this, unit_summary_report(),
                       unit_summary_sources(summary_by_units(base_, f), CostNames(session_.database()),
                                            read_firm_setup(session_.database()), h),
                       objectName());
}

void CostCalculationWindow::editFormulas() {
    ensure_formulas_table(session_.database());
    open_formula_list(this, session_);
    if (ask_yes_no(QStringLiteral("Provést úplnou kontrolu zadaných parametrů?"), QString()))
        show_formula_check(this, session_, read_formula_lines(session_.database()), base_);
}

void CostCalculationWindow::editUnits() {
    open_calculation_units(this, session_);
}

void open_cost_calculation(QWidget* owner, LedgerSession& session) {
    auto& window = kept_window<CostCalculationWindow>(owner, session);
    if (window.prepare()) window.exec();
}

} // namespace morvel::ledger
