// The ledger's code-list windows as the main menu and the journal entry open them.
#include "ledger/windows/code_lists/account_pairs_window.h"
#include "ledger/core/code_lists/calculation_units.h"
#include "ledger/windows/code_lists/calculation_units_window.h"
#include "ledger/windows/code_lists/chart_window.h"
#include "ledger/windows/code_lists/cost_centres_window.h"
#include "ledger/windows/code_lists/outputs_window.h"
#include "ledger/windows/code_lists/texts_window.h"
#include "ledger/core/firm/validation_lists.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/main_window/menu_actions.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/program_frame.h"

#include <QMessageBox>

namespace morvel::ledger {

namespace {

// The window of that form, made on first use and kept; a window made for another firm's
// folder connection is made anew, since its grid reads that connection.
template <typename Window>
Window* code_list_window(QWidget* owner, LedgerSession& session, const QString& form) {
    if (!session.isOpen()) {
        QMessageBox::information(owner, program_title(), no_firm_text());
        return nullptr;
    }
    const QString made_for = session.ledgerFolder + QLatin1Char('|') +
                             QString::number(reinterpret_cast<quintptr>(session.db.get()));
    auto* window = owner ? owner->findChild<Window*>(form, Qt::FindDirectChildrenOnly) : nullptr;
    if (window && window->property("madeFor").toString() != made_for) {
        delete window;
        window = nullptr;
    }
    if (!window) {
        window = new Window(session, owner);
        window->setProperty("madeFor", made_for);
    }
    return window;
}

} // namespace

void open_chart_of_accounts(QWidget* owner, LedgerSession& session) {
    auto* w = code_list_window<ChartWindow>(owner, session, QStringLiteral("TForm156"));
    if (!w) return;
    w->set_picking(false);
    w->exec();
    Nacti_osnovu(session);
}

void open_permitted_outputs(QWidget* owner, LedgerSession& session) {
    auto* w = code_list_window<OutputsWindow>(owner, session, QStringLiteral("TForm5"));
    if (!w) return;
    reload_and_locate(*w->model(), w->grid(), 0);
    w->exec();
    Nacti_vykony(session);
}

void open_cost_centres(QWidget* owner, LedgerSession& session) {
    auto* w = code_list_window<CostCentresWindow>(owner, session, QStringLiteral("TForm7"));
    if (w) w->exec();
}

void open_prefilled_texts(QWidget* owner, LedgerSession& session) {
    auto* w = code_list_window<TextsWindow>(owner, session, QStringLiteral("TForm8"));
    if (!w) return;
    w->exec();
    Nacti_texty(session);
}

void open_account_pairs(QWidget* owner, LedgerSession& session) {
    auto* w = code_list_window<AccountPairsWindow>(owner, session, QStringLiteral("TForm110"));
    if (!w) return;
    w->set_picking(false);
    w->exec();
}

QString pick_account_pair_template(QWidget* owner, LedgerSession& session) {
    auto* w = code_list_window<AccountPairsWindow>(owner, session, QStringLiteral("TForm110"));
    if (!w) return {};
    w->set_picking(true);
    const bool chosen = w->exec() == CodeListWindow::Chosen;
    w->set_picking(false);
    return chosen ? w->chosen_template() : QString();
}

void open_calculation_units(QWidget* owner, LedgerSession& session) {
    if (!session.isOpen()) {
        QMessageBox::information(owner, program_title(), no_firm_text());
        return;
    }
    ensure_calculation_units_table(session.database());
    auto* w = code_list_window<CalculationUnitsWindow>(owner, session, QStringLiteral("TForm99"));
    if (!w) return;
    w->exec();
    Nacti_kalkulacni_jednotky(session);
}

} // namespace morvel::ledger
