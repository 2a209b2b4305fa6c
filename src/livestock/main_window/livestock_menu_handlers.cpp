/*
 * Turns the name of a menu action into the task it starts. run_livestock_handler looks the name up
 * in a map built once and calls the stored function with the main window, from which the function
 * takes the current session. Some entries open their window directly; others go through
 * unless_refused, which first asks a function for a reason not to open and shows that reason
 * instead. The task windows are all obtained through kept_window, and acKonec alone closes the
 * main window.
 */
#include "livestock/main_window/livestock_menu_handlers.h"

#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/main_window/livestock_main_window.h"
#include "livestock/windows/browsing_window.h"
#include "livestock/windows/categories_window.h"
#include "livestock/windows/cattle_register_window.h"
#include "livestock/windows/cattle_stable_register_window.h"
#include "livestock/windows/completion_window.h"
#include "shared/widgets/kept_window.h"
#include "livestock/windows/month_deletion_window.h"
#include "livestock/windows/movement_entry_start_window.h"
#include "livestock/windows/movement_types_window.h"
#include "livestock/windows/opening_balances_window.h"
#include "livestock/windows/depreciation_change_windows.h"
#include "livestock/windows/document_lists_window.h"
#include "livestock/windows/herd_depreciation_windows.h"
#include "livestock/windows/livestock_posting_window.h"
#include "livestock/windows/livestock_year_end_window.h"
#include "livestock/windows/partners_window.h"
#include "livestock/windows/pig_register_window.h"
#include "livestock/windows/pig_stable_register_window.h"
#include "livestock/windows/posting_rules_window.h"
#include "livestock/windows/reports/animal_journal_window.h"
#include "livestock/windows/reports/feed_days_window.h"
#include "livestock/windows/reports/item_lists_window.h"
#include "livestock/windows/reports/movement_statistics_window.h"
#include "livestock/windows/settings_window.h"
#include "livestock/windows/stables_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/program_frame.h"

#include <QHash>
#include <functional>

namespace morvel::livestock {

namespace {

using Handler = std::function<void(LivestockMainWindow&)>;

// A task window that opens only when its refusal is empty.
template <typename Window>
Handler unless_refused(const std::function<QString(LivestockSession&)>& refusal) {
    // The refusal is copied into the handler and asked on each run, not when the map is built,
    // because the user may switch firm in between. kept_window is reached only after an empty
    // answer, so a refused task never asks for its window. The session is read from the main
    // window each time for the same reason.
    return [refusal](LivestockMainWindow& w) {
        const QString text = refusal(w.session());
        if (!text.isEmpty())
            inform_user(text);
        else
            kept_window<Window>(w, w.session()).openWindow();
    };
}

// Follows the convention unless_refused tests for: an empty string means go ahead, any other text
// is shown to the user and stops the task.
QString firm_needed(LivestockSession& s) { return s.isOpen() ? QString() : QStringLiteral("Nejdříve vyberte firmu."); }

// Entries that call kept_window directly make no check of the firm themselves. They count on
// needsFirm in the menu table, which is true for each of them; an action whose needsFirm is turned
// off has to move to unless_refused, as acSmazatZaznamyVMesici does.
const QHash<QString, Handler>& handlers() {
    // The map outlives any single main window, so its functions capture no window or session and
    // take the main window as an argument on each run. Keys must match the names in
    // livestock_menu_actions() letter for letter.
    static const QHash<QString, Handler> map{
        {QStringLiteral("acKonec"), [](LivestockMainWindow& w) { w.close(); }},
        {QStringLiteral("acPovoleneDruhyPohybu"),
         [](LivestockMainWindow& w) { kept_window<MovementTypesWindow>(w, w.session()).openList(); }},
        {QStringLiteral("acKategorie"),
         [](LivestockMainWindow& w) { kept_window<CategoriesWindow>(w, w.session()).openList(); }},
        {QStringLiteral("acStaje"), [](LivestockMainWindow& w) { kept_window<StablesWindow>(w, w.session()).openList(); }},
        {QStringLiteral("acDodavateleOdberatele"),
         [](LivestockMainWindow& w) { kept_window<PartnersWindow>(w, w.session()).openList(false); }},
        {QStringLiteral("acAktualizaceUcetnihoPredpisu"),
         [](LivestockMainWindow& w) { kept_window<PostingRulesWindow>(w, w.session()).openList(); }},
        {QStringLiteral("acZuctovaniMesicnichPohybu"),
         [](LivestockMainWindow& w) { kept_window<LivestockPostingWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acPohybySeznamy"),
         [](LivestockMainWindow& w) { kept_window<DocumentListsWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acSestavyDenikZvirat"),
         [](LivestockMainWindow& w) { kept_window<AnimalJournalWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acSestavyStatistikaPohybu"),
         [](LivestockMainWindow& w) { kept_window<MovementStatisticsWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acSestavyPolozkoveSeznamy"),
         [](LivestockMainWindow& w) { kept_window<ItemListsWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acSestavyKrmneDny"),
         [](LivestockMainWindow& w) { kept_window<FeedDaysWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acUESkot"), unless_refused<CattleRegisterWindow>([](LivestockSession& s) {
             // The four register entries carry the same test and wording as firm_needed, so a
             // change of the message has to be made in all these places.
             return s.isOpen() ? QString() : QStringLiteral("Nejdříve vyberte firmu.");
         })},
        {QStringLiteral("acUEPrasata"), unless_refused<PigRegisterWindow>([](LivestockSession& s) {
             return s.isOpen() ? QString() : QStringLiteral("Nejdříve vyberte firmu.");
         })},
        {QStringLiteral("acStajovyRegistrSkotu"), unless_refused<CattleStableRegisterWindow>([](LivestockSession& s) {
             return s.isOpen() ? QString() : QStringLiteral("Nejdříve vyberte firmu.");
         })},
        {QStringLiteral("acStajovyRegistrPrasat"), unless_refused<PigStableRegisterWindow>([](LivestockSession& s) {
             return s.isOpen() ? QString() : QStringLiteral("Nejdříve vyberte firmu.");
         })},
        {QStringLiteral("acPlanOdpisu"),
         [](LivestockMainWindow& w) { kept_window<DepreciationPlanWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acRocniDanoveOdpisy"),
         [](LivestockMainWindow& w) { kept_window<HerdTaxListWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acZmenaDanovychOdpisu"),
         [](LivestockMainWindow& w) { kept_window<TaxDepreciationChangeWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acZmenaUcetnichOdpisu"),
         [](LivestockMainWindow& w) { kept_window<AccountingDepreciationChangeWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acRocniPrevod"),
         [](LivestockMainWindow& w) { kept_window<LivestockYearEndWindow>(w, w.session()).openWindow(); }},
        {QStringLiteral("acNastaveni"),
         [](LivestockMainWindow& w) { kept_window<SettingsWindow>(w, w.session()).editSettings(); }},
        {QStringLiteral("acZadavaniPohybuMesice"),
         unless_refused<MovementEntryStartWindow>([](LivestockSession& s) { return movement_entry_refusal(s); })},
        {QStringLiteral("acEvidenceHromadna"),
         unless_refused<GroupOpeningWindow>([](LivestockSession& s) { return opening_balances_refusal(s, false); })},
        {QStringLiteral("acEvidencePolozkova"),
         unless_refused<ItemOpeningWindow>([](LivestockSession& s) { return opening_balances_refusal(s, true); })},
        {QStringLiteral("acPohybyProhlizeni"), unless_refused<BrowsingWindow>(firm_needed)},
        {QStringLiteral("acDoplneniHodnot"), unless_refused<CompletionWindow>(firm_needed)},
        // Listed without a firm in the menu, yet there is nothing to delete without one.
        {QStringLiteral("acSmazatZaznamyVMesici"), unless_refused<MonthDeletionWindow>(firm_needed)},
    };
    return map;
}

} // namespace

// Looks at neither needsFirm nor the user's restriction: a caller that wants those respected must
// check them before calling. The handler runs before this returns.
void run_livestock_handler(const QString& name, LivestockMainWindow& window) {
    const auto found = handlers().find(name);
    // Both calls of handlers() return the same static map, which is what makes comparing the two
    // iterators valid.
    if (found == handlers().end()) {
        // Reached when the name has no entry, for instance a row added to the menu table before
        // its handler exists; the user gets a message and nothing else happens.
        inform_user(not_available_text());
        return;
    }
    found.value()(window);
}

} // namespace morvel::livestock
