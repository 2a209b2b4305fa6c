#include "payroll/windows/wage_sheets/wage_sheet_summary_window.h"
#include "payroll/windows/employees/employee_list_window.h"

#include "payroll/windows/window_parts.h"
#include "payroll/core/employees/card_info.h"
#include "payroll/core/employees/employee_card.h"
#include "payroll/core/employees/holiday_recomputation.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employees/child_window.h"
#include "payroll/windows/employees/employee_card_window.h"
#include "payroll/windows/documents/holiday_drawing_window.h"
#include "payroll/windows/documents/sickness_compensation_print_window.h"
#include "payroll/windows/documents/certificate_windows.h"
#include "payroll/windows/documents/employee_list_documents.h"
#include "payroll/windows/documents/taxpayer_document_windows.h"
#include "payroll/windows/employees/holiday_recomputation_window.h"
#include "payroll/windows/submissions/employee/employee_submission_page.h"
#include "payroll/windows/survey/survey_page.h"
#include "shared/widgets/output_groups.h"
#include "payroll/windows/fixed/fixed_item_dialog.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"
#include "shared/core/unnamed_caption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QString date_text(DateValue d) { return d.isNull() ? QString() : d.toText(); }

} // namespace

EmployeeListWindow::EmployeeListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(window_caption(QStringLiteral("Pracovníci")));
    set_help_topic(this, QStringLiteral("mz_pracovnici"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    grid_ = list_grid(this, "DBGrid1",
                      {QStringLiteral("..."), QStringLiteral("Číslo"), QStringLiteral("Příjmení"), QStringLiteral("Jméno"),
                       QStringLiteral("Rozl. klíče"), QStringLiteral("Narozen")});
    grid_->setMinimumSize(620, 300);
    const int widths[] = {30, 70, 160, 120, 120};
    for (int i = 0; i < 5; ++i) grid_->setColumnWidth(i, widths[i]);
    connect(grid_, &QTableWidget::currentCellChanged, this, &EmployeeListWindow::currentChanged);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (lower_->currentWidget() == survey_) survey_->editEmployeeTemplate();
        else editEmployee();
    });
    left->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    auto* add = push(this, "btPridat", QStringLiteral("Přidat"));
    auto* edit = push(this, "btUpravit", QStringLiteral("Upravit"));
    auto* remove = push(this, "btSmazat", QStringLiteral("Smazat"));
    auto* outputs = push(this, "btVystupy", QStringLiteral("Výstupy"));
    auto* free = push(this, "btVolnaCisla", QStringLiteral("Přehled volných čísel"));
    holiday_ = push(this, "btPrepocetDovolene", QStringLiteral("Přepočet nároku na dovolenou"));
    calendar_year_ = QDate::currentDate().year();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(add, &QPushButton::clicked, this, &EmployeeListWindow::addEmployee);
    connect(edit, &QPushButton::clicked, this, &EmployeeListWindow::editEmployee);
    connect(remove, &QPushButton::clicked, this, &EmployeeListWindow::deleteEmployee);
    connect(outputs, &QPushButton::clicked, this, &EmployeeListWindow::showDocuments);
    connect(free, &QPushButton::clicked, this, &EmployeeListWindow::showFreeNumbers);
    connect(holiday_, &QPushButton::clicked, this, &EmployeeListWindow::recomputeHolidays);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    need_rows_ << edit << remove;
    for (QPushButton* b : {add, edit, remove, outputs, free, holiday_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    left->addLayout(buttons);
    top->addLayout(left, 1);
    top->addWidget(buildFilter());
    layout->addLayout(top, 1);
    layout->addWidget(buildLowerPages(), 1);
}

QWidget* EmployeeListWindow::buildFilter() {
    auto* box = new QGroupBox(QStringLiteral("Filtr"), this);
    box->setObjectName(QStringLiteral("pnFiltr"));
    auto* grid = new QGridLayout(box);
    number_ = new QLineEdit(box);
    number_->setObjectName(QStringLiteral("scCislo"));
    attach_integer_filter(number_, minus_never, 6);
    name_ = new QLineEdit(box);
    name_->setObjectName(QStringLiteral("scJmeno"));
    keys_ = new QLineEdit(box);
    keys_->setObjectName(QStringLiteral("scKlice"));
    order_ = new QComboBox(box);
    order_->setObjectName(QStringLiteral("scTridit"));
    order_->addItems({QStringLiteral("Čísla pracovníka"), QStringLiteral("Příjmení a jména"), QStringLiteral("Jména a příjmení"),
                      QStringLiteral("Datumu narození")});
    const std::pair<const char*, QWidget*> fields[] = {
        {"Číslo", number_}, {"Jméno", name_}, {"Klíče", keys_}, {"Třídit podle", order_}};
    int row = 0;
    for (const auto& [caption, widget] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), box);
        label->setBuddy(widget);
        grid->addWidget(label, row, 0);
        grid->addWidget(widget, row++, 1, 1, 2);
    }
    const auto check = [&](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), box);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    children_box_ = check("cbDeti", "Mají děti");
    settlement_ = check("cbRocni", "Roční zúčtování");
    active_ = check("cbAktivni", "Aktivní");
    no_calendar_ = check("cbKalendar", "Nemá kalendář");
    submissions_ = check("cbEPodani", "Mají ePodání");
    discount_ = check("cbSlevaSoc", "Sleva soc. poj. zaměstnavatele");
    dpp_ = check("cbDPP", "DPP");
    dpc_ = check("cbDPC", "DPČ");
    marked_ = check("cbOznacene", "Označené záznamy");
    relief_ = check("cbNarok", "Nárok na slevu v");
    relief_->setToolTip(QStringLiteral("Seznam pracovníků s modulem 61 a poznámkou 5."));
    relief_month_ = new QSpinBox(box);
    relief_month_->setObjectName(QStringLiteral("scNarokMesic"));
    relief_month_->setRange(1, 12);
    QCheckBox* boxes[] = {children_box_, settlement_, active_, no_calendar_, submissions_, discount_, dpp_, dpc_, marked_};
    for (int i = 0; i < 9; ++i) grid->addWidget(boxes[i], row + i / 2, i % 2 == 0 ? 0 : 1, 1, i % 2 == 0 ? 1 : 2);
    row += 5;
    grid->addWidget(relief_, row, 0);
    grid->addWidget(relief_month_, row++, 1);
    for (int i = 0; i < 2; ++i) {
        aspects_[i] = new QComboBox(box);
        aspects_[i]->setObjectName(QStringLiteral("scHledisko%1").arg(i + 1));
        aspect_values_[i] = new QLineEdit(box);
        aspect_values_[i]->setObjectName(QStringLiteral("scHodnota%1").arg(i + 1));
        attach_integer_filter(aspect_values_[i], minus_first_only, 9);
        connect(aspects_[i], &QComboBox::currentIndexChanged, this, [this, i](int item) {
            aspect_values_[i]->setVisible(item > 0 && aspects_[i]->isVisible());
            if (item > 0 && isVisible()) aspect_values_[i]->setFocus();
        });
        grid->addWidget(aspects_[i], row, 0);
        grid->addWidget(aspect_values_[i], row++, 1, 1, 2);
    }
    auto* run = push(box, "btFiltrovat", QStringLiteral("Filtrovat"));
    auto* all = push(box, "btVse", QStringLiteral("Vše"));
    connect(run, &QPushButton::clicked, this, &EmployeeListWindow::filter);
    connect(all, &QPushButton::clicked, this, [this] {
        defaultFilter();
        filter();
    });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, &EmployeeListWindow::filter);
    connect(order_, &QComboBox::currentIndexChanged, this, &EmployeeListWindow::filter);
    connect(children_box_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) lower_->setCurrentIndex(1);
    });
    connect(submissions_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) lower_->setCurrentIndex(2);
    });
    grid->addWidget(run, row, 0);
    grid->addWidget(all, row, 1);
    grid->setRowStretch(row + 1, 1);
    return box;
}

QWidget* EmployeeListWindow::buildLowerPages() {
    lower_ = new QTabWidget(this);
    lower_->setObjectName(QStringLiteral("PageControl1"));
    lower_->addTab(buildFixedItemsPage(), QStringLiteral("Fixní položky"));

    auto* children = new QWidget(lower_);
    auto* layout = new QVBoxLayout(children);
    children_grid_ = list_grid(this, "DBGrid2",
                               {QStringLiteral("Příjmení"), QStringLiteral("Jméno"), QStringLiteral("Narození"),
                                QStringLiteral("Pořadí"), QStringLiteral("Zvýhodnění"), QStringLiteral("Bydliště"),
                                QStringLiteral("Rodné číslo")});
    connect(children_grid_, &QTableWidget::cellDoubleClicked, this, &EmployeeListWindow::editChild);
    layout->addWidget(children_grid_);
    auto* bar = new QHBoxLayout;
    auto* add = push(children, "btPridatDite", QStringLiteral("Přidat"));
    auto* edit = push(children, "btUpravitDite", QStringLiteral("Upravit"));
    auto* remove = push(children, "btSmazatDite", QStringLiteral("Smazat"));
    connect(add, &QPushButton::clicked, this, &EmployeeListWindow::addChild);
    connect(edit, &QPushButton::clicked, this, &EmployeeListWindow::editChild);
    connect(remove, &QPushButton::clicked, this, &EmployeeListWindow::deleteChild);
    children_sum_ = new QLabel(children);
    children_sum_->setObjectName(QStringLiteral("lbSlevyDeti"));
    for (QWidget* w : {static_cast<QWidget*>(add), static_cast<QWidget*>(edit), static_cast<QWidget*>(remove)}) bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(children_sum_);
    layout->addLayout(bar);
    lower_->addTab(children, QStringLiteral("Děti"));

    submissions_page_ = new EmployeeSubmissionPage({[this]() -> const PayrollSession& { return session_; },
                                                    [this] { return current() ? current()->number : 0; },
                                                    [this] { return markedNumbers(); }},
                                                   lower_);
    lower_->addTab(submissions_page_, QStringLiteral("e-Podání"));
    info_ = new QTabWidget(lower_);
    info_->setObjectName(QStringLiteral("PageControl2"));
    const QStringList pages{QStringLiteral("   Osobní   "), QStringLiteral("   Plat   "), QStringLiteral("   Volitelná a Texty   "),
                            QStringLiteral("   ČSSZ   "), QStringLiteral("   Průměry   "), QStringLiteral("   Cizozemec   ")};
    for (int i = 0; i < 6; ++i) {
        info_pages_[i] = new QPlainTextEdit(info_);
        info_pages_[i]->setReadOnly(true);
        info_->addTab(info_pages_[i], pages[i]);
    }
    lower_->addTab(info_, QStringLiteral("Info"));
    survey_ = new SurveyPage({[this]() -> const PayrollSession& { return session_; },
                              [this] { return current() ? current()->number : 0; }, [this] { return listedNumbers(); }},
                             lower_);
    lower_->addTab(survey_, QStringLiteral("ISPV"));
    connect(lower_, &QTabWidget::currentChanged, this, &EmployeeListWindow::showLowerPages);
    return lower_;
}

QWidget* EmployeeListWindow::buildFixedItemsPage() {
    auto* page = new QWidget(lower_);
    auto* layout = new QVBoxLayout(page);
    fixed_grid_ = list_grid(this, "DBGrid3",
                            {QStringLiteral("Sloupec"), QStringLiteral("Slovy"), QStringLiteral("Kč"), QStringLiteral("Účet"),
                             QStringLiteral("Banka"), QStringLiteral("VS"), QStringLiteral("KS"), QStringLiteral("SS")});
    connect(fixed_grid_, &QTableWidget::cellDoubleClicked, this, &EmployeeListWindow::editFixedItem);
    layout->addWidget(fixed_grid_);
    auto* bar = new QHBoxLayout;
    auto* add = push(page, "btPridatFixni", QStringLiteral("Přidat"));
    auto* edit = push(page, "btUpravitFixni", QStringLiteral("Upravit"));
    auto* remove = push(page, "btSmazatFixni", QStringLiteral("Smazat"));
    connect(add, &QPushButton::clicked, this, &EmployeeListWindow::addFixedItem);
    connect(edit, &QPushButton::clicked, this, &EmployeeListWindow::editFixedItem);
    connect(remove, &QPushButton::clicked, this, &EmployeeListWindow::deleteFixedItem);
    need_fixed_ << edit << remove;
    for (QPushButton* b : {add, edit, remove}) bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    return page;
}

EmployeeCardWindow& EmployeeListWindow::cardWindow() {
    if (!card_window_) card_window_ = new EmployeeCardWindow(this);
    return *card_window_;
}

ChildWindow& EmployeeListWindow::childWindow() {
    if (!child_window_) child_window_ = new ChildWindow(this);
    return *child_window_;
}

FixedItemDialog& EmployeeListWindow::fixedItemDialog() {
    if (!fixed_dialog_) fixed_dialog_ = new FixedItemDialog(this, FixedItemDialog::Form::OneEmployee);
    return *fixed_dialog_;
}

void EmployeeListWindow::load(const PayrollSession& session) {
    session_ = session;
    {
        const QSignalBlocker quiet(order_);
        order_->setCurrentIndex(0);
    }
    defaultFilter();
    filter();
    showHolidayOffer();
    survey_->load();
    grid_->setFocus();
}

QList<int> EmployeeListWindow::markedNumbers() const {
    QList<int> numbers;
    for (const EmployeeRow& r : rows_)
        if (r.marked) numbers << r.number;
    return numbers;
}

QList<int> EmployeeListWindow::listedNumbers() const {
    QList<int> numbers;
    for (const EmployeeRow& r : rows_) numbers << r.number;
    return numbers;
}

void EmployeeListWindow::done(int result) {
    try {
        survey_->store();
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    QDialog::done(result);
}

void EmployeeListWindow::showHolidayOffer() {
    holiday_->setVisible(holiday_recomputation_offered(session_.payroll_folder, session_.year, calendar_year_));
}

HolidayRecomputationWindow& EmployeeListWindow::holidayWindow() {
    if (!holiday_window_) holiday_window_ = new HolidayRecomputationWindow(this);
    return *holiday_window_;
}

void EmployeeListWindow::recomputeHolidays() {
    if (holidayWindow().open(session_) != QDialog::Accepted) return;
    showHolidayOffer();
    const qint64 id = current() ? current()->id : 0;
    filter();
    if (id != 0)
        for (int r = 0; r < rows_.size(); ++r)
            if (rows_[r].id == id) setCurrentRow(r);
    grid_->setFocus();
}

void EmployeeListWindow::defaultFilter() {
    for (QCheckBox* c : {children_box_, settlement_, active_, no_calendar_, submissions_, discount_, dpp_, dpc_, marked_, relief_})
        c->setChecked(false);
    relief_month_->setValue(std::clamp(session_.selected_month, 1, 12));
    for (QLineEdit* e : {number_, name_, keys_}) e->clear();
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker quiet(aspects_[i]);
        aspects_[i]->clear();
        aspects_[i]->addItem(QStringLiteral("vyber volitelné"), 0);
        for (int a = 0; a < 10; ++a) {
            const QString caption = session_.settings.optional_aspect_names[a].trimmed();
            if (!is_unnamed_caption(caption))
                aspects_[i]->addItem(QStringLiteral("%1 %2").arg(a + 1, 2, 10, QLatin1Char('0')).arg(caption), a + 1);
        }
        aspects_[i]->setVisible(aspects_[i]->count() > 1);
        aspects_[i]->setCurrentIndex(0);
        aspect_values_[i]->clear();
        aspect_values_[i]->setVisible(false);
    }
}

EmployeeFilter EmployeeListWindow::enteredFilter() const {
    EmployeeFilter f;
    f.marked = marked_->isChecked();
    f.keys = keys_->text();
    f.relief_month = relief_->isChecked() ? relief_month_->value() : 0;
    f.has_children = children_box_->isChecked();
    f.has_submissions = submissions_->isChecked();
    f.annual_settlement = settlement_->isChecked();
    f.active = active_->isChecked();
    f.employer_discount = discount_->isChecked();
    f.no_calendar = no_calendar_->isChecked();
    f.number = number_->text();
    for (int i = 0; i < 2; ++i) {
        f.aspects[i] = aspects_[i]->currentData().toInt();
        f.aspect_values[i] = aspect_values_[i]->text();
    }
    f.name = name_->text();
    f.dpc = dpc_->isChecked();
    f.dpp = dpp_->isChecked();
    f.order = static_cast<EmployeeFilter::Order>(order_->currentIndex());
    return f;
}

void EmployeeListWindow::filter() {
    try {
        store::Database payroll(resolve_path(session_.payroll_folder));
        rows_ = filtered_employees(payroll, enteredFilter());
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
        return;
    }
    showRows(rows_.isEmpty() ? 0 : rows_.first().id);
}

void EmployeeListWindow::showRows(qint64 current_id) {
    const QSignalBlocker quiet(grid_);
    grid_->setRowCount(static_cast<int>(rows_.size()));
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const EmployeeRow& e = rows_[r];
        const QStringList cells{e.marked ? QStringLiteral("✓") : QString(), QString::number(e.number), e.surname,
                                e.first_name, e.keys, date_text(e.born)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (e.ended) item->setForeground(Qt::red);
            if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
        if (e.id == current_id) current = r;
    }
    if (current >= 0) grid_->setCurrentCell(current, 1);
    currentChanged();
}

const EmployeeRow* EmployeeListWindow::current() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

void EmployeeListWindow::setCurrentRow(int row) { grid_->setCurrentCell(row, 1); }

void EmployeeListWindow::currentChanged() {
    for (QWidget* w : need_rows_) w->setEnabled(current() != nullptr);
    showLowerPages();
    showInfo();
    survey_->currentChanged();
    submissions_page_->currentChanged();
}

void EmployeeListWindow::showLowerPages() {
    showChildren();
    showFixedItems();
}

void EmployeeListWindow::showChildren() {
    children_.clear();
    int sum = 0;
    if (const EmployeeRow* e = current()) {
        store::Database payroll(resolve_path(session_.payroll_folder));
        children_ = children_of(payroll, e->number);
        sum = children_advantage(payroll, e->number);
    }
    children_grid_->setRowCount(static_cast<int>(children_.size()));
    for (int r = 0; r < children_.size(); ++r) {
        const Child& c = children_[r];
        const QStringList cells{c.surname, c.first_name, date_text(c.birth_date), QString::number(c.order),
                                QString::number(c.advantage), c.residence, c.birth_number};
        for (int col = 0; col < cells.size(); ++col) children_grid_->setItem(r, col, new QTableWidgetItem(cells[col]));
    }
    if (!children_.isEmpty()) children_grid_->setCurrentCell(0, 0);
    children_sum_->setText(QStringLiteral("Slevy na děti: %1 Kč").arg(sum));
}

void EmployeeListWindow::showFixedItems(qint64 current_id) {
    fixed_.clear();
    if (const EmployeeRow* e = current()) {
        store::Database payroll(resolve_path(session_.payroll_folder));
        fixed_ = fixed_items_of(payroll, e->number);
    }
    QList<QStringList> rows;
    int current_row = fixed_.isEmpty() ? -1 : 0;
    for (int r = 0; r < fixed_.size(); ++r) {
        const FixedItem& f = fixed_[r];
        rows << QStringList{QString::number(f.column), session_.lookups.columnName(f.column),
                            format_grouped(f.amount.toDouble()), f.bank.account, f.bank.bank_code,
                            f.bank.variable_symbol, f.bank.constant_symbol, f.bank.specific_symbol};
        if (f.id == current_id) current_row = r;
    }
    set_grid_rows(fixed_grid_, rows, {0, 2});
    if (current_row >= 0) fixed_grid_->setCurrentCell(current_row, 0);
    for (QWidget* w : need_fixed_) w->setEnabled(!fixed_.isEmpty());
}

void EmployeeListWindow::showInfo() {
    const EmployeeRow* e = current();
    if (!e) {
        for (QPlainTextEdit* page : info_pages_) page->clear();
        return;
    }
    store::Database payroll(resolve_path(session_.payroll_folder));
    const CardValues card = read_card(payroll, e->id);
    const auto pages = card_info(card, session_, children_advantage(payroll, e->number),
                                 [&payroll](int n) { return insurer_name(payroll, n); });
    for (int i = 0; i < 6; ++i) {
        QStringList lines;
        for (const auto& [caption, value] : pages[i]) lines << caption + QStringLiteral(": ") + value;
        info_pages_[i]->setPlainText(lines.join(QLatin1Char('\n')));
    }
}

QString EmployeeListWindow::infoText(int page) const { return info_pages_[page]->toPlainText(); }

void EmployeeListWindow::addEmployee() {
    CardValues card = new_card_values(session_.statutory);
    card.insert(QStringLiteral("narozen"), QDate::currentDate());
    card.insert(QStringLiteral("pomer_od"), QDate::currentDate());
    EmployeeCardWindow& window = cardWindow();
    window.open(session_, card);
    const qint64 before = current() ? current()->id : 0;
    const bool saved = window.exec() == QDialog::Accepted;
    filter();
    showRows(saved ? window.storedId() : before);
    grid_->setFocus();
}

void EmployeeListWindow::editEmployee() {
    const EmployeeRow* e = current();
    if (!e) return;
    const qint64 id = e->id;
    store::Database payroll(resolve_path(session_.payroll_folder));
    EmployeeCardWindow& window = cardWindow();
    window.open(session_, read_card(payroll, id));
    window.exec();
    filter();
    showRows(id);
    grid_->setFocus();
}

void EmployeeListWindow::deleteEmployee() {
    const EmployeeRow* e = current();
    if (!e || !ask_yes_no(QStringLiteral("Opravdu chcete vypustit označeného pracovníka?"), QStringLiteral("Smazání záznamu")))
        return;
    const EmployeeRow employee = *e;
    store::Database payroll(resolve_path(session_.payroll_folder));
    const QStringList refusals = deletion_refusals(payroll, employee.number);
    if (!refusals.isEmpty()) {
        payroll_messages().inform(QStringLiteral("Pracovníka číslo %1 nelze vypustit, protože:\n").arg(employee.number) +
                                  refusals.join(QLatin1Char('\n')));
        return;
    }
    const QStringList warnings = deletion_warnings(payroll, employee.number);
    if (!warnings.isEmpty())
        payroll_messages().inform(QStringLiteral("POZOR:  \n") + warnings.join(QLatin1Char('\n')) +
                                  QStringLiteral("\n\nTyto hodnoty budou nyní vymazané."));
    delete_employee(payroll, employee.id, employee.number);
    const int row = grid_->currentRow();
    filter();
    if (!rows_.isEmpty()) setCurrentRow(std::min(row, static_cast<int>(rows_.size()) - 1));
    grid_->setFocus();
}

void EmployeeListWindow::toggleMark() {
    const EmployeeRow* e = current();
    if (!e) {
        payroll_messages().inform(QStringLiteral("Není co označovat. Vypněte filtr označených záznamů."));
        return;
    }
    const qint64 id = e->id;
    store::Database payroll(resolve_path(session_.payroll_folder));
    toggle_mark(payroll, id);
    store::Database again(resolve_path(session_.payroll_folder));
    rows_ = filtered_employees(again, enteredFilter());
    showRows(id);
}

void EmployeeListWindow::addChild() {
    const EmployeeRow* e = current();
    if (!e) return;
    Child child;
    try {
        child = new_child(e->number, std::clamp(session_.selected_month, 1, 12), session_.year);
    } catch (const std::exception& error) {
        // The clerk can still type the advantage the law sets.
        payroll_messages().inform(QString::fromUtf8(error.what()));
        child = Child{};
        child.employee = e->number;
    }
    if (!childWindow().edit(child)) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    save_child(payroll, child);
    showChildren();
    showInfo();
}

void EmployeeListWindow::editChild() {
    const int row = children_grid_->currentRow();
    if (row < 0 || row >= children_.size()) return;
    Child child = children_[row];
    if (!childWindow().edit(child)) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    save_child(payroll, child);
    showChildren();
    showInfo();
}

void EmployeeListWindow::deleteChild() {
    const int row = children_grid_->currentRow();
    if (row < 0 || row >= children_.size() ||
        !ask_yes_no(QStringLiteral("Smazat záznam?"), QStringLiteral("Smazání záznamu dítěte")))
        return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    delete_child(payroll, children_[row].id);
    showChildren();
    showInfo();
    children_grid_->setFocus();
}

void EmployeeListWindow::addFixedItem() {
    const EmployeeRow* e = current();
    if (!e) return;
    if (const QString refusal = fixed_items_unavailable(session_.settings); !refusal.isEmpty()) {
        payroll_messages().inform(refusal);
        return;
    }
    FixedItem item;
    item.employee = e->number;
    editFixed(item);
}

void EmployeeListWindow::editFixedItem() {
    const int row = fixed_grid_->currentRow();
    if (row < 0 || row >= fixed_.size()) return;
    if (const QString refusal = fixed_items_uneditable(session_.settings); !refusal.isEmpty()) {
        payroll_messages().inform(refusal);
        return;
    }
    editFixed(fixed_[row]);
}

void EmployeeListWindow::editFixed(FixedItem item) {
    const EmployeeRow* e = current();
    if (!e) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    const FixedItemDialog::Context context{&payroll, &session_.settings, &session_.lookups, session_.firm_label, {},
                                           e->surname.trimmed() + QLatin1Char(' ') + e->first_name.trimmed()};
    if (fixedItemDialog().edit(context, item)) {
        try {
            save_fixed_item(payroll, item, session_.settings);
        } catch (const std::exception& error) {
            payroll_messages().error(QString::fromUtf8(error.what()));
        }
    }
    showFixedItems(item.id);
    fixed_grid_->setFocus();
}

void EmployeeListWindow::deleteFixedItem() {
    const int row = fixed_grid_->currentRow();
    if (row < 0 || row >= fixed_.size() || !ask_yes_no(QStringLiteral("Smazat fixní položku?"), QStringLiteral("Smazat záznam")))
        return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    delete_fixed_item(payroll, fixed_[row].id);
    showFixedItems();
    if (!fixed_.isEmpty()) fixed_grid_->setCurrentCell(std::min(row, static_cast<int>(fixed_.size()) - 1), 0);
    fixed_grid_->setFocus();
}

void EmployeeListWindow::showFreeNumbers() {
    store::Database payroll(resolve_path(session_.payroll_folder));
    const FreeNumbers free = free_numbers(card_numbers(payroll));
    payroll_messages().inform(free.lines.join(QLatin1Char('\n')) +
                              QStringLiteral("\n\nCelkem %1 volných čísel.").arg(free.count));
}

bool EmployeeListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == grid_) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (lower_->currentWidget() == survey_) survey_->editEmployeeTemplate();
            else editEmployee();
            return true;
        case Qt::Key_Insert: addEmployee(); return true;
        case Qt::Key_Delete: deleteEmployee(); return true;
        case Qt::Key_Space: toggleMark(); return true;
        default: break;
        }
    }
    if (watched == children_grid_) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: editChild(); return true;
        case Qt::Key_Insert: addChild(); return true;
        case Qt::Key_Delete: deleteChild(); return true;
        default: break;
        }
    }
    if (watched == fixed_grid_) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: editFixedItem(); return true;
        case Qt::Key_Insert: addFixedItem(); return true;
        case Qt::Key_Delete: deleteFixedItem(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

OutputGroupWindow& EmployeeListWindow::documentsWindow() {
    if (!documents_) {
        const EmployeeDocumentSource source{[this]() -> const PayrollSession& { return session_; },
                                            [this] { return current() ? current()->number : 0; },
                                            [this] { return listedNumbers(); },
                                            [this]() -> std::optional<FixedItem> {
                                                const int row = fixed_grid_->currentRow();
                                                if (row >= 0 && row < fixed_.size()) return fixed_[row];
                                                return std::nullopt;
                                            },
                                            [this]() -> QTableView* { return grid_; }};
        register_output_window(new IncomeCertificateWindow(source, this));
        register_output_window(new WithholdingCertificateWindow(source, this));
        register_output_window(new TaxpayerDeclarationWindow(source, this));
        register_output_window(new SettlementRequestWindow(source, this));
        register_output_window(new SicknessCompensationPrintWindow(source, this));
        register_output_window(new HolidayDrawingWindow(source, this));
        register_output_window(new NameListWindow(source, this));
        register_output_window(new SignatureListWindow(source, this));
        register_output_window(new EmployeeCardPrintWindow(source, this));
        register_output_window(new WorkAgreementWindow(source, this));
        register_output_window(new EmploymentConfirmationWindow(source, this));
        register_output_window(new EmployeeExportWindow(source, this));
        register_output_window(new WageSheetSummaryWindow(source, this));
        documents_ = new OutputGroupWindow(this);
    }
    return *documents_;
}

void EmployeeListWindow::showDocuments() {
    documentsWindow().skupiny(QStringLiteral("pracovnici_tisky"), QStringLiteral("Tiskové výstupy"));
}

} // namespace morvel::payroll
