#include "payroll/windows/gross/gross_wage_correction_dialog.h"

#include "payroll/core/gross/column_formulas.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/field_caption.h"
#include "shared/widgets/kv_edit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// A group of labelled fields, one a row.
QGroupBox* group(QWidget* parent, const QString& title, const QList<QPair<QString, QWidget*>>& fields) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    for (int r = 0; r < fields.size(); ++r) {
        auto* label = new QLabel(fields[r].first, box);
        label->setBuddy(fields[r].second);
        grid->addWidget(label, r, 0);
        grid->addWidget(fields[r].second, r, 1);
    }
    return box;
}

QString number_text(const std::optional<double>& v) {
    return v ? proposal_text(*v) : QString();
}
QString integer_text(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}
std::optional<double> number_of(const TkvEdit* e) {
    return typed_number(e->text());
}
std::optional<int> integer_of(const TkvEdit* e) {
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

BenefitDaysDialog::BenefitDaysDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm90"));
    setWindowTitle(window_caption(QStringLiteral("Ruční oprava sociálních dávek")));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Dny"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kč za den"), this), 0, 2);
    const char* const rows[4] = {"1. až 3. den", "4. až 30. den", "31. až 60. den", "61. a další dny"};
    for (int r = 0; r < 4; ++r) {
        days_[r] = optional_integer_edit(this, QStringLiteral("edDny%1").arg(r + 1), 3);
        rates_[r] = optional_integer_edit(this, QStringLiteral("edKc%1").arg(r + 1), 6);
        days_[r]->setAccessibleName(QStringLiteral("Dny, %1").arg(QString::fromUtf8(rows[r])));
        rates_[r]->setAccessibleName(QStringLiteral("Kč za den, %1").arg(QString::fromUtf8(rows[r])));
        show_as_amount(rates_[r], 0);
        auto* label = new QLabel(QString::fromUtf8(rows[r]), this);
        label->setBuddy(days_[r]);
        grid->addWidget(label, r + 1, 0);
        grid->addWidget(days_[r], r + 1, 1);
        grid->addWidget(rates_[r], r + 1, 2);
    }
    layout->addLayout(grid);
    layout->addLayout(save_cancel(this));
    findChild<QPushButton*>(QStringLiteral("btUlozit"))->setDefault(true);
}

void BenefitDaysDialog::show_days(const BenefitDays& b) {
    for (int r = 0; r < 4; ++r) {
        days_[r]->setText(QString::number(b.days[r]));
        rates_[r]->setText(QString::number(b.rates[r]));
    }
    days_[0]->setFocus();
}

BenefitDays BenefitDaysDialog::days() const {
    BenefitDays b;
    for (int r = 0; r < 4; ++r) {
        b.days[r] = days_[r]->text().trimmed().toInt();
        b.rates[r] = rates_[r]->text().trimmed().toInt();
    }
    return b;
}

void BenefitDaysDialog::accept() {
    for (int r = 0; r < 4; ++r)
        for (TkvEdit* field : {days_[r], rates_[r]})
            if (field->text().trimmed().isEmpty()) {
                inform_user(message_naming_field(field, QStringLiteral("Není zadaná hodnota.")));
                field->setFocus();
                return;
            }
    QDialog::accept();
}

GrossWageCorrectionDialog::GrossWageCorrectionDialog(QWidget* parent)
    : QDialog(parent), benefitDialog_(new BenefitDaysDialog(this)) {
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(window_caption(QStringLiteral("Oprava údajů hrubých mezd")));
    daysWorked_ = typed_edit(this, QStringLiteral("edDnyOd"), EditType::etFloat, 5);
    daysNot_ = typed_edit(this, QStringLiteral("edDnyNeod"), EditType::etFloat, 5);
    hoursWorked_ = typed_edit(this, QStringLiteral("edHodOd"), EditType::etFloat, 5);
    hoursNot_ = typed_edit(this, QStringLiteral("edHodNeod"), EditType::etFloat, 5);
    hoursSecondary_ = typed_edit(this, QStringLiteral("edHodVedl"), EditType::etFloat, 5);
    centre_ = optional_integer_edit(this, QStringLiteral("edStredisko"), 2);
    output_ = optional_integer_edit(this, QStringLiteral("edVykon"), 3);
    machine_ = optional_integer_edit(this, QStringLiteral("edStroj"), 6);
    amount_ = typed_edit(this, QStringLiteral("edKcCel"), EditType::etFloat, 11, true);
    text_ = typed_edit(this, QStringLiteral("edText"), EditType::etString, 60);
    date_ = optional_integer_edit(this, QStringLiteral("edDatum"), 4);
    employee_ = optional_integer_edit(this, QStringLiteral("edCisloPracovnika"), 6);
    // A figure shown empty is none and is stored so; a typed one is still checked on leaving.
    for (TkvEdit* figure : {daysWorked_, daysNot_, hoursWorked_, hoursNot_, hoursSecondary_, amount_})
        figure->setMayStayEmpty(true);
    auto* list = push(this, "btSeznam", QStringLiteral("Seznam"));
    benefit_ = push(this, "btUpravitDavky", QStringLiteral("Upravit"));
    auto* employeeRow = new QWidget(this);
    auto* employeeLayout = new QHBoxLayout(employeeRow);
    employeeLayout->setContentsMargins(0, 0, 0, 0);
    employeeLayout->addWidget(employee_);
    employeeLayout->addWidget(list);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(
        group(this, QStringLiteral("Dny"),
              {{QStringLiteral("Odpracované"), daysWorked_}, {QStringLiteral("Neodpracované"), daysNot_}}));
    top->addWidget(group(this, QStringLiteral("Hodiny"),
                         {{QStringLiteral("Odpracované"), hoursWorked_},
                          {QStringLiteral("Neodpracované"), hoursNot_},
                          {QStringLiteral("Vedlejší prac. poměr"), hoursSecondary_}}));
    top->addWidget(group(this, QStringLiteral("Mechanizace"),
                         {{QStringLiteral("Středisko"), centre_},
                          {QStringLiteral("Výkon"), output_},
                          {QStringLiteral("Stroj"), machine_}}));
    layout->addLayout(top);
    layout->addWidget(group(this, QStringLiteral("Další údaje"),
                            {{QStringLiteral("Kč do výplaty"), amount_},
                             {QStringLiteral("Text"), text_},
                             {QStringLiteral("Datum DDMM"), date_},
                             {QStringLiteral("Číslo pracovníka"), employeeRow},
                             {QStringLiteral("Sociální dávky"), benefit_}}));
    layout->addLayout(save_cancel(this));
    connect(list, &QPushButton::clicked, this, [this] {
        if (showEmployees) showEmployees();
    });
    connect(benefit_, &QPushButton::clicked, this, [this] {
        benefitDialog_->show_days(read_benefit_days(text_->text()));
        if (benefitDialog_->exec() == QDialog::Accepted)
            text_->setText(with_benefit_days(text_->text(), benefitDialog_->days()));
    });
}

bool GrossWageCorrectionDialog::show_row(const GrossWageRow& row,
                                         const std::optional<ColumnParameters>& column) {
    row_ = row;
    if (!column) {
        inform_user(row_column_missing);
        return false;
    }
    daysWorked_->setText(number_text(row.days_worked));
    daysNot_->setText(number_text(row.days_not_worked));
    hoursWorked_->setText(number_text(row.hours_worked));
    hoursNot_->setText(number_text(row.hours_not_worked));
    hoursSecondary_->setText(number_text(row.hours_secondary));
    centre_->setText(integer_text(row.cost_centre));
    output_->setText(integer_text(row.output));
    machine_->setText(integer_text(row.machine));
    amount_->setText(row.amount ? format_two_decimals(*row.amount) : QString());
    text_->setText(row.text);
    date_->setText(typed_date(row.date));
    employee_->setText(QString::number(row.employee));
    centre_->setEnabled(column->centre);
    output_->setEnabled(column->output);
    const bool benefit = row.module == 4;
    text_->setReadOnly(benefit);
    benefit_->setEnabled(benefit);
    daysWorked_->setFocus();
    return true;
}

std::optional<GrossWageRow> GrossWageCorrectionDialog::corrected(int year, const PayrollLookups& lookups) {
    const GrossWageCorrection c{employee_->text(), date_->text(),        centre_->text(),
                                output_->text(),   centre_->isEnabled(), output_->isEnabled()};
    if (const auto fault = correction_fault(c, year, lookups)) {
        inform_user(fault->message);
        TkvEdit* fields[] = {employee_, date_, centre_, output_};
        fields[static_cast<int>(fault->field)]->setFocus();
        return std::nullopt;
    }
    GrossWageRow r = row_;
    r.days_worked = number_of(daysWorked_);
    r.days_not_worked = number_of(daysNot_);
    r.hours_worked = number_of(hoursWorked_);
    r.hours_not_worked = number_of(hoursNot_);
    r.hours_secondary = number_of(hoursSecondary_);
    r.cost_centre = integer_of(centre_);
    r.output = integer_of(output_);
    r.machine = integer_of(machine_);
    r.amount = number_of(amount_);
    r.text = text_->text();
    r.date = stored_date(date_->text());
    r.employee = employee_->text().trimmed().toInt();
    return r;
}

AmountCorrectionWindow::AmountCorrectionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm110"));
    setWindowTitle(window_caption(QStringLiteral("Oprava částky u hrubých mezd")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sloupec částky je možné přímo opravovat"), this));
    grid_ = list_grid(this, "DBGrid1",
                      {QStringLiteral("Pocitadlo"), QStringLiteral("Cislo_pracovnika"),
                       QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"), QStringLiteral("Sloupec"),
                       QStringLiteral("Sloupec_slovy"), QStringLiteral("Kc_cel")});
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    layout->addWidget(grid_, 1);
    auto* bar = new QHBoxLayout;
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    bar->addStretch();
    bar->addWidget(back);
    layout->addLayout(bar);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (previous >= 0 && previous != row) storeRow(previous);
    });
    connect(this, &QDialog::finished, this, [this] {
        if (grid_->currentRow() >= 0) storeRow(grid_->currentRow());
    });
    resize(900, 600);
}

int AmountCorrectionWindow::open(store::Database& payroll, int month) {
    db_ = &payroll;
    month_ = month;
    rows_ = read_gross_wage_rows(payroll, month);
    QList<QStringList> cells;
    for (const GrossWageRow& r : rows_)
        cells << QStringList{QString::number(r.id), QString::number(r.employee), r.surname,
                             r.first_name,          QString::number(r.column),   r.column_name,
                             number_text(r.amount)};
    set_grid_rows(grid_, cells, {0, 1, 4, 6});
    for (int r = 0; r < grid_->rowCount(); ++r)
        grid_->item(r, 0)->setFlags(grid_->item(r, 0)->flags() & ~Qt::ItemIsEditable);
    if (!rows_.isEmpty()) grid_->setCurrentCell(0, 6);
    grid_->setFocus();
    return exec();
}

void AmountCorrectionWindow::storeRow(int row) {
    if (!db_ || row < 0 || row >= rows_.size()) return;
    GrossWageRow r = rows_[row];
    auto cell = [this, row](int c) { return grid_->item(row, c) ? grid_->item(row, c)->text() : QString(); };
    r.employee = cell(1).trimmed().toInt();
    r.surname = cell(2);
    r.first_name = cell(3);
    r.column = cell(4).trimmed().toInt();
    r.column_name = cell(5);
    r.amount = typed_number(cell(6));
    if (r.employee == rows_[row].employee && r.surname == rows_[row].surname &&
        r.first_name == rows_[row].first_name && r.column == rows_[row].column &&
        r.column_name == rows_[row].column_name && r.amount == rows_[row].amount)
        return;
    try {
        update_gross_wage_row(*db_, r);
        rows_[row] = r;
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
    }
}

} // namespace morvel::payroll
