#include "ledger/windows/outputs/account_movements_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_texts.h"
#include "ledger/core/ledger_session.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/output_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

AccountMovementsWindow::AccountMovementsWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm153"));
    setWindowTitle(window_caption(QStringLiteral("Pohyby na účtu")));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 5, this);
    grid_->setObjectName(QStringLiteral("grUcty"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("Obrat MD 1-12"),
                                      QStringLiteral("Obrat DAL 1-12"), QStringLiteral("Název")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumHeight(260);
    layout->addWidget(grid_, 1);
    auto* entries = new QGridLayout;
    monthFrom_ = month_edit(this, QStringLiteral("scMesicOd"), 2);
    monthTo_ = month_edit(this, QStringLiteral("scMesicDo"), 2);
    monthFrom_->setText(QStringLiteral("1"));
    monthTo_->setText(QStringLiteral("12"));
    entries->addWidget(labelled(this, QStringLiteral("Měsíc od"), monthFrom_), 0, 0);
    entries->addWidget(monthFrom_, 0, 1);
    entries->addWidget(labelled(this, QStringLiteral("do"), monthTo_), 0, 2);
    entries->addWidget(monthTo_, 0, 3);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("scTridit"));
    order_->addItems({QStringLiteral("dávkou"), QStringLiteral("dokladem"), QStringLiteral("datem zúčtování"),
                      QStringLiteral("střediskem"), QStringLiteral("výkonem")});
    order_->setCurrentIndex(int(MovementOrder::Date));
    entries->addWidget(labelled(this, QStringLiteral("Třídění"), order_), 1, 0);
    entries->addWidget(order_, 1, 1, 1, 3);
    opening_ = new QCheckBox(QStringLiteral("Včetně počátečních stavů"), this);
    opening_->setObjectName(QStringLiteral("scVcetnePocStavu"));
    entries->addWidget(opening_, 2, 1, 1, 4);
    entries->setColumnStretch(4, 1);
    layout->addLayout(entries);
    auto* buttons = new QHBoxLayout;
    QPushButton* movements = make_button(this, QStringLiteral("btPohyby"), QStringLiteral("Pohyby"));
    connect(movements, &QPushButton::clicked, this, &AccountMovementsWindow::print_movements);
    QPushButton* turnovers = make_button(this, QStringLiteral("btObraty"), QStringLiteral("Obraty a zůstatky"));
    connect(turnovers, &QPushButton::clicked, this, &AccountMovementsWindow::print_turnovers);
    QPushButton* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(movements);
    buttons->addWidget(turnovers);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
    register_output_window(this);
}

void AccountMovementsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    reload();
    grid_->setFocus();
}

void AccountMovementsWindow::reload() {
    accounts_ = session_.isOpen() ? movement_accounts(session_.database(), session_.year) : QList<MovementAccount>();
    grid_->setRowCount(int(accounts_.size()));
    for (int row = 0; row < accounts_.size(); ++row) {
        const MovementAccount& a = accounts_[row];
        const QString cells[] = {digits(a.su, 3), digits(a.au, 3), amount_text(a.md), amount_text(a.dal), a.nazev};
        for (int column = 0; column < 5; ++column)
            grid_->setItem(row, column,
                           read_only_cell(cells[column], column >= 2 && column <= 3 ? Qt::AlignRight : Qt::AlignLeft, true));
    }
    grid_->resizeColumnsToContents();
    if (!accounts_.isEmpty() && grid_->currentRow() < 0) grid_->selectRow(0);
}

bool AccountMovementsWindow::request(MovementRequest& r) const {
    const int row = grid_->currentRow();
    if (row < 0 || row >= accounts_.size()) return false;
    r.year = session_.year;
    r.su = accounts_[row].su;
    r.au = accounts_[row].au;
    r.month_from = monthFrom_->text();
    r.month_to = monthTo_->text();
    r.order = MovementOrder(order_->currentIndex());
    r.with_opening = opening_->isChecked();
    r.firm_folder = session_.firm;
    return true;
}

void AccountMovementsWindow::print_movements() {
    MovementRequest r;
    if (!request(r)) return;
    try {
        show_template_print(this, movements_template, movement_sources(session_.database(), r), objectName());
    } catch (const ActionError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
    }
    grid_->setFocus();
}

void AccountMovementsWindow::print_turnovers() {
    MovementRequest r;
    if (!request(r)) return;
    try {
        if (const QString fault = turnover_months_fault(r.month_from, r.month_to); !fault.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), fault);
            monthFrom_->setFocus();
            return;
        }
        show_template_print(this, turnovers_template, turnover_sources(session_.database(), r), objectName());
    } catch (const ActionError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
    }
    grid_->setFocus();
}

} // namespace morvel::ledger
