#include "payroll/core/menu/payroll_menu.h"

namespace morvel::payroll {

const std::vector<PayrollAction>& payroll_actions() {
    static const std::vector<PayrollAction> actions{
        {"acPracovnici", "Pracovníci", 0, "Číselníky"},
        {"acStroje", "Stroje", 0, "Číselníky"},
        {"acFixniPolozky", "Fixní položky", 0, "Číselníky"},
        {"acExterniVstup", "Externí vstup", 0, "Číselníky"},
        {"acPojistovnyFondy", "Pojišťovny a fondy", 0, "Číselníky"},
        {"acPracovniKalendar", "Pracovní kalendář", 0, "Číselníky"},
        {"acEvidenceDochazky", "Evidence docházky", 0, "Číselníky", false},
        {"acNastaveniParametru", "Nastavení mezd", 0, "Nastavení"},
        {"acNastaveniVL", "Parametry výplatní listiny", 0, "Nastavení"},
        {"acNastaveniUcetnihoPredpisu", "Účetní předpis", 0, "Nastavení"},
        {"acHrubeMzdyNahrady", "Hrubé mzdy a náhrady", 1, "Zpracování"},
        {"acVypocetVyplat", "Výpočet výplat", 1, "Zpracování"},
        {"acProhlizetZakladniSoubory", "Prohlížení mezd", 1, "Zpracování"},
        {"acZuctovaniMezd", "Zúčtování mezd", 1, "Zpracování"},
        {"acZuctovaniMechanizace", "Zúčtování mechanizace", 1, "Zpracování"},
        {"acUzaverky", "Uzávěrky", 1, "Zpracování"},
        {"acPrumeryNaNahrady", "Průměry na náhrady", 1, "Zpracování"},
        {"acPrumeryNaNemoc", "Průměry na nemoc", 1, "Zpracování"},
        {"acPortalCssz", "ePortál", 1, "Různé"},
        {"acRocniPrevod", "Roční převod", 1, "Různé"},
        {"acZakladniMesicniChody", "Základní měsíční chody", 2, "Výstupy"},
        {"acPolozkovaStatistika", "Položková statistika", 2, "Výstupy"},
        {"acSumarniStatistika", "Sumární statistika", 2, "Výstupy"},
        {"acMzdoveListySeznamyPracovniku", "Mzdové listy a seznamy pracovníků", 2, "Výstupy"},
        {"acPotvrzeni", "Hromadné oznámení zdrav. poj.", 2, "Výstupy"},
        {"acZapoctoveListy", "Zápočtové listy", 2, "Výstupy"},
        {"acSumarPodleStredisek", "Sumář podle středisek", 2, "Výstupy"},
        {"acRocniZuctovaniDane", "Výpočet daně a daňového zvýhodnění", 2, "Výstupy"},
        {"acPrehledOVysiPojistneho", "Přehled o výši pojistného", 2, "Výstupy"},
        {"acJmhz", "Jednotné měsíční hlášení", 2, "Nové"},
    };
    return actions;
}

const PayrollAction* find_payroll_action(const QString& name) {
    for (const PayrollAction& a : payroll_actions())
        if (a.name == name) return &a;
    return nullptr;
}

std::optional<QString> payroll_firm_guard(const PayrollAction& action, const QString& firm) {
    if (action.needs_firm && firm.isEmpty()) return QStringLiteral("Nejdříve vyberte firmu.");
    return std::nullopt;
}

QString payroll_without_layout_text(int year) {
    return QStringLiteral("Mzdy roku %1 nejsou založeny: nejprve uložte strukturu výplatní listiny.").arg(year);
}

QString insurance_statement_form(int year) {
    if (year >= 2010 && year <= 2014) return QStringLiteral("TFPrehPoj");
    if (year == 2015) return QStringLiteral("TFPrehPoj2015");
    if (year >= 2016 && year <= 2024) return QStringLiteral("TForm148");
    if (year >= 2025 && year <= 9999) return QStringLiteral("TForm199");
    return QStringLiteral("TForm117");
}

} // namespace morvel::payroll
