#include "ledger/main_window/menu_actions.h"

#include "ledger/core/firm/firm_folders.h"
#include "ledger/main_window/ledger_messages.h"

namespace morvel::ledger {

namespace {

MenuActionDef action(const char* name, const char* caption, MenuBand band, bool firm, bool foreign) {
    MenuActionDef def;
    def.name = QString::fromLatin1(name);
    def.caption = QString::fromUtf8(caption);
    def.band = band;
    def.needsFirm = firm;
    def.refusedInForeign = foreign;
    return def;
}

std::vector<MenuActionDef> build_actions() {
    using B = MenuBand;
    std::vector<MenuActionDef> a{
        action("acZakladniParametry", "Základní parametry", B::Left, true, true),
        action("acAdresarObchPartneru", "Adresář", B::Left, true, false),
        action("acUcetniRozvrh", "Účetní rozvrh", B::Left, false, false),
        action("acPovoleneVykony", "Povolené výkony", B::Left, true, true),
        action("acStrediska", "Střediska", B::Left, true, true),
        action("acPredsazovaneTexty", "Předsazované texty", B::Left, true, true),
        action("acSouvztaznosti", "Souvztažnosti", B::Left, true, true),
        action("acNakladyMinulehoRoku", "Náklady minulého roku", B::Left, true, true),
        action("acTiskoveSestavy", "Výstupy", B::Left, false, false),

        action("acMesicniUctovani", "Měsíční účtování", B::Middle, true, true),
        action("acProhlizeni", "Prohlížení", B::Middle, true, false),
        action("acZapocty", "Zápočty", B::Middle, true, true),
        action("acUplnaKontrola", "Úplná kontrola", B::Middle, true, true),
        action("acTiskDokladu", "Tisk dokladů", B::Middle, true, false),
        action("acRocniPrevody", "Roční převody", B::Middle, true, true),
        action("acDohraniSouboru", "Dohrání účetních položek", B::Middle, true, true),
        action("acVstupDoSaldokonta", "Vstup do saldokonta", B::Middle, true, false),
        action("acPohledavkyZavazky", "Pohledávky a závazky", B::Middle, true, false),
        action("acUniverzalniVystup", "Univerzální výstup", B::Middle, true, false),
        action("acCiziMena", "Cizí měna", B::Middle, true, true),

        action("acNedokoncenaVyroba", "Nedokončená výroba", B::Right, true, true),
        action("acRozpusteniRezii", "Rozpuštění režií", B::Right, true, true),
        action("acVstupDoKalkulaci", "Kalkulace", B::Right, true, true),
        action("acDPH", "DPH", B::Right, true, true),
        action("acKontrolniHlaseni", "Kontrolní hlášení", B::Right, true, false),
        action("acSouhrnneHlaseni", "Souhrnné hlášení", B::Right, true, false),
        action("acCashFlow", "Peněžní tok", B::Right, true, true),
        action("acPodnikoveVykazy", "Podnikové výkazy", B::Right, false, false),
        action("acPortalEpo", "Portál EPO", B::Right, false, false),
        action("acRozvahaPrispevkova", "Rozvaha", B::Right, false, false),
        action("acVykazZS", "Výkaz ZaZ", B::Right, false, false),

        action("acObratovaPredvaha", "Obratová předvaha", B::Former, true, false),
        action("acPohybyNaUctu", "Pohyby na účtu", B::Former, true, false),
        action("acRozvahaVykazZisku", "Podnikové výkazy", B::Former, true, true),

        action("acProhlizeniNove", "nové", B::None, false, false),
        action("acUpravitFirmu", "Upravit", B::Top, true, false),
        action("acKonec", "Konec", B::Bottom, false, false),
    };
    for (MenuActionDef& def : a) {
        if (def.name == QLatin1String("acPodnikoveVykazy"))
            def.hint = QStringLiteral("Rozvaha a výkaz zisků a ztráty pro podniky");
        if (def.name == QLatin1String("acRozvahaVykazZisku")) {
            def.notice = QStringLiteral("Tyto výkazy jsou již neplatné. Použijte volbu napravo.");
        }
    }
    return a;
}

} // namespace

const std::vector<MenuActionDef>& ledger_menu_actions() {
    static const std::vector<MenuActionDef> actions = build_actions();
    return actions;
}

const MenuActionDef* find_menu_action(const QString& name) {
    for (const MenuActionDef& def : ledger_menu_actions())
        if (def.name == name) return &def;
    return nullptr;
}

QString no_firm_text() {
    return QStringLiteral("Nejdříve vyberte firmu.");
}
QString foreign_currency_refusal() {
    return QStringLiteral("V adresáři pro cizí měnu je tato volba nepřístupná.");
}

std::optional<QString> firm_guard(const MenuActionDef& action, const QString& firm) {
    if (action.needsFirm && firm.isEmpty()) return no_firm_text();
    return std::nullopt;
}

std::optional<QString> foreign_currency_guard(const MenuActionDef& action, const QString& firm) {
    if (action.refusedInForeign && cizi_mena(firm)) return foreign_currency_refusal();
    return std::nullopt;
}

bool pass_menu_guards(const MenuActionDef& action, const QString& firm) {
    if (const auto refusal = firm_guard(action, firm)) {
        inform(*refusal);
        return false;
    }
    if (!action.notice.isEmpty()) inform(action.notice);
    if (const auto refusal = foreign_currency_guard(action, firm)) {
        inform(*refusal);
        return false;
    }
    return true;
}

bool visible_for_organisation_type(const QString& action_name, int organisation_type) {
    if (action_name == QLatin1String("acPodnikoveVykazy")) return organisation_type == 1;
    if (action_name == QLatin1String("acRozvahaPrispevkova") || action_name == QLatin1String("acVykazZS"))
        return organisation_type == 2;
    return true;
}

} // namespace morvel::ledger
