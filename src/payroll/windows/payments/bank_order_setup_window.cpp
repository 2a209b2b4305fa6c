#include "payroll/windows/payments/bank_order_setup_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payments/remittance_payees.h"
#include "payroll/core/prints/basic_accounts_print.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/payments/bank_connection_dialog.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/task_windows.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

constexpr std::array<BankPayee, 4>::size_type payee_rows = 4;
constexpr QString BankPayee::*payee_parts[] = {&BankPayee::account, &BankPayee::bank_code, &BankPayee::variable,
                                               &BankPayee::constant, &BankPayee::specific};

// Each cell takes no more than its part keeps; bank code and constant symbol only digits.
class PayeePartDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setMaxLength(payee_part_rooms[index.column()]);
            if (index.column() == 1 || index.column() == 3)
                line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), line));
        }
        return editor;
    }
};

// Enter in a list of connections edits the current row, as "Upravit" does.
class EditOnEnter : public QObject {
public:
    EditOnEnter(QObject* parent, std::function<void()> edit) : QObject(parent), edit_(std::move(edit)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                edit_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> edit_;
};

QPushButton* page_button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QTableWidget* connection_list(QWidget* parent, const char* name, const QStringList& headings) {
    auto* list = new QTableWidget(0, int(headings.size()), parent);
    list->setObjectName(QLatin1String(name));
    list->setHorizontalHeaderLabels(headings);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAlternatingRowColors(true);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

void set_row(QTableWidget* list, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) list->setItem(row, c, new QTableWidgetItem(cells[c]));
}

QStringList connection_cells(const BankDetails& b) {
    return {b.account, b.bank_code, b.variable_symbol, b.constant_symbol, b.specific_symbol};
}

QWidget* page(QTabWidget* pages, const QString& title, const QString& label_text, QWidget* body, QLayout* buttons) {
    auto* p = new QWidget(pages);
    auto* layout = new QVBoxLayout(p);
    auto* label = new QLabel(label_text, p);
    label->setBuddy(body);
    body->setParent(p);
    layout->addWidget(label);
    layout->addWidget(body, 1);
    layout->addLayout(buttons);
    pages->addTab(p, title);
    return p;
}

void open_bank_order_setup(MonthlyOutputsWindow& hub) {
    PayrollSession& s = hub.session();
    auto& window = hub.windows().get<BankOrderSetupWindow>();
    const auto stored = BankRecord::load_or_defaults(bank_record_path(s.payroll_folder)).payees;
    window.open(s, stored);
    // A window only looked at writes nothing.
    if (window.payees() == stored) return;
    try {
        SecretStore& secrets = run_secrets();
        save_remittance_payees(s.payroll_folder, s.firm, window.payees(), secrets);
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace

BankOrderSetupWindow::BankOrderSetupWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm38"));
    setWindowTitle(window_caption(QStringLiteral("Bankovní příkazy")));
    set_help_topic(this, QStringLiteral("mz_bankovni_prikazy_parametry"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_, 1);

    grid_ = new QTableWidget(int(payee_rows), 5, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("bankovní účet"), QStringLiteral("kód banky"),
                                      QStringLiteral("variabilní symbol"), QStringLiteral("konst."),
                                      QStringLiteral("specifický symbol")});
    grid_->setVerticalHeaderLabels({QStringLiteral("sociální pojištění"), QStringLiteral("daň zálohová"),
                                    QStringLiteral("daň srážková"), QStringLiteral("příspěvek odbory")});
    grid_->setItemDelegate(new PayeePartDelegate(grid_));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(grid_, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column == 0) clearRowsWithoutAccount();
    });
    auto* firstButtons = new QHBoxLayout;
    auto* firstPrint = page_button(this, "Button4", QStringLiteral("Náhled"));
    firstButtons->addStretch();
    firstButtons->addWidget(firstPrint);
    page(pages_, QStringLiteral("Soc. poj. - Daně - Odborový příspěvek"),
         QStringLiteral("&Bankovní spojení pro odvod sociálního pojištění, daně a odborových příspěvků"), grid_, firstButtons);

    insurerGrid_ = connection_list(this, "DBGrid1",
                                   {QStringLiteral("číslo zdrav.poj."), QStringLiteral("Název zdravotní pojišťovny"),
                                    QStringLiteral("bankovní účet"), QStringLiteral("kód banky"),
                                    QStringLiteral("variabilní symbol"), QStringLiteral("konst."),
                                    QStringLiteral("specifický symbol")});
    auto* secondButtons = new QHBoxLayout;
    auto* editInsurerButton = page_button(this, "Button2", QStringLiteral("Upravit"));
    auto* secondPrint = page_button(this, "Button5", QStringLiteral("Náhled"));
    secondButtons->addStretch();
    secondButtons->addWidget(editInsurerButton);
    secondButtons->addWidget(secondPrint);
    page(pages_, QStringLiteral("Zdr. pojišťovny a penzijní fondy"),
         QStringLiteral("B&ankovní spojení pro odvod zdravotního pojištění jednotlivým ústavům"), insurerGrid_,
         secondButtons);

    deductionGrid_ = connection_list(this, "DBGrid2",
                                     {QStringLiteral("sloupec"), QStringLiteral("pracovník"), QStringLiteral("slovy"),
                                      QStringLiteral("Kč"), QStringLiteral("účet"), QStringLiteral("kód banky"),
                                      QStringLiteral("variabilní"), QStringLiteral("konst."), QStringLiteral("specifický")});
    auto* thirdButtons = new QHBoxLayout;
    byColumn_ = new QRadioButton(QStringLiteral("Sloupec - Pracovník"), this);
    byColumn_->setObjectName(QStringLiteral("RadioButton1"));
    byColumn_->setChecked(true);
    auto* byEmployee = new QRadioButton(QStringLiteral("Pracovník - Sloupec"), this);
    byEmployee->setObjectName(QStringLiteral("RadioButton2"));
    auto* editDeductionButton = page_button(this, "Button3", QStringLiteral("Upravit"));
    thirdButtons->addWidget(new QLabel(QStringLiteral("Třídění:"), this));
    thirdButtons->addWidget(byColumn_);
    thirdButtons->addWidget(byEmployee);
    thirdButtons->addStretch();
    thirdButtons->addWidget(editDeductionButton);
    page(pages_, QStringLiteral("Ostatní srážky"), QStringLiteral("Ba&nkovní spojení pro odvod ostatních srážek"),
         deductionGrid_, thirdButtons);

    connect(firstPrint, &QPushButton::clicked, this, [this] { printBasicAccounts(); });
    connect(secondPrint, &QPushButton::clicked, this, [this] {
        printBasicAccounts();
        insurerGrid_->setFocus();
    });
    connect(editInsurerButton, &QPushButton::clicked, this, [this] { editInsurer(); });
    connect(editDeductionButton, &QPushButton::clicked, this, [this] { editDeduction(); });
    connect(insurerGrid_, &QTableWidget::cellDoubleClicked, this, [this] { editInsurer(); });
    connect(deductionGrid_, &QTableWidget::cellDoubleClicked, this, [this] { editDeduction(); });
    insurerGrid_->installEventFilter(new EditOnEnter(this, [this] { editInsurer(); }));
    deductionGrid_->installEventFilter(new EditOnEnter(this, [this] { editDeduction(); }));
    connect(byColumn_, &QRadioButton::toggled, this, [this] { showDeductions(); });

    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(1000, 420);
}

BankOrderSetupWindow::~BankOrderSetupWindow() = default;

int BankOrderSetupWindow::open(const PayrollSession& session, const std::array<BankPayee, 4>& payees) {
    session_ = session;
    payroll_ = std::make_unique<store::Database>(resolve_path(session.payroll_folder));
    showPayees(payees);
    showInsurers();
    showDeductions();
    pages_->setCurrentIndex(0);
    grid_->setFocus();
    const int result = exec();
    payroll_.reset();
    return result;
}

void BankOrderSetupWindow::showPayees(const std::array<BankPayee, 4>& payees) {
    const QSignalBlocker quiet(grid_);
    for (std::size_t row = 0; row < payee_rows; ++row)
        for (int column = 0; column < 5; ++column)
            grid_->setItem(int(row), column, new QTableWidgetItem(payees[row].*payee_parts[column]));
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
}

std::array<BankPayee, 4> BankOrderSetupWindow::payees() const {
    std::array<BankPayee, 4> out;
    for (std::size_t row = 0; row < payee_rows; ++row) {
        for (int column = 0; column < 5; ++column)
            if (const QTableWidgetItem* cell = grid_->item(int(row), column)) out[row].*payee_parts[column] = cell->text();
        out[row] = kept_payee(out[row]);
    }
    return out;
}

void BankOrderSetupWindow::clearRowsWithoutAccount() {
    const QSignalBlocker quiet(grid_);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QTableWidgetItem* account = grid_->item(row, 0);
        if (account && !account->text().trimmed().isEmpty()) continue;
        for (int column = 1; column < 5; ++column)
            if (QTableWidgetItem* cell = grid_->item(row, column)) cell->setText(QString());
    }
}

void BankOrderSetupWindow::showInsurers() {
    const int current = std::max(0, insurerGrid_->currentRow());
    insurers_ = payroll_ ? read_insurers(*payroll_) : QList<Insurer>{};
    insurerGrid_->setRowCount(int(insurers_.size()));
    for (int row = 0; row < insurers_.size(); ++row) {
        const Insurer& i = insurers_[row];
        set_row(insurerGrid_, row, QStringList{QString::number(i.number), i.name} + connection_cells(i.bank));
    }
    if (!insurers_.isEmpty()) insurerGrid_->setCurrentCell(std::min(current, int(insurers_.size()) - 1), 0);
}

void BankOrderSetupWindow::showDeductions() {
    const int current = std::max(0, deductionGrid_->currentRow());
    deductions_ = payroll_ ? all_fixed_items(*payroll_, byColumn_->isChecked() ? FixedItemOrder::ColumnEmployee
                                                                               : FixedItemOrder::EmployeeColumn)
                           : QList<FixedItem>{};
    // The column leads in its own order, the employee in the other.
    deductionGrid_->horizontalHeader()->moveSection(deductionGrid_->horizontalHeader()->visualIndex(byColumn_->isChecked() ? 0 : 1), 0);
    deductionGrid_->setRowCount(int(deductions_.size()));
    for (int row = 0; row < deductions_.size(); ++row) {
        const FixedItem& f = deductions_[row];
        set_row(deductionGrid_, row,
                QStringList{QString::number(f.column), QString::number(f.employee), session_.lookups.columnName(f.column),
                            f.amount} +
                    connection_cells(f.bank));
    }
    if (!deductions_.isEmpty()) deductionGrid_->setCurrentCell(std::min(current, int(deductions_.size()) - 1), 0);
}

void BankOrderSetupWindow::editInsurer() {
    const int row = insurerGrid_->currentRow();
    if (row < 0 || row >= insurers_.size() || !payroll_) return;
    if (!insurerDialog_) insurerDialog_ = new BankConnectionDialog(BankConnectionDialog::Kind::Insurer, this);
    const Insurer insurer = insurers_[row];
    if (insurerDialog_->edit(QStringLiteral("%1 - %2").arg(insurer.number).arg(insurer.name), QString(), insurer.bank,
                             [&](const BankDetails& c) { save_insurer_connection(*payroll_, insurer.id, c); }))
        showInsurers();
    insurerGrid_->setFocus();
}

void BankOrderSetupWindow::editDeduction() {
    const int row = deductionGrid_->currentRow();
    if (row < 0 || row >= deductions_.size() || !payroll_) return;
    if (!deductionDialog_) deductionDialog_ = new BankConnectionDialog(BankConnectionDialog::Kind::Deduction, this);
    const FixedItem item = deductions_[row];
    const PayrollSettingsRecord& layout = session_.settings;
    const QString heading = QStringLiteral("pracovník %1, sloupec %2 - %3")
                                .arg(item.employee)
                                .arg(item.column)
                                .arg(session_.lookups.columnName(item.column));
    const QString note = QStringLiteral("( týká se pouze sloupců %1 až %2 )")
                             .arg(layout.module_first_column(10))
                             .arg(layout.module_last_column(10));
    if (deductionDialog_->edit(heading, note, item.bank,
                               [&](const BankDetails& c) { save_fixed_item_connection(*payroll_, item.id, c); }))
        showDeductions();
    deductionGrid_->setFocus();
}

void BankOrderSetupWindow::printBasicAccounts() {
    try {
        store::Database ledger(resolve_path(session_.ledger_folder));
        show_report_print(this, basic_accounts_report(),
                          basic_accounts_print_sources(payees(), payroll_ ? read_insurers(*payroll_) : QList<Insurer>{},
                                                       ledger::read_firm_setup(ledger), session_.year,
                                                       QDateTime::currentDateTime()),
                          objectName());
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void register_bank_order_setup() { register_hub_output(QStringLiteral("Button13"), open_bank_order_setup); }

} // namespace morvel::payroll
