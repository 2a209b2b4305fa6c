/*
 * Shows one of two ledger tables in a modal grid. The kind given to the constructor decides the
 * captions, table, index and columns. showList() opens the database in the session's ledger
 * folder, then builds the cursor on it and the model on the cursor, and takes model and cursor
 * down once the dialog closes.
 */
#include "stock/windows/ledger_code_list_view.h"

#include "platform/path_resolver.h"
#include "platform/store/table_cursor.h"
#include "shared/core/user_dialogs.h"
#include <QHeaderView>
#include <QTableView>

namespace morvel::stock {

namespace {

QList<store::TableModel::Column> activity_columns() {
    QList<store::TableModel::Column> columns{{QStringLiteral("Vykon"), QStringLiteral("Vykon"), {}},
                                            {QStringLiteral("Text"), QStringLiteral("Text"), {}}};
    // Adds St1 to St10 between the two leading and the two closing columns, 14 in all.
    for (int i = 1; i <= 10; ++i) columns.append({QStringLiteral("St%1").arg(i), QStringLiteral("St%1").arg(i), {}});
    columns.append({QStringLiteral("Stod"), QStringLiteral("Stod"), {}});
    columns.append({QStringLiteral("Stdo"), QStringLiteral("Stdo"), {}});
    return columns;
}

} // namespace

LedgerCodeListView::LedgerCodeListView(Kind kind, StockSession& session, QWidget* parent)
    : CodeListWindow(kind == Kind::Activities ? QStringLiteral("TForm38") : QStringLiteral("TForm39"),
                     kind == Kind::Activities ? QStringLiteral("Povolené výkony")
                                              : QStringLiteral("Povolené kalkulační jednotky"),
                     parent),
      kind_(kind), session_(session) {}

LedgerCodeListView::~LedgerCodeListView() = default;

void LedgerCodeListView::showList() {
    const bool activities = kind_ == Kind::Activities;
    // Grid and cursor let go before the assignment to ledger_ destroys the database they were
    // built on.
    grid()->setModel(nullptr);
    cursor_.reset();
    ledger_ = std::make_unique<store::Database>(resolve_path(session_.ledgerFolder));
    const QString table = activities ? QStringLiteral("Vykony") : QStringLiteral("Kalk_jed");
    if (!ledger_->tableExists(table)) {
        // Either kind returns without opening the window when its table is missing, but only the
        // calculation units tell the user.
        if (!activities)
            inform_user(QStringLiteral("Soubor \"KALK_JED.DB\" nebyl nalezen.\n\nSoubor se založí a aktualizuje v "
                                       "subsystému ÚČETNICTVÍ."));
        return;
    }
    // Only the part before the first " - " goes into caption(), so a suffix left in the title by
    // an earlier call is not repeated.
    setWindowTitle(session_.caption(windowTitle().section(QStringLiteral(" - "), 0, 0)));
    cursor_ = std::make_unique<store::TableCursor>(*ledger_, table);
    cursor_->setIndex(activities ? QStringLiteral("By_Vykon") : QStringLiteral("By_Cislo"));
    auto* model = new store::TableModel(*cursor_, this);
    model->setColumns(activities ? activity_columns()
                                 : QList<store::TableModel::Column>{
                                       {QStringLiteral("Cislo"), QStringLiteral("Kalkulační jednotka"), {}},
                                       {QStringLiteral("Text"), QStringLiteral("Název slovy"), {}}});
    set_model(model);
    exec();
    // Taken down in reverse order of building: the grid drops the model, the model goes, and the
    // cursor it reads from goes last.
    grid()->setModel(nullptr);
    delete model;
    cursor_.reset();
}

} // namespace morvel::stock
