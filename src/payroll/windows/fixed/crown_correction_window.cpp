/*
 * Lists the fixed items' crown amounts in a grid where only the amount can be changed, and writes
 * each change to the database as soon as its cell is edited. load() fills the column and employee
 * names before showRows() builds the cells from rows_. Grid row r stands for rows_[r], so the two
 * must be refilled together. showing_ marks changes made by the code itself, which crownsTyped()
 * must not take for typing.
 */
#include "payroll/windows/fixed/crown_correction_window.h"

#include "payroll/core/fixed/fixed_items.h"
#include "platform/grouped_number.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/keyboard_rules.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace morvel::payroll {

CrownCorrectionWindow::CrownCorrectionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm75"));
    set_help_topic(this, QStringLiteral("mz_oprava_korun"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Třídění"), this);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems({QStringLiteral("sloupec - pracovník"), QStringLiteral("pracovník - sloupec")});
    label->setBuddy(order_);
    top->addWidget(label);
    top->addWidget(order_);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Opravovat lze pouze sloupec Kč."), this));
    layout->addLayout(top);

    grid_ = new QTableWidget(0, 6, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("# prac."), QStringLiteral("sloupec"), QStringLiteral("Kč"), QString(),
                                      QStringLiteral("sloupec slovy"), QStringLiteral("jméno")});
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    const int widths[] = {70, 70, 100, 12, 220};
    for (int c = 0; c < 5; ++c) grid_->setColumnWidth(c, widths[c]);
    grid_->setMinimumSize(760, 400);
    grid_->installEventFilter(this);
    grid_->setProperty(own_enter_property, true);  // down the amounts column, not across
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellChanged, this, &CrownCorrectionWindow::crownsTyped);
    // activated comes only from the user's choice, so setCurrentIndex() in load() doesn't read the
    // rows a second time. The combo's index is cast straight to CrownOrder, so its entries must
    // stay in the order of that enum's values.
    connect(order_, &QComboBox::activated, this, [this](int choice) {
        const int row = grid_->currentRow();
        // The row number means nothing after re-sorting, so the item is remembered by its id; 0
        // stands for no current row.
        const qint64 id = row >= 0 && row < rows_.size() ? rows_[row].id : 0;
        store::Database payroll(resolve_path(session_.payroll_folder));
        rows_ = crown_rows(payroll, static_cast<CrownOrder>(choice));
        showRows(id);
    });
}

int CrownCorrectionWindow::open(const PayrollSession& session, CrownOrder order) {
    load(session, order);
    return exec();
}

// Prepares the whole window without showing it; open() adds only the modal loop. The session is
// kept because later edits and re-sorting open the database again from its folder.
void CrownCorrectionWindow::load(const PayrollSession& session, CrownOrder order) {
    session_ = session;
    setWindowTitle(window_caption(QStringLiteral("Oprava korun u fixních položek"), session.firm_label));
    store::Database payroll(resolve_path(session.payroll_folder));
    lookups_.readColumnNames(payroll);
    names_.clear();
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Prijmeni, Jmeno FROM Os_karty ORDER BY Pocitadlo DESC"));
    // A later insert replaces an earlier one under the same number, so with the descending order
    // the card with the lowest Pocitadlo gives the name when several share a number.
    while (q.next())
        names_.insert(q.value(0).toInt(),
                      QStringLiteral("  %1  %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()));
    order_->setCurrentIndex(static_cast<int>(order));
    rows_ = crown_rows(payroll, order);
    showRows(0);
    grid_->setFocus();
}

// Rebuilds the cells from rows_ and makes the item with current_id current. If no item has that
// id, the first row becomes current; with an empty list nothing does.
void CrownCorrectionWindow::showRows(qint64 current_id) {
    showing_ = true;
    grid_->setRowCount(static_cast<int>(rows_.size()));
    int current = rows_.isEmpty() ? -1 : 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const CrownRow& row = rows_[r];
        const QStringList cells{QString::number(row.employee), QString::number(row.column), grouped_number(QString::number(row.crowns)),
                                QString(), lookups_.columnName(row.column),
                                names_.value(row.employee, QStringLiteral("  pracovník není v souboru"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The other columns are made read-only here, since the grid's edit triggers apply to
            // all of its cells.
            if (c != crowns_column) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c <= crowns_column) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
        if (row.id == current_id) current = r;
    }
    if (current >= 0) grid_->setCurrentCell(current, crowns_column);
    showing_ = false;
}

// Saves a typed amount, then rewrites the cell from rows_, whether or not the saving succeeded.
void CrownCorrectionWindow::crownsTyped(int row, int column) {
    if (showing_ || column != crowns_column || row < 0 || row >= rows_.size()) return;
    CrownRow& item = rows_[row];
    // Amounts are shown grouped, so spaces and no-break spaces are taken out first: "12 345" is
    // passed on as "12345".
    const QString typed = grid_->item(row, column)->text().remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    try {
        store::Database payroll(resolve_path(session_.payroll_folder));
        // The assignment happens only when correct_crowns() returns. If it throws an ActionError,
        // item.crowns still holds the old amount, and the cell goes back to it below.
        item.crowns = correct_crowns(payroll, item.id, typed, lookups_.columnName(item.column));
        // On to the next item once the editor has closed.
        QTimer::singleShot(0, this, [this, row] {
            // On the last row the current cell stays where it is; with 5 rows, row 4 has no
            // successor because 5 < 5 fails.
            if (row + 1 < grid_->rowCount()) grid_->setCurrentCell(row + 1, crowns_column);
        });
    } catch (const ActionError& error) {
        inform_user(error.message());
    }
    // setText() emits cellChanged again, and without the flag this method would call itself and
    // save a second time.
    showing_ = true;
    grid_->item(row, column)->setText(grouped_number(QString::number(item.crowns)));
    showing_ = false;
}

bool CrownCorrectionWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on an amount goes on to the next item's amount, so a column is corrected top down
    // (while an amount is typed, its editor has the focus, and its Enter only ends the typing).
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->hasFocus()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no current row, currentRow() is -1 and Enter goes to row 0, if there is one.
            const int next = grid_->currentRow() + 1;
            if (next < grid_->rowCount()) grid_->setCurrentCell(next, crowns_column);
            // The key counts as handled even on the last row, so neither the grid nor the dialog
            // acts on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::payroll
