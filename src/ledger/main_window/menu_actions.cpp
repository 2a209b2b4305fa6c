#include "ledger/main_window/menu_actions.h"

#include "ledger/firm/firm_folders.h"
#include "ledger/main_window/ledger_messages.h"

namespace morvel::ledger {

namespace {

MenuActionSpec action(const char* name, const char* caption, MenuBand band, bool firm, bool foreign) {
    MenuActionSpec spec;
    spec.name = QString::fromLatin1(name);
    spec.caption = QString::fromUtf8(caption);
    spec.band = band;
    spec.needsFirm = firm;
    spec.refusedInForeign = foreign;
    return spec;
}

std::vector<MenuActionSpec> build_actions() {
    using B = MenuBand;
    std::vector<MenuActionSpec> a{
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
    for (MenuActionSpec& spec : a) {
        if (spec.name == QLatin1String("acPodnikoveVykazy"))
            spec.hint = QStringLiteral("Rozvaha a výkaz zisků a ztráty pro podniky");
        if (spec.name == QLatin1String("acRozvahaVykazZisku")) {
            spec.notice = QStringLiteral("Tyto výkazy jsou již neplatné. Použijte volbu napravo.");
            spec.buttonHidden = true;
        }
    }
    return a;
}

} // namespace

const std::vector<MenuActionSpec>& ledger_menu_actions() {
    static const std::vector<MenuActionSpec> actions = build_actions();
    return actions;
}

const MenuActionSpec* find_menu_action(const QString& name) {
    for (const MenuActionSpec& spec : ledger_menu_actions())
        if (spec.name == name) return &spec;
    return nullptr;
}

QString no_firm_text() {
    return QStringLiteral("Nejdříve vyberte firmu.");
}
QString foreign_currency_refusal() {
    return QStringLiteral("V adresáři pro cizí měnu je tato volba nepřístupná.");
}

std::optional<QString> firm_guard(const MenuActionSpec& action, const QString& firm) {
    if (action.needsFirm && firm.isEmpty()) return no_firm_text();
    return std::nullopt;
}

std::optional<QString> foreign_currency_guard(const MenuActionSpec& action, const QString& firm) {
    if (action.refusedInForeign && cizi_mena(firm)) return foreign_currency_refusal();
    return std::nullopt;
}

bool pass_menu_guards(const MenuActionSpec& action, const QString& firm) {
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
