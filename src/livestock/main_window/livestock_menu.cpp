/*
 * Holds the one table of the livestock menu and finds actions in it by name. The main window reads
 * it to make actions, place buttons, apply restrictions and learn whether a firm is needed, and
 * the handler map is keyed by the same names. A new action therefore needs a row here and a
 * handler under the same name, or choosing it gives only the fallback answer.
 */
#include "livestock/main_window/livestock_menu.h"

namespace morvel::livestock {

namespace {

// Names are plain ASCII, while captions carry Czech letters and must be read as UTF-8. A row that
// leaves out the last argument needs an open firm.
LivestockMenuAction action(const char* name, const char* caption, int column, bool firm = true) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), column, firm};
}

} // namespace

const std::vector<LivestockMenuAction>& livestock_menu_actions() {
    // Built on the first call and kept until the program ends, so the pointers
    // find_livestock_action returns into it stay valid.
    static const std::vector<LivestockMenuAction> actions{
        action("acZadavaniPohybuMesice", "Zadávání pohybů", 1),
        action("acPohybyProhlizeni", "Prohlížení", 1),
        action("acPohybySeznamy", "Seznamy dokladů", 1),
        action("acDoplneniHodnot", "Ruční doplnění hodnot", 1),
        action("acDodavateleOdberatele", "Dodavatelé a odběratelé", 1),
        action("acPovoleneDruhyPohybu", "Druhy pohybů", 1),
        action("acStaje", "Stáje", 1),
        action("acKategorie", "Kategorie", 1),
        action("acEvidenceHromadna", "Evidence hromadná", 1),
        action("acEvidencePolozkova", "Evidence položková", 1),
        action("acAktualizaceUcetnihoPredpisu", "Účetní předpis", 2),
        action("acZuctovaniMesicnichPohybu", "Zúčtování měsíčních pohybů", 2),
        action("acPlanOdpisu", "Plán odpisů", 2),
        action("acRocniDanoveOdpisy", "Roční daňové odpisy", 2),
        action("acZmenaDanovychOdpisu", "Změna daňových odpisů", 2),
        action("acZmenaUcetnichOdpisu", "Změna účetních odpisů", 2),
        action("acRocniPrevod", "Roční převod", 2),
        action("acSestavyDenikZvirat", "Deník zvířat", 2),
        action("acSestavyStatistikaPohybu", "Statistika pohybů", 2),
        action("acSestavyPolozkoveSeznamy", "Položkové seznamy", 2),
        action("acSestavyKrmneDny", "Krmné dny", 2),
        action("acUESkot", "ÚE skotu", 3),
        action("acStajovyRegistrSkotu", "Stájový registr skotu", 3),
        action("acUEPrasata", "ÚE prasat", 3),
        action("acStajovyRegistrPrasat", "Stájový registr prasat", 3),
        action("acNastaveni", "Nastavení", 3),
        action("acSmazatZaznamyVMesici", "Smazat záznamy v měsíci", 3, false),
        action("acKonec", "Konec", 0, false),
    };
    return actions;
}

// Compares whole names, case included, and returns nullptr when none fits. For example, acStaje
// gives column 1 with a firm needed, acKonec column 0 without.
const LivestockMenuAction* find_livestock_action(const QString& name) {
    for (const LivestockMenuAction& a : livestock_menu_actions())
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace morvel::livestock
