#include "ledger/windows/outputs/output_openers.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/outputs/account_movement_window.h"
#include "ledger/windows/outputs/account_movements_window.h"
#include "ledger/windows/outputs/gordic_export_window.h"
#include "ledger/windows/outputs/journal_print_window.h"
#include "ledger/windows/outputs/template_trial_balance_window.h"
#include "ledger/windows/outputs/universal_output_window.h"
#include "shared/widgets/output_groups.h"

namespace morvel::ledger {

void open_universal_output(QWidget* owner, LedgerSession& session) {
    kept_window<UniversalOutputWindow>(owner, session).exec();
}

void open_account_movement(QWidget* owner, LedgerSession& session) {
    kept_window<AccountMovementWindow>(owner, session).exec();
}

void make_template_outputs(QWidget* owner, LedgerSession& session) {
    if (!find_output_window(QStringLiteral("TForm130"))) kept_window<TemplateTrialBalanceWindow>(owner, session);
    if (!find_output_window(QStringLiteral("TForm134"))) kept_window<JournalPrintWindow>(owner, session);
    if (!find_output_window(QStringLiteral("TForm153"))) kept_window<AccountMovementsWindow>(owner, session);
    if (!find_output_window(QStringLiteral("TForm179gordic"))) kept_window<GordicExportWindow>(owner, session);
}

} // namespace morvel::ledger
