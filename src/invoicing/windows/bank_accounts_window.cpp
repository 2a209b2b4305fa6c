#include "invoicing/windows/bank_accounts_window.h"

#include "invoicing/core/invoicing_session.h"
#include "platform/store/database.h"
#include "shared/core/typed_account_check.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include "shared/widgets/keyboard_rules.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

enum Column { Country, BankCode, Account, BankName };

// The editors of the grid: each column takes what its field holds.
class BankAccountDelegate : public StripedRowDelegate {
public:
    using StripedRowDelegate::StripedRowDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        switch (index.column()) {
        case Country: attach_length_filter(editor, 4); break;
        case BankCode: attach_integer_filter(editor, minus_never, 4); break;
        case Account: attach_length_filter(editor, 20); break;
        default: attach_length_filter(editor, 30); break;
        }
        return editor;
    }
};

} // namespace

BankAccountsWindow::BankAccountsWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(window_caption(QStringLiteral("Vlastní bankovní účty organizace")));
    set_help_topic(this, QStringLiteral("fa_bankovni_ucty"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Kód státu"), QStringLiteral("Kód banky"), QStringLiteral("Účet"), QStringLiteral("Banka slovy")});
    grid_->verticalHeader()->hide();
    grid_->setItemDelegate(new BankAccountDelegate(grid_));
    grid_->horizontalHeader()->setSectionResizeMode(BankName, QHeaderView::Stretch);
    grid_->setColumnWidth(Account, 200);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    button("btPridat", QStringLiteral("Přidat"));
    button("btSmazat", QStringLiteral("Smazat"));
    buttons->addStretch();
    choose_ = button("btVybrat", QStringLiteral("Vybrat"));
    choose_->setToolTip(pick_keys_hint);
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"));
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    connect(choose_, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (loading_) return;
        if (column == Account && !accountKept(row)) return;
        storeRow(row);
    });
    resize(760, 420);
}

void BankAccountsWindow::load() {
    loading_ = true;
    accounts_ = read_own_bank_accounts(*session_.db);
    grid_->setRowCount(static_cast<int>(accounts_.size()));
    for (int row = 0; row < accounts_.size(); ++row) {
        const OwnBankAccount& a = accounts_[row];
        grid_->setItem(row, Country, new QTableWidgetItem(a.countryCode));
        grid_->setItem(row, BankCode, new QTableWidgetItem(a.bankCode ? QString::number(a.bankCode) : QString()));
        grid_->setItem(row, Account, new QTableWidgetItem(a.account));
        grid_->setItem(row, BankName, new QTableWidgetItem(a.bank));
    }
    loading_ = false;
}

bool BankAccountsWindow::accountKept(int row) {
    if (row < 0 || row >= accounts_.size() || !grid_->item(row, Account)) return true;
    if (typed_account_kept(grid_->item(row, Account)->text(), QStringLiteral("Účet"))) return true;
    loading_ = true;
    grid_->item(row, Account)->setText(accounts_[row].account);
    loading_ = false;
    grid_->setCurrentCell(row, Account);
    return false;
}

void BankAccountsWindow::storeRow(int row) {
    if (row < 0 || row >= accounts_.size()) return;
    OwnBankAccount& a = accounts_[row];
    auto text = [&](int column) { return grid_->item(row, column) ? grid_->item(row, column)->text().trimmed() : QString(); };
    a.countryCode = text(Country);
    a.bankCode = text(BankCode).toInt();
    a.account = text(Account);
    a.bank = text(BankName);
    try {
        update_own_bank_account(*session_.db, a);
    } catch (const std::exception& error) {
        warn_user(QString::fromUtf8(error.what()));
        load();
    }
}

void BankAccountsWindow::on_btPridat_clicked() {
    add_own_bank_account(*session_.db);
    load();
    grid_->setCurrentCell(grid_->rowCount() - 1, Country);
    grid_->setFocus();
}

void BankAccountsWindow::on_btSmazat_clicked() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= accounts_.size()) return;
    if (!ask_yes_no(QStringLiteral("Smazat účet %1?").arg(accounts_[row].account), program_title())) return;
    remove_own_bank_account(*session_.db, accounts_[row].id);
    load();
}

std::optional<OwnBankAccount> BankAccountsWindow::run(bool choosing) {
    choose_->setVisible(choosing);
    load();
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, Country);
    grid_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    const int row = grid_->currentRow();
    if (row < 0 || row >= accounts_.size()) return std::nullopt;
    return accounts_[row];
}

} // namespace morvel::invoicing
