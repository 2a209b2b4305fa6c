/*
 * Builds a dialog with one RowsGrid and a back button, and fills it from a single pay-list table.
 * The constructor lays out the empty grid; showTable then sets the caption, runs the SELECT and
 * hands the query to the grid, so it has to run before the dialog has rows to show.
 */
#include "payroll/windows/netpay/pay_list_viewer.h"

#include "payroll/core/netpay/wage_browser_queries.h"
#include "payroll/windows/netpay/rows_grid.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/window_caption.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

PayListViewer::PayListViewer(QWidget* parent) : QDialog(parent), grid_(new RowsGrid(QStringLiteral("DBGrid1"), this)) {
    setObjectName(QStringLiteral("TForm66"));
    setWindowTitle(window_caption(QStringLiteral("Prohlížíme výplatní listiny")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    // Push buttons in a QDialog are auto-default: without this, Enter pressed in the grid could
    // close the dialog.
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(1100, 650);
}

void PayListViewer::showTable(store::Database& payroll, const QString& table, const QString& firm_label) {
    setWindowTitle(window_caption(QStringLiteral("Prohlížíme výplatní listiny"), firm_label));
    // The pay list's columns under the titles the wage browser gives them.
    store::Query q = payroll.query(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY Cislo_pracovnika, Modul, Sloupec, Pocitadlo")
                                       .arg(pay_list_columns().join(QStringLiteral(", ")), table));
    // Captions pair with columns by position, so pay_list_captions() must keep the order of
    // pay_list_columns(), from which the SELECT is built.
    grid_->showRows(q, pay_list_captions());
    // A card's note holds its address and numbers in one line: the column shows it whole.
    grid_->resizeColumnToContents(int(pay_list_columns().indexOf(QStringLiteral("Poznamka"))));
    grid_->setFocus();
}

} // namespace morvel::payroll
