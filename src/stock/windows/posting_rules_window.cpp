/*
 * Lets the user edit the posting rules as a table of text cells and lets only a faultless table be
 * saved from its buttons. editRules() loads the stored rules, fills the table and runs the dialog.
 * From then on the table is the working copy: typed() reads it back into a rule grid, check()
 * tests that grid after each cell change, and save() writes it. The loaded grid stays as the key
 * to rows and columns, so its groups and movement types must not change while the dialog is open.
 */
#include "stock/windows/posting_rules_window.h"

#include "stock/core/firm/stock_firm_opening.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/print_preview_window.h"
#include "stock/core/posting/posting_rules_print.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::stock {

namespace {

QLabel* legend(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Povolené kombinace: SSS, SSS,N, SSS/A, SSS/AA, SSS/AAA, SSS/A,N, "
                                            "SSS/AA,N, SSS/AAA,N\n"
                                            "SSS : syntetický účet    A , AA , AAA : analytický účet    "
                                            "N : naturální jednotka (1 nebo 2)\n"
                                            "Naturální jednotky  nelze zadávat ve sloupci \"majetkový účet\"."),
                             parent);
    label->setObjectName(QStringLiteral("lbPovoleneKombinace"));
    return label;
}

} // namespace

PostingRulesWindow::PostingRulesWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm11"));
    set_help_topic(this, QStringLiteral("za_ucetni_predpis"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    // The window sees the table's key presses before the table does, which eventFilter() needs in
    // order to take over Enter.
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);
    auto* bottom = new QHBoxLayout;
    auto* group = new QGroupBox(QStringLiteral("Povolené kombinace"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(legend(group));
    bottom->addWidget(group, 1);
    messages_ = new QListWidget(this);
    messages_->setObjectName(QStringLiteral("ListBox1"));
    messages_->setMaximumHeight(110);
    bottom->addWidget(messages_, 1);
    auto* buttons = new QVBoxLayout;
    save_ = new QPushButton(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("Button2"));
    saveAndPrint_ = new QPushButton(QStringLiteral("Uložit a tisk"), this);
    saveAndPrint_->setObjectName(QStringLiteral("Button3"));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("Button1"));
    buttons->addWidget(save_);
    buttons->addWidget(saveAndPrint_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    // A grid that could not be written keeps the window open with the user's rules.
    connect(save_, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    connect(saveAndPrint_, &QPushButton::clicked, this, [this] { saveAndPrint(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // One changed cell retests the whole table, because the fault list is rebuilt from nothing
    // each time.
    connect(grid_, &QTableWidget::cellChanged, this, [this] { check(); });
    resize(1100, 700);
}

bool PostingRulesWindow::editRules() {
    setWindowTitle(session_.caption(QStringLiteral("Účetní předpis")));
    // Row r stands for groups[r] and column c for movementTypes[c - 1], with column 0 kept for the
    // asset account. typed() uses the same mapping in reverse, so both must change together.
    loaded_ = load_posting_rule_grid(session_.database());
    // Quiet only while the grid is filled: the user's typing must run the check.
    QSignalBlocker quiet(grid_);
    grid_->clear();
    grid_->setRowCount(loaded_.groups.size());
    grid_->setColumnCount(loaded_.movementTypes.size() + 1);
    QStringList columns{QStringLiteral("maj.účet")};
    for (const int type : loaded_.movementTypes) columns << QStringLiteral("pohyb %1").arg(type);
    grid_->setHorizontalHeaderLabels(columns);
    QStringList rows;
    for (const int group : loaded_.groups) rows << QStringLiteral("msk %1").arg(group);
    grid_->setVerticalHeaderLabels(rows);
    for (int r = 0; r < loaded_.groups.size(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            // With movement types 10, 20 and 30 the table has four columns: column 0 takes
            // asset_rule_type and column 3 takes movementTypes[2], which is 30.
            const int type = c == 0 ? asset_rule_type : loaded_.movementTypes[c - 1];
            grid_->setItem(r, c, new QTableWidgetItem(posting_rule_shown_text(loaded_.cell(loaded_.groups[r], type))));
        }
    // The blocker would otherwise last until this function ends, which is after exec(), and typing
    // would never reach check(). Filling the table sent no signal, so the first check is called by
    // hand.
    quiet.unblock();
    check();
    style_form(this);
    if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    return exec() == QDialog::Accepted;
}

PostingRuleGrid PostingRulesWindow::typed() const {
    // The copy keeps the groups and movement types; only the cells are replaced by what the table
    // now holds. A cell that is blank or holds just spaces yields no entry, so emptying a cell
    // drops its rule. Other text goes in as typed, without trimming.
    PostingRuleGrid grid = loaded_;
    grid.cells.clear();
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const QTableWidgetItem* item = grid_->item(r, c);
            const int type = c == 0 ? asset_rule_type : loaded_.movementTypes[c - 1];
            if (item && !item->text().trimmed().isEmpty()) grid.cells.insert({loaded_.groups[r], type}, item->text());
        }
    return grid;
}

// Both save buttons depend on the same fault list, so a single faulty cell disables them both
// until it is corrected.
void PostingRulesWindow::check() {
    const QStringList faults = posting_rule_faults(typed());
    messages_->clear();
    messages_->addItems(faults);
    save_->setEnabled(faults.isEmpty());
    saveAndPrint_->setEnabled(faults.isEmpty());
}

// Makes no check of the rules itself; in the dialog the disabled buttons do that. An exception
// from the store becomes a message and false, and the table is left as it was.
bool PostingRulesWindow::save() {
    try {
        save_posting_rule_grid(session_.database(), typed());
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void PostingRulesWindow::saveAndPrint() {
    if (!save()) return;
    // Closing comes before the preview, so editRules() returns true even when the preview fails:
    // the rules are stored by then.
    accept();
    try {
        // The preview belongs to this dialog's parent, since the dialog itself is already closed,
        // and it deletes itself when the user closes it.
        auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parentWidget());
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowFlag(Qt::Window, true);
        preview->show_report(posting_rules_report(),
                             posting_rules_sources(session_.database(), session_firm_setup(session_), session_.year),
                             objectName());
    } catch (const std::exception& e) {
        warn_user(QString::fromUtf8(e.what()));
    }
}

bool PostingRulesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter walks the cells row by row, from the last one back to the first.
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->rowCount() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // In a table of two rows and four columns, Enter in cell (0, 3) leads to (1, 0), and
            // in (1, 3) back to (0, 0). The row count tested above keeps the modulo from dividing
            // by zero.
            int r = grid_->currentRow(), c = grid_->currentColumn() + 1;
            if (c >= grid_->columnCount()) {
                c = 0;
                r = (r + 1) % grid_->rowCount();
            }
            grid_->setCurrentCell(r, c);
            // Swallowing the key also keeps Enter from reaching the dialog, where it could press a
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::stock
