#include "payroll/windows/gross/gross_wage_browse_window.h"

#include "payroll/core/gross/standing_values.h"
#include "payroll/windows/employee_picker_window.h"
#include "payroll/windows/gross/gross_wage_correction_dialog.h"
#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/key_filters.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QLineEdit* digits(QWidget* parent, const QString& name, int length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(length);
    attach_integer_filter(e, minus_never, length);
    return e;
}

QString number(const std::optional<double>& v) {
    return v ? format_number_auto(*v) : QString();
}
QString integer(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}

QStringList cells_of(const GrossWageRow& r) {
    QStringList cells{QString::number(r.employee),
                      r.surname,
                      r.first_name,
                      QString::number(r.module),
                      QString::number(r.column),
                      r.column_name,
                      number(r.amount),
                      number(r.days_worked),
                      number(r.days_not_worked),
                      number(r.hours_worked),
                      number(r.hours_not_worked),
                      number(r.hours_secondary),
                      r.date,
                      integer(r.cost_centre),
                      integer(r.output),
                      integer(r.machine),
                      r.text};
    for (const auto& v : r.values)
        cells << number(v);
    return cells;
}

} // namespace

GrossWageBrowseWindow::GrossWageBrowseWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm18"));
    setWindowTitle(window_caption(QStringLiteral("Prohlížení hrubých mezd")));
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    employeeFilter_ = digits(this, QStringLiteral("edCislo"), 6);
    columnFilter_ = digits(this, QStringLiteral("edSloupec"), 2);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems(gross_wage_order_names());
    auto* filterButton = push(this, "btFiltrovat", QStringLiteral("Filtrovat"));
    auto* all = push(this, "btVse", QStringLiteral("Vše"));
    for (auto [text, field] : {std::pair{QStringLiteral("Číslo"), static_cast<QWidget*>(employeeFilter_)},
                               {QStringLiteral("Sloupec"), columnFilter_},
                               {QStringLiteral("Třídění"), order_}}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        filters->addWidget(label);
        filters->addWidget(field);
    }
    filters->addWidget(filterButton);
    filters->addWidget(all);
    filters->addStretch();
    layout->addLayout(filters);

    grid_ = list_grid(
        this, "DBGrid1",
        {QStringLiteral("# prac."),    QStringLiteral("Příjmení"),     QStringLiteral("Jméno"),
         QStringLiteral("Modul"),      QStringLiteral("Sloupec"),      QStringLiteral("Sloupec slovy"),
         QStringLiteral("Kč"),         QStringLiteral("Dny odpr."),    QStringLiteral("Dny neodpr."),
         QStringLiteral("Hod. odpr."), QStringLiteral("Hod. neodpr."), QStringLiteral("Hod. vedl."),
         QStringLiteral("Datum"),      QStringLiteral("Středisko"),    QStringLiteral("Výkon"),
         QStringLiteral("Stroj"),      QStringLiteral("Text"),         QStringLiteral("1."),
         QStringLiteral("2."),         QStringLiteral("3."),           QStringLiteral("4.")});
    layout->addWidget(grid_, 1);

    auto* actions = new QHBoxLayout;
    auto* editButton = push(this, "btUpravit", QStringLiteral("Upravit"));
    auto* removeButton = push(this, "btSmazat", QStringLiteral("Smazat"));
    auto* amounts = push(this, "btHromadnaOprava", QStringLiteral("Hromadná oprava"));
    copyFrom_ = digits(this, QStringLiteral("edOd"), 6);
    copyTo_ = digits(this, QStringLiteral("edDo"), 6);
    copyWithout_ = push(this, "btKopirujBezKc", QStringLiteral("Kopíruj bez Kč"));
    auto* copyWith = push(this, "btKopirujVcetneKc", QStringLiteral("Kopíruj včetně Kč"));
    auto* cancel = push(this, "btStorno", QStringLiteral("Storno"));
    rowButtons_ = {editButton, removeButton, amounts, copyWithout_, copyWith};
    actions->addWidget(editButton);
    actions->addWidget(removeButton);
    actions->addWidget(amounts);
    auto* fromLabel = new QLabel(QStringLiteral("Kopírování záznamu ostatním pracovníkům od čísla"), this);
    fromLabel->setBuddy(copyFrom_);
    auto* toLabel = new QLabel(QStringLiteral("po číslo"), this);
    toLabel->setBuddy(copyTo_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{fromLabel, copyFrom_, toLabel, copyTo_, copyWithout_, copyWith})
        actions->addWidget(w);
    actions->addStretch();
    actions->addWidget(cancel);
    layout->addLayout(actions);

    connect(filterButton, &QPushButton::clicked, this, &GrossWageBrowseWindow::filter);
    connect(order_, &QComboBox::activated, this, &GrossWageBrowseWindow::filter);
    connect(all, &QPushButton::clicked, this, [this] {
        employeeFilter_->clear();
        columnFilter_->clear();
        filter();
    });
    connect(editButton, &QPushButton::clicked, this, &GrossWageBrowseWindow::edit);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &GrossWageBrowseWindow::edit);
    connect(removeButton, &QPushButton::clicked, this, &GrossWageBrowseWindow::remove);
    connect(amounts, &QPushButton::clicked, this, &GrossWageBrowseWindow::correctAmounts);
    connect(copyWithout_, &QPushButton::clicked, this, [this] { copy(false); });
    connect(copyWith, &QPushButton::clicked, this, [this] { copy(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(1240, 700);
}

GrossWageBrowseWindow::~GrossWageBrowseWindow() = default;

GrossWageCorrectionDialog& GrossWageBrowseWindow::correction() {
    if (!correction_) {
        correction_ = new GrossWageCorrectionDialog(this);
        correction_->showEmployees = [this] {
            if (!picker_) picker_ = new EmployeePickerWindow(this);
            picker_->showCards(session_);
        };
    }
    return *correction_;
}

int GrossWageBrowseWindow::open(const PayrollSession& session, int employee, int column,
                                GrossWageChanges& changes) {
    session_ = session;
    db_ = std::make_unique<store::Database>(resolve_path(session_.payroll_folder));
    changes_ = &changes;
    employee_ = employee;
    column_ = column;
    employeeFilter_->clear();
    columnFilter_->clear();
    order_->setCurrentIndex(0);
    setWindowTitle(window_caption(
        QStringLiteral("Prohlížení hrubých mezd %1/%2").arg(session_.processed_month).arg(session_.year),
        session_.firm_label));
    reload(0, true);
    grid_->setFocus();
    return exec();
}

bool GrossWageBrowseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GrossWageBrowseWindow::filter() {
    reload(currentId());
    grid_->setFocus();
}

void GrossWageBrowseWindow::reload(qint64 keep, bool last) {
    rows_ = browse_gross_wages(*db_, session_.processed_month, employeeFilter_->text(), columnFilter_->text(),
                               order_->currentIndex());
    const qsizetype stored = rows_.size();
    // What the cards add by themselves, shown after the stored rows and never edited here.
    rows_ << standing_value_lines(*db_, session_.settings, session_.processed_month, employeeFilter_->text(),
                                  columnFilter_->text());
    QList<QStringList> cells;
    int at = 0;
    for (int i = 0; i < rows_.size(); ++i) {
        cells << cells_of(rows_[i]);
        if (i < stored && rows_[i].id == keep) at = i;
    }
    set_grid_rows(grid_, cells, {0, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20});
    for (qsizetype i = stored; i < rows_.size(); ++i)
        for (int c = 0; c < grid_->columnCount(); ++c) grid_->item(int(i), c)->setForeground(Qt::darkGray);
    for (int i = 0; i < stored; ++i) {
        if (rows_[i].employee != employee_) continue;
        const QColor colour = rows_[i].column == column_ ? Qt::red : Qt::blue;
        for (int c = 0; c < grid_->columnCount(); ++c)
            grid_->item(i, c)->setForeground(colour);
    }
    if (!rows_.isEmpty()) grid_->setCurrentCell(last && stored > 0 ? int(stored) - 1 : at, 0);
    updateButtons();
}

qint64 GrossWageBrowseWindow::currentId() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < rows_.size() ? rows_[row].id : 0;
}

void GrossWageBrowseWindow::updateButtons() {
    for (QPushButton* b : rowButtons_)
        b->setEnabled(currentId() != 0);
}

void GrossWageBrowseWindow::edit() {
    const qint64 id = currentId();
    if (id == 0) return;
    const GrossWageRow row = read_gross_wage_row(*db_, session_.processed_month, id);
    GrossWageCorrectionDialog& dialog = correction();
    if (!dialog.show_row(row, row_column(*db_, row.module, row.column))) return;
    while (dialog.exec() == QDialog::Accepted) {
        const auto corrected = dialog.corrected(session_.year, session_.lookups);
        if (!corrected) continue;
        update_gross_wage_row(*db_, *corrected);
        changes_->mark();
        break;
    }
    employeeFilter_->clear();
    columnFilter_->clear();
    reload(id);
    grid_->setFocus();
}

void GrossWageBrowseWindow::remove() {
    const qint64 id = currentId();
    if (id == 0 || !ask_yes_no(QStringLiteral("Opravdu chcete vypustit označenou větu?"), windowTitle()))
        return;
    delete_gross_wage_row(*db_, session_.processed_month, id);
    changes_->mark();
    reload(0);
    grid_->setFocus();
}

void GrossWageBrowseWindow::copy(bool with_amounts) {
    const qint64 id = currentId();
    if (id == 0 || !ask_yes_no(copy_question, windowTitle())) return;
    copyWithout_->setEnabled(false);
    const int count = copy_gross_wage_row(*db_, session_.processed_month, id, copyFrom_->text(),
                                          copyTo_->text(), with_amounts);
    employeeFilter_->clear();
    columnFilter_->clear();
    reload(0, true);
    inform_user(copy_done_message(count));
    grid_->setFocus();
    copyWithout_->setEnabled(true);
    if (count > 0) changes_->mark();
}

void GrossWageBrowseWindow::correctAmounts() {
    if (!amounts_) amounts_ = new AmountCorrectionWindow(this);
    amounts_->open(*db_, session_.processed_month);
    changes_->mark();
    employeeFilter_->clear();
    columnFilter_->clear();
    reload(currentId());
    grid_->setFocus();
}

} // namespace morvel::payroll
