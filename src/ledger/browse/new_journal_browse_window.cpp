#include "ledger/browse/new_journal_browse_window.h"

#include "ledger/browse/kept_window.h"
#include "ledger/core/ledger_session.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/striped_rows.h"

#include <QTableView>
#include <QVBoxLayout>

namespace morvel::ledger {

NewJournalBrowseWindow::NewJournalBrowseWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm188"));
    resize(900, 550);
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"Panel1", "Panel2"}) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setMinimumHeight(30);
        layout->addWidget(panel);
    }
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(new StripedRowDelegate(grid));
    layout->addWidget(grid, 1);
}

void NewJournalBrowseWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(QStringLiteral("Prohlížení účetních záznamů - ") + session_.firmLabel);
}

void open_new_journal_browse(QWidget* owner, LedgerSession& session) {
    kept_window<NewJournalBrowseWindow>(owner, session).exec();
}

} // namespace morvel::ledger
