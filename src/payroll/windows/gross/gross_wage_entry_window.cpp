#include "payroll/windows/gross/gross_wage_entry_window.h"

#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/compensation/absence_funds.h"
#include "payroll/core/compensation/reduction_limits.h"
#include "payroll/core/gross/column_formulas.h"
#include "payroll/core/gross/entry_columns.h"
#include "payroll/core/gross/standing_values.h"
#include "payroll/core/queries/employee_queries.h"
#include "payroll/windows/gross/blocked_values_window.h"
#include "payroll/windows/gross/gross_wage_browse_window.h"
#include "payroll/windows/gross/lookup_windows.h"
#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/dates.h"
#include "shared/core/desktop_open.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace morvel::payroll {

namespace {

// A panel of one field: its label over the edit.
QWidget* field_panel(QWidget* parent, const QString& label, QWidget* field, QWidget* extra = nullptr) {
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* caption = new QLabel(label, panel);
    caption->setBuddy(field);
    field->setParent(panel);
    layout->addWidget(caption);
    layout->addWidget(field);
    if (extra) layout->addWidget(extra);
    return panel;
}

// Enter and Tab walk the fields in the order they are listed.
void chain_focus(const QList<QWidget*>& order) {
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QString two_decimals(double v) {
    return format_two_decimals(v);
}

double number_in(const QLineEdit* e) {
    return typed_number(e->text()).value_or(0.0);
}

int minutes_in(const QLineEdit* e) {
    try {
        return fund_minutes(e->text().trimmed());
    } catch (const ActionError&) {
        return 0;
    }
}

const QString no_card = QStringLiteral("V kartotéce není žádný pracovník - nelze zadávat hrubé mzdy.");

} // namespace

GrossWageEntryWindow::GrossWageEntryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm17"));
    setWindowTitle(window_caption(QStringLiteral("Hrubé mzdy")));
    set_help_topic(this, QStringLiteral("mz_hrube_mzdy_a_nahrady"));
    auto* layout = new QVBoxLayout(this);
    buildTop(this);
    auto* lists = new QHBoxLayout;
    employeeGrid_ = list_grid(this, "dbgPracovnici",
                              {QStringLiteral("Číslo"), QStringLiteral("Příjmení"), QStringLiteral("Jméno"),
                               QStringLiteral("Koruny"), QStringLiteral("Narozen")});
    employeeGrid_->setToolTip(QStringLiteral("Klávesová zkratka F9"));
    columnGrid_ = list_grid(this, "dbgSloupce",
                            {QStringLiteral("Sl."), QStringLiteral("Text"), QStringLiteral("Koruny")});
    columnGrid_->setToolTip(QStringLiteral("Klávesová zkratka F10"));
    // Tab leaves a list for the next step instead of walking its cells into other employees.
    for (QTableWidget* list : {employeeGrid_, columnGrid_}) list->setTabKeyNavigation(false);
    lists->addWidget(employeeGrid_, 3);
    lists->addWidget(columnGrid_, 2);
    layout->addLayout(lists, 1);

    auto* entry = new QHBoxLayout;
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pcZadani"));
    pages_->addWidget(buildCommonPage());
    pages_->addWidget(buildCompensationPage());
    pages_->addWidget(buildQuarantinePage());
    entry->addWidget(pages_, 3);
    auto* side = new QVBoxLayout;
    faultsLabel_ = new QLabel(QStringLiteral("chybová hlášení"), this);
    faults_ = new QListWidget(this);
    faults_->setObjectName(QStringLiteral("lbChyby"));
    faults_->setFocusPolicy(Qt::NoFocus);
    write_ = push(this, "btZapsat", QStringLiteral("Zapsat"));
    writeKeep_ = push(this, "btZapsatNemazat", QStringLiteral("Zapsat a nemazat"));
    side->addWidget(faultsLabel_);
    side->addWidget(faults_, 1);
    side->addWidget(write_);
    side->addWidget(writeKeep_);
    entry->addLayout(side, 1);
    layout->addLayout(entry);
    buildBottom(this);

    connect(employeeGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) employeeChanged();
    });
    connect(columnGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) columnChanged();
    });
    connect(write_, &QPushButton::clicked, this, [this] { write(false); });
    connect(writeKeep_, &QPushButton::clicked, this, [this] { write(true); });
    auto key = [this](QKeySequence sequence, std::function<void()> run) {
        auto* s = new QShortcut(sequence, this);
        connect(s, &QShortcut::activated, this, std::move(run));
    };
    key(Qt::Key_F2, [this] {
        if (pages_->currentIndex() == 1)
            writeCompensation();
        else if (!faults_->isVisible() && write_->isEnabled())
            write(false);
    });
    // The context menu names the keys; "Prohlížet" and "smaž" are listed but do nothing.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const std::tuple<const char*, Qt::Key, std::function<void()>> menu[] = {
        {"Volit pracovníka", Qt::Key_F9, [this] { employeeGrid_->setFocus(); }},
        {"Volit druh mzdy", Qt::Key_F10, [this] { columnGrid_->setFocus(); }},
        {"Zadávat údaje", Qt::Key_F11, [this] { focusFirstField(); }},
        {"Prohlížet", Qt::Key_F4, [] {}},
        {"smaž", Qt::Key_F12, [] {}}};
    for (const auto& [text, shortcut, run] : menu) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    }
    resize(1180, 900);
}

GrossWageEntryWindow::~GrossWageEntryWindow() = default;

void GrossWageEntryWindow::buildTop(QWidget* area) {
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Příjmení nebo jméno"), area);
    filter_ = new QLineEdit(area);
    filter_->setObjectName(QStringLiteral("edFiltr"));
    filter_->setMaxLength(6);
    label->setBuddy(filter_);
    auto* orderLabel = new QLabel(QStringLiteral("Třídit podle"), area);
    order_ = new QComboBox(area);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems({QStringLiteral("Čísla pracovníka"), QStringLiteral("Příjmení a jména"),
                      QStringLiteral("Jména a příjmení"), QStringLiteral("Data narození")});
    orderLabel->setBuddy(order_);
    auto* filter = push(area, "btFiltrovat", QStringLiteral("Filtrovat"));
    auto* all = push(area, "btVse", QStringLiteral("Vše"));
    for (QWidget* w : std::initializer_list<QWidget*>{label, filter_, orderLabel, order_, filter, all})
        top->addWidget(w);
    top->addStretch();
    static_cast<QVBoxLayout*>(area->layout())->addLayout(top);
    connect(filter, &QPushButton::clicked, this, [this] { filterEmployees(); });
    connect(all, &QPushButton::clicked, this, [this] {
        filter_->clear();
        filterEmployees();
        filter_->setFocus();
    });
    connect(order_, &QComboBox::activated, this, [this] {
        filterEmployees();
        employeeGrid_->setFocus();
    });
}

QWidget* GrossWageEntryWindow::buildCommonPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsOstatni"));
    auto* grid = new QGridLayout(page);
    days_ = typed_edit(page, QStringLiteral("edDny"), EditType::etFloat, 5, true);
    hours_ = typed_edit(page, QStringLiteral("edHodiny"), EditType::etFloat, 6, true);
    date_ = optional_integer_edit(page, QStringLiteral("edDatum"), 4);
    centre_ = optional_integer_edit(page, QStringLiteral("edStredisko"), 2);
    output_ = optional_integer_edit(page, QStringLiteral("edVykon"), 3);
    machine_ = optional_integer_edit(page, QStringLiteral("edStroj"), 6);
    text_ = typed_edit(page, QStringLiteral("edText"), EditType::etString, 30);
    centreFromCard_ = new QCheckBox(QStringLiteral("z karty"), page);
    centreFromCard_->setObjectName(QStringLiteral("cbStrediskoZKarty"));
    centreKept_ = new QCheckBox(QStringLiteral("po F2 nech"), page);
    centreKept_->setObjectName(QStringLiteral("cbStrediskoNech"));
    outputFromCard_ = new QCheckBox(QStringLiteral("z karty"), page);
    outputFromCard_->setObjectName(QStringLiteral("cbVykonZKarty"));
    outputKept_ = new QCheckBox(QStringLiteral("po F2 nech"), page);
    outputKept_->setObjectName(QStringLiteral("cbVykonNech"));
    auto pair = [page](QCheckBox* a, QCheckBox* b) {
        auto* w = new QWidget(page);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        a->setParent(w);
        b->setParent(w);
        l->addWidget(a);
        l->addWidget(b);
        return w;
    };
    daysPanel_ = field_panel(page, QStringLiteral("Dny"), days_);
    hoursPanel_ = field_panel(page, QStringLiteral("Hodiny"), hours_);
    datePanel_ = field_panel(page, QStringLiteral("Datum (dd/ddmm)"), date_);
    centrePanel_ =
        field_panel(page, QStringLiteral("Středisko"), centre_, pair(centreFromCard_, centreKept_));
    outputPanel_ = field_panel(page, QStringLiteral("Výkon"), output_, pair(outputFromCard_, outputKept_));
    machinePanel_ = field_panel(page, QStringLiteral("Stroj"), machine_);
    const QList<QWidget*> first{daysPanel_,   hoursPanel_,  datePanel_,
                                centrePanel_, outputPanel_, machinePanel_};
    for (int i = 0; i < first.size(); ++i)
        grid->addWidget(first[i], 0, i);
    for (int v = 0; v < 4; ++v) {
        values_[v] = typed_edit(page, QStringLiteral("edHodnota%1").arg(v + 1), EditType::etFloat, 11, true);
        valuePanels_[v] = field_panel(page, QStringLiteral("Hodnota %1").arg(v + 1), values_[v]);
        valueLabels_[v] = valuePanels_[v]->findChild<QLabel*>();
        grid->addWidget(valuePanels_[v], 1, v);
    }
    grid->addWidget(field_panel(page, QStringLiteral("Text"), text_), 2, 0, 1, 4);
    total_ = new QLabel(total_line(0), page);
    total_->setObjectName(QStringLiteral("lbCelkem"));
    grid->addWidget(total_, 2, 4, 1, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(6, 1);
    chain_focus({days_, hours_, date_, centre_, centreFromCard_, centreKept_, output_, outputFromCard_,
                 outputKept_, machine_, values_[0], values_[1], values_[2], values_[3], text_});
    connectCommonFields();
    return page;
}

void GrossWageEntryWindow::connectCommonFields() {
    for (TkvEdit* e : {days_, hours_, date_, centre_, output_, machine_, text_, values_[0], values_[1],
                       values_[2], values_[3]}) {
        e->installEventFilter(this);
        connect(e, &TkvEdit::exited, this, [this, e] {
            if (e == days_ && hoursPanel_->isVisibleTo(this) && hours_->text().trimmed().isEmpty() &&
                employee())
                hours_->setText(hours_for_days(days_->text(), weekly_working_time(*db_, employee()->number)));
            if (e == date_) date_->setText(completed_day(date_->text(), session_.processed_month));
            for (int v = 0; v < 4; ++v)
                if (e == values_[v]) valueLeft(v);
            runCommonCheck();
        });
    }
}

QWidget* GrossWageEntryWindow::buildCompensationPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsNahrady"));
    auto* layout = new QVBoxLayout(page);
    compensationColumn_ = new QLabel(page);
    compensationColumn_->setObjectName(QStringLiteral("lbSloupecNahrady"));
    layout->addWidget(compensationColumn_);
    auto* top = new QHBoxLayout;
    document_ = typed_edit(page, QStringLiteral("edCisloDokladu"), EditType::etString, 10);
    from_ = new DateField(page);
    from_->setObjectName(QStringLiteral("deOd"));
    from_->setEmptyAllowed(true);
    to_ = new DateField(page);
    to_->setObjectName(QStringLiteral("deDo"));
    to_->setEmptyAllowed(true);
    auto* period = new QWidget(page);
    auto* periodLayout = new QHBoxLayout(period);
    periodLayout->setContentsMargins(0, 0, 0, 0);
    periodLayout->addWidget(from_);
    periodLayout->addWidget(new QLabel(QStringLiteral("-"), period));
    periodLayout->addWidget(to_);
    top->addWidget(field_panel(page, QStringLiteral("Číslo dokladu"), document_));
    auto* periodPanel = field_panel(page, QStringLiteral("Trvání od - do"), period);
    periodPanel->findChild<QLabel*>()->setBuddy(from_);
    top->addWidget(periodPanel);
    auto* write = push(page, "btZapsatNahradu", QStringLiteral("Zapsat"));
    top->addWidget(write, 0, Qt::AlignBottom);
    top->addStretch();
    layout->addLayout(top);

    figuresPanel_ = new QWidget(page);
    figuresPanel_->setObjectName(QStringLiteral("pnNahrady"));
    auto* grid = new QGridLayout(figuresPanel_);
    auto edit = [this](const char* name) {
        return typed_edit(figuresPanel_, QLatin1String(name), EditType::etString, 12);
    };
    fundA_ = edit("edFondA");
    fundB_ = edit("edFondB");
    fundC_ = edit("edFondC");
    average_ = edit("edPrumer");
    reduced_ = edit("edRedPrumer");
    hourlyA_ = edit("edHodNahradaA");
    hourlyB_ = edit("edHodNahradaB");
    amountA_ = edit("edNahradaA");
    amountB_ = edit("edNahradaB");
    totalAmount_ = edit("edCelkem");
    calendarDays_ = edit("edKalendarnich");
    workingDays_ = edit("edPracovnich");
    for (int c = 0; c < 3; ++c) {
        headings_[c] = new QLabel(figuresPanel_);
        headings_[c]->setObjectName(QStringLiteral("lbSloupec%1").arg(c + 1));
        grid->addWidget(headings_[c], 0, c + 1);
    }
    auto row = [this, grid](int r, const QString& text,
                            std::initializer_list<std::pair<int, QWidget*>> cells) {
        auto* label = new QLabel(text, figuresPanel_);
        grid->addWidget(label, r, 0);
        for (auto [c, w] : cells) {
            grid->addWidget(w, r, c);
            if (!label->buddy()) label->setBuddy(w);
        }
    };
    row(1, QStringLiteral("Fond [hod:min]"), {{1, fundA_}, {2, fundB_}, {3, fundC_}});
    row(2, QStringLiteral("Hod. průměr"), {{2, average_}});
    row(3, QStringLiteral("Red. průměr"), {{2, reduced_}});
    row(4, QStringLiteral("Hod. náhrada"), {{1, hourlyA_}, {2, hourlyB_}});
    row(5, QStringLiteral("Náhrada mzdy"), {{1, amountA_}, {2, amountB_}});
    row(6, QStringLiteral("CELKEM"), {{2, totalAmount_}});
    row(7, QStringLiteral("Kalendářních dnů"), {{2, calendarDays_}});
    row(8, QStringLiteral("Pracovních dnů"), {{2, workingDays_}});
    layout->addWidget(figuresPanel_);
    layout->addStretch();
    connect(write, &QPushButton::clicked, this, [this] { writeCompensation(); });
    chain_focus({document_, from_, to_, fundA_, fundB_, fundC_, average_, reduced_, hourlyA_, hourlyB_,
                 amountA_, amountB_, totalAmount_, calendarDays_, workingDays_, write});
    connectCompensationFields();
    return page;
}

void GrossWageEntryWindow::connectCompensationFields() {
    const QList<QLineEdit*> fields{document_, from_,    to_,      fundA_,   fundB_,   fundC_,      average_,
                                   reduced_,  hourlyA_, hourlyB_, amountA_, amountB_, totalAmount_};
    for (QLineEdit* e : fields) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this] { compensationChanged_ = true; });
        if (auto* typed = qobject_cast<TkvEdit*>(e))
            connect(typed, &TkvEdit::exited, this, [this, e] { compensationLeft(e); });
    }
    for (QLineEdit* e : {static_cast<QLineEdit*>(calendarDays_), static_cast<QLineEdit*>(workingDays_)})
        e->installEventFilter(this);
}

QWidget* GrossWageEntryWindow::buildQuarantinePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsKarantena"));
    auto* layout = new QHBoxLayout(page);
    allowance_ = optional_integer_edit(page, QStringLiteral("edKarantena"), 7);
    show_as_amount(allowance_, 0);
    layout->addWidget(field_panel(page, QStringLiteral("Karanténa příspěvek"), allowance_));
    auto* calculator = push(page, "btKalkulacka", QStringLiteral("Kalkulačka ČSSZ"));
    layout->addWidget(calculator, 0, Qt::AlignBottom);
    layout->addStretch();
    connect(allowance_, &QLineEdit::textChanged, this, [this] { checkQuarantineAllowance(); });
    connect(calculator, &QPushButton::clicked, this, [] {
        const QString sheet =
            module_state().templates_folder + QStringLiteral("/Kalkulacka_karantena_2022.xlsm");
        if (!QFile::exists(sheet)) {
            inform_user(QStringLiteral("Soubor %1 nebyl nalezen.").arg(sheet));
            return;
        }
        shell_open(sheet);
    });
    return page;
}

void GrossWageEntryWindow::buildBottom(QWidget* area) {
    auto* bottom = new QHBoxLayout;
    afterWriteLabel_ = new QLabel(QStringLiteral("Po zápisu zvolit"), area);
    afterWrite_ = new QComboBox(area);
    afterWrite_->setObjectName(QStringLiteral("cbPoZapisu"));
    afterWrite_->addItems({QStringLiteral("Panel pracovníků"), QStringLiteral("Panel sloupců"),
                           QStringLiteral("Zadání hrubých mezd")});
    afterWriteLabel_->setBuddy(afterWrite_);
    month_ = new QLabel(area);
    month_->setObjectName(QStringLiteral("lbMesic"));
    bottom->addWidget(afterWriteLabel_);
    bottom->addWidget(afterWrite_);
    bottom->addWidget(month_);
    bottom->addStretch();
    struct Button {
        const char* name;
        const char* caption;
        void (GrossWageEntryWindow::*run)();
    };
    const Button buttons[] = {{"btBlokovane", "Blokované hodnoty", &GrossWageEntryWindow::openBlocked},
                              {"btSmazatZadani", "Smazat zadání", &GrossWageEntryWindow::clearEntry},
                              {"btNahrady", "Náhrady", &GrossWageEntryWindow::openOverview},
                              {"btProhlizeni", "Prohlížení", &GrossWageEntryWindow::openBrowse},
                              {"btSumarizace", "Sumarizace", &GrossWageEntryWindow::openSummary},
                              {"btVykony", "Výkony", &GrossWageEntryWindow::openOutputs}};
    for (const Button& b : buttons) {
        auto* button = push(area, b.name, QString::fromUtf8(b.caption));
        bottom->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, run = b.run] {
            try {
                (this->*run)();
            } catch (const std::exception& error) {
                warn_user(QString::fromUtf8(error.what()));
            }
        });
    }
    auto* back = push(area, "btZpet", QStringLiteral("Zpět"));
    bottom->addWidget(back);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    static_cast<QVBoxLayout*>(area->layout())->addLayout(bottom);
}

bool GrossWageEntryWindow::prepare(const PayrollSession& session) {
    session_ = session;
    db_ = std::make_unique<store::Database>(resolve_path(session_.payroll_folder));
    store::Database ledger(resolve_path(session_.ledger_folder));
    session_.lookups.readOutputs(ledger);
    session_.lookups.readMachines(*db_);
    ensure_gross_wage_table(*db_, session_.processed_month);
    month_->setText(month_name(session_.processed_month, session_.year));
    order_->setCurrentIndex(0);
    filter_->clear();
    if (db_->scalar(QStringLiteral("SELECT COUNT(*) FROM Os_karty")).toInt() == 0) {
        inform_user(no_card);
        return false;
    }
    options_ = AuxiliaryOptionsRecord::load_or_defaults(
        auxiliary_options_path(resolve_path(session_.payroll_folder)));
    centreFromCard_->setChecked(options_.centre_from_card);
    centreKept_->setChecked(options_.centre_kept_after_f2);
    outputFromCard_->setChecked(options_.activity_from_card);
    outputKept_->setChecked(options_.activity_kept_after_f2);
    afterWrite_->setCurrentIndex(std::clamp(int(options_.entry_panel), 1, 3) - 1);
    columns_ = entry_columns(*db_, session_.statutory);
    changes_ = GrossWageChanges{};
    for (TkvEdit* e :
         {days_, hours_, date_, centre_, output_, machine_, values_[0], values_[1], values_[2], values_[3]})
        e->clear();
    showEmployees(0);
    employeeGrid_->setFocus();
    return true;
}

QString GrossWageEntryWindow::finish() {
    const QByteArray shown = options_.to_bytes();
    options_.centre_from_card = centreFromCard_->isChecked();
    options_.centre_kept_after_f2 = centreKept_->isChecked();
    options_.activity_from_card = outputFromCard_->isChecked();
    options_.activity_kept_after_f2 = outputKept_->isChecked();
    options_.entry_panel = static_cast<std::uint8_t>(afterWrite_->currentIndex() + 1);
    if (options_.to_bytes() != shown) options_.save(auxiliary_options_path(resolve_path(session_.payroll_folder)));
    return drop_stale_pay_list(*db_, changes_, session_.processed_month, session_.year);
}

void GrossWageEntryWindow::filterEmployees() {
    const EmployeeListRow* current = employee();
    showEmployees(current ? current->counter : 0);
}

void GrossWageEntryWindow::showEmployees(qint64 keep) {
    employees_ = employee_list(*db_, filter_->text(), static_cast<EmployeeOrder>(order_->currentIndex()));
    const QHash<int, double> totals = gross_totals_by_employee(*db_, session_.processed_month);
    QList<QStringList> rows;
    int at = 0;
    for (int i = 0; i < employees_.size(); ++i) {
        const EmployeeListRow& e = employees_[i];
        rows << QStringList{QString::number(e.number), e.surname, e.first_name,
                            format_grouped(totals.value(e.number)),
                            e.born.isNull() ? QString() : e.born.toText()};
        if (e.counter == keep) at = i;
    }
    set_grid_rows(employeeGrid_, rows, {0, 3});
    for (int i = 0; i < employees_.size(); ++i)
        if (!employees_[i].employed_to.isNull())
            for (int c = 0; c < employeeGrid_->columnCount(); ++c)
                employeeGrid_->item(i, c)->setForeground(Qt::red);
    if (!employees_.isEmpty()) employeeGrid_->setCurrentCell(at, 0);
    employeeChanged();
}

const EmployeeListRow* GrossWageEntryWindow::employee() const {
    const int row = employeeGrid_->currentRow();
    return row >= 0 && row < employees_.size() ? &employees_[row] : nullptr;
}

const ColumnParameters* GrossWageEntryWindow::column() const {
    const int row = columnGrid_->currentRow();
    return row >= 0 && row < columns_.size() ? &columns_[row] : nullptr;
}

void GrossWageEntryWindow::employeeChanged() {
    const ColumnParameters* c = column();
    showColumns(c ? c->column : -1);
}

void GrossWageEntryWindow::showColumns(int keep_column) {
    const EmployeeListRow* e = employee();
    const QHash<int, double> totals =
        e ? gross_totals_by_column(*db_, session_.processed_month, e->number) : QHash<int, double>{};
    QList<QStringList> rows;
    int at = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        rows << QStringList{QString::number(columns_[i].column), columns_[i].name,
                            format_grouped(totals.value(columns_[i].column))};
        if (columns_[i].column == keep_column) at = i;
    }
    set_grid_rows(columnGrid_, rows, {0, 2});
    if (!columns_.isEmpty()) columnGrid_->setCurrentCell(at, 0);
    columnChanged();
}

void GrossWageEntryWindow::columnChanged() {
    const ColumnParameters* c = column();
    write_->show();
    writeKeep_->show();
    if (!c) return;
    switch (entry_page_of(c->module)) {
    case EntryPage::Common:
        pages_->setCurrentIndex(0);
        if (entryColumn_) clearChangedMeanings(meaning_change(*entryColumn_, *c));
        entryColumn_ = *c;
        daysPanel_->setVisible(shows_days(*c));
        hoursPanel_->setVisible(shows_hours(*c));
        datePanel_->setVisible(c->date);
        centrePanel_->setVisible(c->centre);
        outputPanel_->setVisible(c->output);
        machinePanel_->setVisible(c->machine);
        for (int v = 0; v < 4; ++v) {
            valuePanels_[v]->setVisible(shows_value(*c, v));
            valueLabels_[v]->setText(c->values[v].title.trimmed());
        }
        runCommonCheck();
        break;
    case EntryPage::QuarantineAllowance:
        pages_->setCurrentIndex(2);
        allowance_->setText(QStringLiteral("0"));
        checkQuarantineAllowance();
        break;
    case EntryPage::Compensation:
        pages_->setCurrentIndex(1);
        if (const auto kind = compensation_kind_of(c->column, session_.statutory)) kind_ = *kind;
        compensationColumn_->setText(QStringLiteral("> ") + c->name);
        clearCompensationPage();
        setFaultListShown(false);
        afterWrite_->hide();
        afterWriteLabel_->hide();
        write_->hide();
        writeKeep_->hide();
        break;
    }
}

void GrossWageEntryWindow::clearChangedMeanings(const MeaningChange& change) {
    if (change.days) days_->clear();
    if (change.hours) hours_->clear();
    for (int v = 0; v < 4; ++v)
        if (change.values[v]) values_[v]->clear();
}

CommonEntry GrossWageEntryWindow::commonEntry() const {
    CommonEntry e{
        days_->text(), hours_->text(), date_->text(), centre_->text(), output_->text(), machine_->text(), {},
        text_->text()};
    for (int v = 0; v < 4; ++v)
        e.values[v] = values_[v]->text();
    return e;
}

void GrossWageEntryWindow::runCommonCheck() {
    const ColumnParameters* c = column();
    if (!c || entry_page_of(c->module) != EntryPage::Common) return;
    showCheckResult(common_entry_faults(commonEntry(), *c, session_.year, session_.lookups));
    total_->setText(total_line(common_entry_amount(commonEntry(), *c)));
}

void GrossWageEntryWindow::showCheckResult(const QStringList& faults) {
    faults_->clear();
    if (faults.isEmpty())
        faults_->addItems(no_faults_text.split(QLatin1Char('\n')));
    else
        faults_->addItems(faults);
    setFaultListShown(!faults.isEmpty());
    write_->setEnabled(faults.isEmpty());
    writeKeep_->setEnabled(faults.isEmpty());
}

void GrossWageEntryWindow::setFaultListShown(bool shown) {
    faults_->setVisible(shown);
    faultsLabel_->setVisible(shown);
    afterWrite_->setVisible(!shown);
    afterWriteLabel_->setVisible(!shown);
}

void GrossWageEntryWindow::proposeValue(int v) {
    const ColumnParameters* c = column();
    const EmployeeListRow* e = employee();
    if (!c || !e || !values_[v]->text().trimmed().isEmpty()) return;
    PrefillSources s;
    if (shows_days(*c)) s.days = days_->text();
    if (shows_hours(*c)) s.hours = hours_->text();
    s.overtime_rate =
        db_->scalar(QStringLiteral("SELECT Sazba_OT FROM Os_karty WHERE Cislo = ?"), {e->number}).toDouble();
    s.month_total = gross_totals_by_employee(*db_, session_.processed_month).value(e->number);
    s.salary = basic_salary_of(*db_, e->number);
    s.weekly_hours = weekly_working_time(*db_, e->number);
    s.month = session_.processed_month;
    s.year = session_.year;
    store::Database* db = db_.get();
    const int number = e->number, month = session_.processed_month;
    s.holiday_average = [db, number, month](int kind) { return holiday_average(*db, number, kind, month); };
    values_[v]->setText(
        prefill_proposal(c->values[v].prefill.toInt(), typed_number(c->values[v].standard).value_or(0.0), s));
    runCommonCheck();
    values_[v]->selectAll();
}

void GrossWageEntryWindow::valueLeft(int v) {
    const ColumnParameters* c = column();
    if (!c || c->values[v].prefill.toInt() != 8) return;
    const ExternalInputAnswer answer = find_external_input(*db_, values_[v]->text());
    if (answer.found) {
        text_->setText(answer.found->text);
        values_[v]->setText(answer.found->value);
    } else if (!answer.message.isEmpty()) {
        inform_user(answer.message);
    }
}

bool GrossWageEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter takes the employee on to the kind of wage, and the kind of wage on to its fields.
    if (event->type() == QEvent::KeyPress && (watched == employeeGrid_ || watched == columnGrid_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == employeeGrid_) columnGrid_->setFocus(Qt::TabFocusReason);
            else focusFirstField();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == centre_ && centreFromCard_->isChecked() && centre_->text().trimmed().isEmpty() &&
            employee()) {
            centre_->setText(db_->scalar(QStringLiteral("SELECT Stredisko FROM Os_karty WHERE Cislo = ?"),
                                         {employee()->number})
                                 .toString());
            centre_->selectAll();
        }
        if (watched == output_ && outputFromCard_->isChecked() && output_->text().trimmed().isEmpty() &&
            employee()) {
            output_->setText(db_->scalar(QStringLiteral("SELECT Vykon FROM Os_karty WHERE Cislo = ?"),
                                         {employee()->number})
                                 .toString());
            output_->selectAll();
        }
        for (int v = 0; v < 4; ++v)
            if (watched == values_[v]) proposeValue(v);
        if (pages_->currentIndex() == 1) compensationChanged_ = false;
    }
    return QDialog::eventFilter(watched, event);
}

void GrossWageEntryWindow::write(bool keep_fields) {
    const ColumnParameters* c = column();
    const EmployeeListRow* e = employee();
    if (!c || !e) return;
    if (entry_page_of(c->module) == EntryPage::QuarantineAllowance) {
        writeQuarantineAllowance();
        return;
    }
    if (entry_page_of(c->module) != EntryPage::Common || !write_->isEnabled()) return;
    if (c->module == 1) {
        const QString doubled =
            doubled_standing_value_question(standing_values(*db_, session_.settings, e->number), c->column);
        if (!doubled.isEmpty() && !ask_yes_no(doubled, windowTitle())) return;
    }
    GrossWageRow row = common_row(commonEntry(), *c, session_.processed_month, e->number,
                                  common_entry_amount(commonEntry(), *c));
    stamp_employee(*db_, row);
    append_gross_wage_row(*db_, row);
    changes_.mark();
    if (keep_fields) {
        afterWrite();
        inform_user(QStringLiteral("Věta byla zapsaná do souboru."));
        focusAfterWrite();
        return;
    }
    for (TkvEdit* f : {days_, hours_, machine_, values_[0], values_[1], values_[2], values_[3], text_})
        f->clear();
    if (!centreKept_->isChecked()) centre_->clear();
    if (!outputKept_->isChecked()) output_->clear();
    runCommonCheck();
    afterWrite();
    focusAfterWrite();
}

void GrossWageEntryWindow::writeQuarantineAllowance() {
    const ColumnParameters* c = column();
    const EmployeeListRow* e = employee();
    if (!c || !e || !quarantine_allowance_fault(allowance_->text()).isEmpty()) return;
    GrossWageRow row =
        quarantine_row(session_.processed_month, e->number, *c, allowance_->text().trimmed().toInt());
    stamp_employee(*db_, row);
    append_gross_wage_row(*db_, row);
    changes_.mark();
    allowance_->setText(QStringLiteral("0"));
    checkQuarantineAllowance();
    afterWrite();
    focusAfterWrite();
}

void GrossWageEntryWindow::checkQuarantineAllowance() {
    const QString fault = quarantine_allowance_fault(allowance_->text());
    faults_->clear();
    if (!fault.isEmpty()) faults_->addItem(fault);
    setFaultListShown(!fault.isEmpty());
    write_->setEnabled(fault.isEmpty());
    writeKeep_->setEnabled(false);
}

void GrossWageEntryWindow::afterWrite() {
    const EmployeeListRow* e = employee();
    showEmployees(e ? e->counter : 0);
}

void GrossWageEntryWindow::focusAfterWrite() {
    switch (afterWrite_->currentIndex()) {
    case 0:
        employeeGrid_->setFocus();
        break;
    case 1:
        columnGrid_->setFocus();
        break;
    default:
        focusFirstField();
        break;
    }
}

void GrossWageEntryWindow::focusFirstField() {
    const QList<QPair<QWidget*, QWidget*>> order{
        {daysPanel_, days_},           {hoursPanel_, hours_},         {datePanel_, date_},
        {centrePanel_, centre_},       {outputPanel_, output_},       {machinePanel_, machine_},
        {valuePanels_[0], values_[0]}, {valuePanels_[1], values_[1]}, {valuePanels_[2], values_[2]},
        {valuePanels_[3], values_[3]}};
    for (const auto& [panel, field] : order)
        if (panel->isVisibleTo(this)) {
            field->setFocus();
            return;
        }
}

void GrossWageEntryWindow::clearEntry() {
    for (TkvEdit* f : {days_, hours_, date_, centre_, output_, machine_, values_[0], values_[1], values_[2],
                       values_[3], text_})
        f->clear();
    allowance_->setText(QStringLiteral("0"));
    const ColumnParameters* c = column();
    if (c && entry_page_of(c->module) == EntryPage::QuarantineAllowance)
        checkQuarantineAllowance();
    else
        runCommonCheck();
    focusAfterWrite();
}

void GrossWageEntryWindow::clearCompensationPage() {
    document_->clear();
    from_->setDate(DateValue());
    to_->setDate(DateValue());
    showFigures(CompensationFigures{});
    figuresPanel_->hide();
    compensationChanged_ = false;
}

CompensationFigures GrossWageEntryWindow::shownFigures() const {
    CompensationFigures f;
    f.fund_a = minutes_in(fundA_);
    f.fund_b = minutes_in(fundB_);
    f.fund_c = minutes_in(fundC_);
    f.calendar_days = calendarDays_->text().trimmed().toInt();
    f.working_days = workingDays_->text().trimmed().toInt();
    f.average = number_in(average_);
    f.reduced = number_in(reduced_);
    f.hourly_a = number_in(hourlyA_);
    f.hourly_b = number_in(hourlyB_);
    f.amount_a = number_in(amountA_);
    f.amount_b = number_in(amountB_);
    f.total = number_in(totalAmount_);
    return f;
}

void GrossWageEntryWindow::showFigures(const CompensationFigures& f) {
    fundA_->setText(minutes_text(f.fund_a));
    fundB_->setText(minutes_text(f.fund_b));
    fundC_->setText(minutes_text(f.fund_c));
    calendarDays_->setText(QString::number(f.calendar_days));
    workingDays_->setText(QString::number(f.working_days));
    average_->setText(two_decimals(f.average));
    reduced_->setText(two_decimals(f.reduced));
    hourlyA_->setText(two_decimals(f.hourly_a));
    hourlyB_->setText(two_decimals(f.hourly_b));
    amountA_->setText(two_decimals(f.amount_a));
    amountB_->setText(two_decimals(f.amount_b));
    totalAmount_->setText(two_decimals(f.total));
    const bool paid = compensation_paid(kind_);
    for (QLineEdit* e : {average_, reduced_, hourlyA_, hourlyB_, amountA_, amountB_, totalAmount_})
        e->setEnabled(paid);
}

void GrossWageEntryWindow::recountFunds() {
    if (from_->date().isNull() || to_->date().isNull() || !employee()) {
        figuresPanel_->hide();
        return;
    }
    figuresPanel_->show();
    const CompensationPeriodRule rule = compensation_period_rule(from_->date());
    for (int c = 0; c < 3; ++c)
        headings_[c]->setText(rule.headings[c]);
    for (QWidget* w :
         {static_cast<QWidget*>(fundA_), static_cast<QWidget*>(hourlyA_), static_cast<QWidget*>(amountA_)})
        w->setVisible(rule.waiting_shown);
}

void GrossWageEntryWindow::compensationLeft(QWidget* field) {
    const EmployeeListRow* e = employee();
    if (!e) return;
    CompensationFigures f = shownFigures();
    const bool changed = compensationChanged_;
    try {
        if (field == from_ || field == to_) {
            recountFunds();
            if (!figuresPanel_->isVisible()) return;
            if (changed) {
                const AbsenceFunds funds =
                    employee_absence_funds(*db_, e->number, from_->date(), to_->date(), session_.year);
                for (const QString& m : funds.messages)
                    inform_user(m);
                f.fund_a = funds.fund_a;
                f.fund_b = funds.fund_b;
                f.fund_c = funds.fund_c;
                f.calendar_days = funds.calendar_days;
                f.working_days = funds.working_days;
                f.average = average_hourly_earnings(*db_, e->number, from_->date(), session_.year);
            }
        }
        const bool reduce = ((field == from_ || field == to_) && changed) || (field == average_ && changed);
        if (reduce && f.average > 0)
            if (const auto reduced = reduced_compensation_average(db_->folder(), kind_, f.average, from_->date(), session_.year))
                f.reduced = *reduced;
        if (field != amountA_ && field != amountB_ && field != document_) {
            if (field != hourlyA_ && field != hourlyB_) compute_hourly_compensation(f, kind_);
            if (field != hourlyB_) f.amount_a = round_up_to_hellers(f.fund_a / 60.0 * f.hourly_a);
            if (field != hourlyA_) f.amount_b = round_up_to_hellers(f.fund_b / 60.0 * f.hourly_b);
        }
        if (field != document_) compute_total_compensation(f);
    } catch (const ActionError& error) {
        warn_user(error.message());
    }
    showFigures(f);
}

void GrossWageEntryWindow::writeCompensation() {
    const ColumnParameters* c = column();
    const EmployeeListRow* e = employee();
    if (!c || !e) return;
    CompensationEntry entry;
    entry.employee = e->number;
    entry.month = session_.processed_month;
    entry.year = session_.year;
    entry.kind = kind_;
    entry.column = compensation_column(kind_, session_.statutory);
    entry.column_name = c->name;
    entry.document = document_->text();
    entry.from = from_->date();
    entry.to = to_->date();
    entry.figures = shownFigures();
    const QStringList faults = compensation_entry_faults(entry);
    if (!faults.isEmpty()) {
        warn_user(faults.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + compensation_faults_footer);
        document_->setFocus();
        return;
    }
    write_compensation(*db_, entry);
    changes_.mark();
    clearCompensationPage();
    document_->setFocus();
    afterWrite();
}

void GrossWageEntryWindow::openBlocked() {
    if (!blocked_) blocked_ = new BlockedValuesWindow(this);
    blocked_->open(session_.payroll_folder, session_.processed_month);
}

void GrossWageEntryWindow::openOverview() {
    if (!overview_) overview_ = new CompensationOverviewWindow(this);
    overview_->open(*db_);
}

void GrossWageEntryWindow::openBrowse() {
    if (!browse_) browse_ = new GrossWageBrowseWindow(this);
    const EmployeeListRow* e = employee();
    const ColumnParameters* c = column();
    browse_->open(session_, e ? e->number : 0, c ? c->column : 0, changes_);
    afterWrite();
}

void GrossWageEntryWindow::openSummary() {
    if (!summary_) summary_ = new GrossSummaryWindow(this);
    summary_->open(*db_, session_.processed_month);
}

void GrossWageEntryWindow::openOutputs() {
    if (!outputs_) outputs_ = new AllowedOutputsWindow(this);
    store::Database ledger(resolve_path(session_.ledger_folder));
    outputs_->open(ledger);
    if (pages_->currentIndex() == 0 && outputPanel_->isVisibleTo(this)) output_->setFocus();
}

} // namespace morvel::payroll
