#include "ledger/windows/browse/new_journal_browse_window.h"

#include "ledger/windows/browse/journal_browse_columns.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/striped_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::ledger {

NewJournalBrowseWindow::NewJournalBrowseWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm188"));
    resize(1100, 650);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    auto* top_layout = new QHBoxLayout(top);
    top_layout->setContentsMargins(0, 0, 0, 0);
    count_ = new QLabel(top);
    count_->setObjectName(QStringLiteral("lbPocet"));
    top_layout->addWidget(count_);
    top_layout->addStretch();
    top_layout->addWidget(new QLabel(QStringLiteral("jen k prohlížení, bez oprav"), top));
    layout->addWidget(top);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    layout->addWidget(grid_, 1);
}

NewJournalBrowseWindow::~NewJournalBrowseWindow() = default;

void NewJournalBrowseWindow::showEvent(QShowEvent* event) {
    cursor_ = std::make_unique<store::TableCursor>(session_.database(), journal_table_name);
    model_ = std::make_unique<store::TableModel>(*cursor_);
    model_->setColumns(journal_browse_columns(cursor_->def()));
    grid_->setModel(model_.get());
    fit_columns_to_fields(grid_);
    count_->setText(QStringLiteral("Účetních položek: %1").arg(model_->rowCount()));
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Prohlížení účetních záznamů"), session_.firmLabel));
    grid_->setFocus();
}

void NewJournalBrowseWindow::hideEvent(QHideEvent* event) {
    grid_->setModel(nullptr);
    model_.reset();
    cursor_.reset();
    QDialog::hideEvent(event);
}

void open_new_journal_browse(QWidget* owner, LedgerSession& session) {
    kept_window<NewJournalBrowseWindow>(owner, session).exec();
}

} // namespace morvel::ledger
