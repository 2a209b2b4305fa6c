#include "payroll/windows/payments/own_accounts_picker.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
// Enter in the list takes the current account.
class ChooseOnEnter : public QObject {
public:
    ChooseOnEnter(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                dialog_->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog* dialog_;
};
} // namespace

OwnAccountsPicker::OwnAccountsPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm106"));
    setWindowTitle(window_caption(QStringLiteral("Vlastní bankovní účty organizace")));
    set_help_topic(this, QStringLiteral("mz_vlastni_ucty"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("kód státu"), QStringLiteral("kód banky"), QStringLiteral("účet"), QStringLiteral("banka slovy")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(new ChooseOnEnter(this));
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("Vybrat"), this);
    choose->setObjectName(QStringLiteral("BitBtn1a"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {choose, back}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->insertStretch(0);
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    resize(600, 300);
}

std::optional<invoicing::OwnBankAccount> OwnAccountsPicker::choose(const QList<invoicing::OwnBankAccount>& accounts) {
    accounts_ = accounts;
    grid_->setRowCount(int(accounts.size()));
    for (int row = 0; row < accounts.size(); ++row) {
        const invoicing::OwnBankAccount& a = accounts[row];
        const QStringList cells{a.countryCode, a.bankCodeText(), a.account, a.bank};
        for (int c = 0; c < cells.size(); ++c) grid_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    if (exec() != QDialog::Accepted) return std::nullopt;
    const int row = grid_->currentRow();
    if (row < 0 || row >= accounts_.size()) return std::nullopt;
    return accounts_[row];
}

} // namespace morvel::payroll
