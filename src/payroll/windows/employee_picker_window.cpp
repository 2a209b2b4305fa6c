#include "payroll/windows/employee_picker_window.h"

#include "payroll/core/payroll_session.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/help_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::payroll {

void EmployeeListModel::setRows(QList<EmployeeListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int EmployeeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.size(); }
int EmployeeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant EmployeeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const EmployeeListRow& r = rows_[index.row()];
    if (role == Qt::ForegroundRole && !r.employed_to.isNull()) return QColor(Qt::red);
    if (role == Qt::TextAlignmentRole && (index.column() == 0 || index.column() == 3))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case 0: return r.number;
    case 1: return r.surname;
    case 2: return r.first_name;
    default: return r.born.toText();
    }
}

QVariant EmployeeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* captions[4] = {"Číslo", "Příjmení", "Jméno", "Narozen"};
    return QString::fromUtf8(captions[section]);
}

namespace {
QLabel* detail_value(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))));
    return label;
}
} // namespace

EmployeePickerWindow::EmployeePickerWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm114"));
    setWindowTitle(window_caption(QStringLiteral("Přehled pracovníků")));
    set_help_topic(this, QStringLiteral("mz_pracovnici"));
    auto* layout = new QVBoxLayout(this);
    auto* filterPanel = new QGroupBox(this);
    auto* filterRow = new QHBoxLayout(filterPanel);
    auto* filterLabel = new QLabel(QStringLiteral("Jméno nebo příjmení"), filterPanel);
    filter_ = new QLineEdit(filterPanel);
    filter_->setObjectName(QStringLiteral("edFiltr"));
    filter_->setMaxLength(30);
    filterLabel->setBuddy(filter_);
    auto* all = new QPushButton(QStringLiteral("Vše"), filterPanel);
    all->setObjectName(QStringLiteral("btVse"));
    auto* apply = new QPushButton(QStringLiteral("Filtrovat"), filterPanel);
    apply->setObjectName(QStringLiteral("btFiltrovat"));
    for (QPushButton* b : {all, apply}) b->setAutoDefault(false);
    auto* orderLabel = new QLabel(QStringLiteral("Třídění"), filterPanel);
    order_ = new QComboBox(filterPanel);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems({QStringLiteral("Číslo"), QStringLiteral("Příjmení, Jméno"), QStringLiteral("Jméno, Příjmení"),
                      QStringLiteral("Datum narození")});
    orderLabel->setBuddy(order_);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_, 1);
    filterRow->addWidget(apply);
    filterRow->addWidget(all);
    filterRow->addSpacing(16);
    filterRow->addWidget(orderLabel);
    filterRow->addWidget(order_);
    layout->addWidget(filterPanel);

    grid_ = new QTableView(this);
    setup_list_grid(grid_);
    grid_->setModel(&model_);
    layout->addWidget(grid_, 1);

    auto* detail = new QGroupBox(this);
    auto* form = new QFormLayout(detail);
    address_ = detail_value(detail, QStringLiteral("lbAdresa"));
    original_ = detail_value(detail, QStringLiteral("lbPuvodniPrijmeni"));
    birthNumber_ = detail_value(detail, QStringLiteral("lbRodneCislo"));
    employed_ = detail_value(detail, QStringLiteral("lbZamestnan"));
    form->addRow(QStringLiteral("adresa"), address_);
    form->addRow(QStringLiteral("původní příjmení"), original_);
    form->addRow(QStringLiteral("rodné číslo"), birthNumber_);
    form->addRow(QStringLiteral("zaměstnán od"), employed_);
    layout->addWidget(detail);

    auto* back = new QAction(QStringLiteral("zpět"), this);
    back->setObjectName(QStringLiteral("acZpet"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(back, &QAction::triggered, this, &QDialog::reject);
    addAction(back);
    connect(apply, &QPushButton::clicked, this, [this] { refilter(); });
    connect(filter_, &QLineEdit::returnPressed, this, [this] { refilter(); });
    connect(all, &QPushButton::clicked, this, [this] {
        filter_->clear();
        refilter();
        grid_->setFocus();
    });
    connect(order_, &QComboBox::activated, this, [this] {
        refilter();
        grid_->setFocus();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetail(); });
    resize(760, 600);
}

void EmployeePickerWindow::showCards(const PayrollSession& session) {
    folder_ = resolve_path(session.payroll_folder);
    order_->setCurrentIndex(0);
    store::Database payroll(folder_);
    model_.setRows(employee_list(payroll, QString(), EmployeeOrder::Number));
    fit_columns_to_fields(grid_);
    if (model_.rowCount() > 0) grid_->setCurrentIndex(model_.index(0, 0));
    showDetail();
    style_form(this);
    grid_->setFocus();
    exec();
}

void EmployeePickerWindow::refilter() {
    const QModelIndex current = grid_->currentIndex();
    fill(current.isValid() ? model_.rows()[current.row()].counter : 0);
}

void EmployeePickerWindow::fill(qint64 counter) {
    store::Database payroll(folder_);
    model_.setRows(employee_list(payroll, filter_->text(), static_cast<EmployeeOrder>(order_->currentIndex())));
    int row = 0;
    for (int i = 0; i < model_.rows().size(); ++i)
        if (model_.rows()[i].counter == counter) row = i;
    if (model_.rowCount() > 0) grid_->setCurrentIndex(model_.index(row, 0));
    showDetail();
}

void EmployeePickerWindow::showDetail() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_.rows().size()) {
        for (QLabel* l : {address_, original_, birthNumber_, employed_}) l->clear();
        return;
    }
    const EmployeeListRow& r = model_.rows()[current.row()];
    address_->setText(employee_address(r));
    original_->setText(r.original_surname);
    birthNumber_->setText(r.birth_number);
    employed_->setText(r.employed_from.toText() + QStringLiteral("   do   ") + r.employed_to.toText());
}

QString EmployeePickerWindow::detailText() const {
    return QStringList{address_->text(), original_->text(), birthNumber_->text(), employed_->text()}.join(QLatin1Char('|'));
}

} // namespace morvel::payroll
