#include "payroll/windows/payments/bank_order_setup_window.h"

#include "payroll/core/payments/remittance_payees.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/task_windows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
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

void open_bank_order_setup(MonthlyOutputsWindow& hub) {
    PayrollSession& s = hub.session();
    auto& window = hub.windows().get<BankOrderSetupWindow>();
    window.showPayees(BankRecord::load_or_defaults(bank_record_path(s.payroll_folder)).payees);
    window.exec();
    try {
        SecretStore secrets;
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
    auto* label = new QLabel(QStringLiteral("&Bankovní spojení pro odvod sociálního pojištění, daně a odborových příspěvků"), this);
    grid_ = new QTableWidget(int(payee_rows), 5, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    label->setBuddy(grid_);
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
    layout->addWidget(label);
    layout->addWidget(grid_, 1);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(900, 280);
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

void register_bank_order_setup() { register_hub_output(QStringLiteral("Button13"), open_bank_order_setup); }

} // namespace morvel::payroll
