#include "ledger/windows/recap/account_balances_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/core/recap/account_balances.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/striped_rows.h"
#include "shared/core/text_format.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

AccountBalancesWindow::AccountBalancesWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm145"));
    setWindowTitle(window_caption(QStringLiteral("Zůstatky na účtech")));
    resize(420, 500);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnTlacitka"));
    auto* bar = new QHBoxLayout(top);
    onlyChosen_ = new QCheckBox(QStringLiteral("Pouze vybrané účty"), top);
    onlyChosen_->setObjectName(QStringLiteral("cbPouzeVybrane"));
    onlyChosen_->setChecked(true);
    connect(onlyChosen_, &QCheckBox::clicked, this, &AccountBalancesWindow::refresh);
    bar->addWidget(onlyChosen_);
    bar->addStretch();
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"),
                                      {Qt::Key_Escape, Qt::Key_F8});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    auto* back = make_button(top, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    bar->addWidget(back);
    layout->addWidget(top);
    QAction* obnovit =
        add_window_action(this, QStringLiteral("acObnovit"), QStringLiteral("Obnovit"), {Qt::Key_F5});
    connect(obnovit, &QAction::triggered, this, &AccountBalancesWindow::refresh);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("Zůstatek")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_);
    style_form(this);
}

void AccountBalancesWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refresh();
}

void AccountBalancesWindow::refresh() {
    const QList<AccountBalance> balances =
        account_balances(session_.database(), zust_mesic, zust_rok, session_.control.balance_watch_accounts,
                         onlyChosen_->isChecked());
    grid_->setRowCount(0);
    grid_->setRowCount(static_cast<int>(balances.size()));
    for (int r = 0; r < balances.size(); ++r) {
        grid_->setItem(r, 0, read_only_cell(QString::number(balances[r].su), Qt::AlignRight, true));
        grid_->setItem(r, 1, read_only_cell(QString::number(balances[r].au), Qt::AlignRight, true));
        grid_->setItem(r, 2,
                       read_only_cell(format_grouped(balances[r].balance) + QStringLiteral(" Kč"),
                                      Qt::AlignRight, true));
    }
    if (!balances.isEmpty()) grid_->setCurrentCell(0, 0);
    grid_->setFocus();
}

void show_account_balances(QWidget* owner, LedgerSession& session, int month, int year) {
    AccountBalancesWindow& w = kept_window<AccountBalancesWindow>(owner, session);
    w.zust_mesic = month;
    w.zust_rok = year;
    w.exec();
}

// Without a posting month, the balances stand at the end of the year, or at today's month in the current
// year.
void open_account_balances(QWidget* owner, LedgerSession& session) {
    const QDate today = QDate::currentDate();
    show_account_balances(owner, session, session.year == today.year() ? today.month() : 12, session.year);
}

} // namespace morvel::ledger
