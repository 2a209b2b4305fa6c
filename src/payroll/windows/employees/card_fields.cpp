#include "payroll/windows/employees/card_fields.h"

#include "payroll/core/employees/card_rules.h"
#include "payroll/core/employees/minimum_base_waiver.h"

namespace morvel::payroll {

const std::vector<CardField>& card_fields() {
    using K = CardEntryKind;
    static const std::vector<CardField> fields{
        {0, QStringLiteral("Číslo pracovníka"), QStringLiteral("Cislo"), QStringLiteral("Nyní"), K::Integer, 6},
        {0, QStringLiteral("Číslo pracovníka"), QStringLiteral("Cislo_min_rok"), QStringLiteral("Minulý rok"), K::Integer, 6},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Jmeno"), QStringLiteral("Jméno"), K::Text, 20},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Prijmeni"), QStringLiteral("Příjmení"), K::Text, 30},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Titul"), QStringLiteral("Titul"), K::Text, 15},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Prijmeni_puvodni"), QStringLiteral("Rodné příjmení"), K::Text, 30},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("rc"), QStringLiteral("Rodné číslo"), K::Text, 20},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("narozen"), QStringLiteral("Narozen"), K::Date, 0},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Misto_narozeni"), QStringLiteral("Místo narození"), K::Text, 50},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Ulice"), QStringLiteral("Ulice"), K::Text, 30},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Bydliste"), QStringLiteral("Bydliště"), K::Text, 30},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("PSC"), QStringLiteral("PSČ"), K::Text, 6},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("Posta"), QStringLiteral("Pošta"), K::Text, 15},
        {0, QStringLiteral("Osobní údaje"), QStringLiteral("klice"), QStringLiteral("Rozlišovací klíče"), K::Text, 100},
        {0, QStringLiteral("Plat"), QStringLiteral("KratitPlat"), QStringLiteral("Stálý plat a osob. ohodnocení krátit podle RPD vč. dnů a hod."), K::Check, 0},
        {0, QStringLiteral("Plat"), QStringLiteral("Staly_plat"), QStringLiteral("Stálý plat"), K::Integer, 6},
        {0, QStringLiteral("Plat"), QStringLiteral("Os_oh_1"), QStringLiteral("Osobní ohodnocení 1"), K::Integer, 6},
        {0, QStringLiteral("Plat"), QStringLiteral("Os_oh_2"), QStringLiteral("Osobní ohodnocení 2"), K::Integer, 6},
        {0, QStringLiteral("Plat"), QStringLiteral("Os_oh_3"), QStringLiteral("Osobní ohodnocení 3"), K::Integer, 6},
        {0, QStringLiteral("Plat"), QStringLiteral("Os_oh_4"), QStringLiteral("Osobní ohodnocení 4"), K::Integer, 6},
        {0, QStringLiteral("Plat"), QStringLiteral("Os_oh_5"), QStringLiteral("Osobní ohodnocení 5"), K::Integer, 6},
        {0, QStringLiteral("Zařazení"), QStringLiteral("Stredisko"), QStringLiteral("Kmenové středisko"), K::Integer, 2},
        {0, QStringLiteral("Zařazení"), QStringLiteral("Vykon"), QStringLiteral("Účtovat na výkon"), K::Integer, 3},
        {0, QStringLiteral("Zařazení"), QStringLiteral("tpd"), QStringLiteral("Týdenní pracovní doba"), K::Decimal, 5},
        {0, QStringLiteral("Zařazení"), QStringLiteral("Osobni_ucet"), QStringLiteral("Osobní účet"), K::Integer, 3},
        {0, QStringLiteral("Zařazení"), QStringLiteral("Sazba_OT"), QStringLiteral("Sazba za osobní třídu"), K::Decimal, 8},
        {0, QStringLiteral("Zařazení"), QStringLiteral("Cely_plat_sporit"), QStringLiteral("Celý plat spořit do sloupce"), K::Integer, 2},
        {0, QStringLiteral("Nárok na dovolenou"), QStringLiteral("Dovolena_nevycerpano"), QStringLiteral("Nevyčerpáno loni - dnů"), K::Decimal, 5},
        {0, QStringLiteral("Nárok na dovolenou"), QStringLiteral("DOVOLENA_NEVYCERPANO_HOD"), QStringLiteral("Nevyčerpáno loni - hodin"), K::Decimal, 5},
        {0, QStringLiteral("Nárok na dovolenou"), QStringLiteral("Dovolena_narok"), QStringLiteral("Nárok letos - hodin"), K::Decimal, 5},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Clenstvi_OS"), QStringLiteral("Člen odborového svazu"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Zamestnanec"), QStringLiteral("Zaměstnanec (opak člena)"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Duchodce"), QStringLiteral("Důchodce 1. 1."), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Student"), QStringLiteral("Student"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Osamela_osoba"), QStringLiteral("Osamělá osoba"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("NEREZIDENT"), QStringLiteral("Nerezident"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Rocni_zuctovani"), QStringLiteral("Roční zúčtování"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("Podepsal_prohlaseni"), QStringLiteral("Podepsal prohlášení na měsíce"), K::Check, 0},
        {1, QStringLiteral("Zařazení pracovníka"), QStringLiteral("PROHLASENI_MESICE"), QStringLiteral("Měsíce prohlášení"), K::Text, 26},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("Jake_socialni"), QStringLiteral("Sociální pojištění"), K::Choice, 0},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("Jake_zdravotni"), QStringLiteral("Zdravotní pojištění"), K::Choice, 0},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("Jaka_dan"), QStringLiteral("Daň"), K::Choice, 0},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("Cislo_zdrav_poj"), QStringLiteral("Číslo zdravotní pojišťovny"), K::Integer, 3},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("TYP_SLEVY_SOC"), QStringLiteral("Typ slevy poj. zaměstnavatele"), K::Choice, 0},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("Min_vz_neuplatni"), QStringLiteral("Minimální vyměřovací základ se neuplatní"), K::Choice, 0},
        {1, QStringLiteral("Pojištění a daň"), QStringLiteral("Kdo_plati_dan"), QStringLiteral("Mzdu bude zdaňovat pracovník"), K::Integer, 6},
        {1, QStringLiteral("Slevy na dani"), QStringLiteral("Odp_poplatnik"), QStringLiteral("Poplatník"), K::Integer, 6},
        {1, QStringLiteral("Slevy na dani"), QStringLiteral("Invalidita"), QStringLiteral("Invalidita"), K::Choice, 0},
        {1, QStringLiteral("Slevy na dani"), QStringLiteral("Odp_invalidita"), QStringLiteral("Sleva za invaliditu"), K::Shown, 0},
        {1, QStringLiteral("Slevy na dani"), QStringLiteral("Odp_ostatni"), QStringLiteral("Student"), K::Integer, 6},
        {1, QStringLiteral("Slevy na dani"), QStringLiteral("Odp_manzelka"), QStringLiteral("Manžel/ka"), K::Shown, 0},
        {1, QStringLiteral("Penzijní fond"), QStringLiteral("Cislo_penz_fondu"), QStringLiteral("Číslo PF"), K::Integer, 2},
        {1, QStringLiteral("Penzijní fond"), QStringLiteral("penz_fond_podnik_sazba"), QStringLiteral("Sazba"), K::Decimal, 4},
        {1, QStringLiteral("Penzijní fond"), QStringLiteral("penz_fond_podnik_smlouva"), QStringLiteral("Smlouva"), K::Integer, 10},
        {1, QStringLiteral("Pracovní poměr"), QStringLiteral("pomer_od"), QStringLiteral("Poměr od"), K::OptionalDate, 0},
        {1, QStringLiteral("Pracovní poměr"), QStringLiteral("pomer_do"), QStringLiteral("Poměr do"), K::OptionalDate, 0},
        {1, QStringLiteral("Pracovní poměr"), QStringLiteral("CSSZ114"), QStringLiteral("Skutečný nástup (pro e-Podání) DDMMRR"), K::Text, 6},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_0"), QStringLiteral("Prosinec minulého roku"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_1"), QStringLiteral("Leden"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_2"), QStringLiteral("Únor"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_3"), QStringLiteral("Březen"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_4"), QStringLiteral("Duben"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_5"), QStringLiteral("Květen"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_6"), QStringLiteral("Červen"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_7"), QStringLiteral("Červenec"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_8"), QStringLiteral("Srpen"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_9"), QStringLiteral("Září"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_10"), QStringLiteral("Říjen"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_11"), QStringLiteral("Listopad"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na nemoc"), QStringLiteral("Prum_nemoc_12"), QStringLiteral("Prosinec"), K::Decimal, 8},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovD1akt"), QStringLiteral("Denní 1. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovH1akt"), QStringLiteral("Hodinový 1. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovD2akt"), QStringLiteral("Denní 2. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovH2akt"), QStringLiteral("Hodinový 2. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovD3akt"), QStringLiteral("Denní 3. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovH3akt"), QStringLiteral("Hodinový 3. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovD4akt"), QStringLiteral("Denní 4. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovH4akt"), QStringLiteral("Hodinový 4. čtvrtletí"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovD4min"), QStringLiteral("Denní 4. čtvrtletí minulého roku"), K::Decimal, 10},
        {2, QStringLiteral("Průměry na dovolenou"), QStringLiteral("PdovH4min"), QStringLiteral("Hodinový 4. čtvrtletí minulého roku"), K::Decimal, 10},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_1"), QStringLiteral("Hledisko 1"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_2"), QStringLiteral("Hledisko 2"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_3"), QStringLiteral("Hledisko 3"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_4"), QStringLiteral("Hledisko 4"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_5"), QStringLiteral("Hledisko 5"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_6"), QStringLiteral("Hledisko 6"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_7"), QStringLiteral("Hledisko 7"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_8"), QStringLiteral("Hledisko 8"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_9"), QStringLiteral("Hledisko 9"), K::Integer, 6},
        {3, QStringLiteral("Volitelná hlediska"), QStringLiteral("Volit_10"), QStringLiteral("Hledisko 10"), K::Integer, 6},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit1"), QStringLiteral("Leden"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit2"), QStringLiteral("Únor"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit3"), QStringLiteral("Březen"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit4"), QStringLiteral("Duben"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit5"), QStringLiteral("Květen"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit6"), QStringLiteral("Červen"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit7"), QStringLiteral("Červenec"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit8"), QStringLiteral("Srpen"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit9"), QStringLiteral("Září"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit10"), QStringLiteral("Říjen"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit11"), QStringLiteral("Listopad"), K::Decimal, 8},
        {3, QStringLiteral("Benefity [Kč]"), QStringLiteral("Benefit12"), QStringLiteral("Prosinec"), K::Decimal, 8},
        {4, QStringLiteral("Text na mzdovém listu"), QStringLiteral("Text_ml"), QStringLiteral("Text na mzdovém listu"), K::Memo, 0},
        {5, QStringLiteral("Zkratky"), QStringLiteral("CSSZ101"), QStringLiteral("Stát"), K::Text, 2},
        {5, QStringLiteral("Zkratky"), QStringLiteral("CSSZ105"), QStringLiteral("Státní občanství"), K::Text, 2},
        {5, QStringLiteral("Zkratky"), QStringLiteral("CSSZ107"), QStringLiteral("Místo výkonu činnosti"), K::Text, 2},
        {5, QStringLiteral("Osobní údaje"), QStringLiteral("CSSZ102"), QStringLiteral("Pohlaví"), K::Choice, 0},
        {5, QStringLiteral("Osobní údaje"), QStringLiteral("CSSZ103"), QStringLiteral("Rodinný stav"), K::Choice, 0},
        {5, QStringLiteral("Osobní údaje"), QStringLiteral("CSSZ104"), QStringLiteral("Počet dětí (pouze ženy)"), K::Integer, 2},
        {5, QStringLiteral("Osobní údaje"), QStringLiteral("CSSZ113"), QStringLiteral("Všechna předchozí příjmení"), K::Text, 100},
        {5, QStringLiteral("Zaměstnání"), QStringLiteral("CSSZ108"), QStringLiteral("Předpokl. hrubý měsíční příjem"), K::Decimal, 8},
        {5, QStringLiteral("Zaměstnání"), QStringLiteral("CSSZ106"), QStringLiteral("Druh činnosti (platný do roku 2008)"), K::Text, 1},
        {5, QStringLiteral("Zaměstnání"), QStringLiteral("Cssz_druh_cinnosti"), QStringLiteral("Druh činnosti"), K::Choice, 0},
        {5, QStringLiteral("Zaměstnání"), QStringLiteral("Zam_maleho_rozsahu"), QStringLiteral("Zaměstnání malého rozsahu"), K::Check, 0},
        {5, QStringLiteral("Zaměstnání"), QStringLiteral("CSSZ111"), QStringLiteral("Důchod"), K::Choice, 0},
        {5, QStringLiteral("Zaměstnání"), QStringLiteral("CSSZ112"), QStringLiteral("Důchod pobírán od DDMMRR"), K::Text, 6},
        {5, QStringLiteral("Nemocenské pojištění"), QStringLiteral("Cssz_inso"), QStringLiteral("Název současného orgánu nem. pojištění (mimo ČSSZ)"), K::Text, 100},
        {5, QStringLiteral("Nemocenské pojištění"), QStringLiteral("Cssz_insp"), QStringLiteral("Název předchozího orgánu nem. pojištění (mimo ČSSZ)"), K::Text, 100},
        {6, QStringLiteral("Adresa pobytu v ČR je-li trvalý pobyt mimo ČR"), QStringLiteral("CSSZ121"), QStringLiteral("Ulice"), K::Text, 48},
        {6, QStringLiteral("Adresa pobytu v ČR je-li trvalý pobyt mimo ČR"), QStringLiteral("CSSZ123"), QStringLiteral("č.p."), K::Text, 8},
        {6, QStringLiteral("Adresa pobytu v ČR je-li trvalý pobyt mimo ČR"), QStringLiteral("CSSZ122"), QStringLiteral("Obec"), K::Text, 48},
        {6, QStringLiteral("Adresa pobytu v ČR je-li trvalý pobyt mimo ČR"), QStringLiteral("CSSZ124"), QStringLiteral("PSČ"), K::Text, 5},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ131"), QStringLiteral("Název"), K::Text, 100},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ137"), QStringLiteral("Cizozemské číslo pojištěnce"), K::Text, 25},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("Cnp_specifikace"), QStringLiteral("Specifikace"), K::Choice, 0},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ132"), QStringLiteral("Ulice"), K::Text, 48},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ134"), QStringLiteral("č.p."), K::Text, 8},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ133"), QStringLiteral("Obec"), K::Text, 48},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ135"), QStringLiteral("Post Code"), K::Text, 11},
        {6, QStringLiteral("Identifikace posledního cizozemského nositele pojištění"), QStringLiteral("CSSZ136"), QStringLiteral("Stát"), K::Text, 2},
    };
    return fields;
}

namespace {

CardChoice coded(const QStringList& items, const QStringList& codes) {
    CardChoice choice{items, {}};
    for (const QString& code : codes) choice.codes << code;
    return choice;
}

CardChoice numbered(const QStringList& items, int first) {
    CardChoice choice{items, {}};
    for (int i = 0; i < items.size(); ++i) choice.codes << first + i;
    return choice;
}

// The first character of each item is its code.
CardChoice lettered(const QStringList& items) {
    CardChoice choice{items, {}};
    for (const QString& item : items) choice.codes << item.left(1);
    return choice;
}

} // namespace

CardChoice card_choice(const QString& column) {
    if (column == QLatin1String("Invalidita"))
        return numbered({QStringLiteral("není"), QStringLiteral("částečná (1. a 2. stupeň)"),
                         QStringLiteral("plná (3. stupeň)"), QStringLiteral("ZTP/P"), QStringLiteral("plná a ZTP/P")},
                        0);
    if (column == QLatin1String("Min_vz_neuplatni")) return numbered(minimum_base_waiver_items(), 0);
    if (column == QLatin1String("TYP_SLEVY_SOC"))
        return coded({QStringLiteral("nemá"), "a", "b", "c", "d", "e", "f", "g"}, {"", "a", "b", "c", "d", "e", "f", "g"});
    if (column == QLatin1String("CSSZ102"))
        return coded({QStringLiteral("Muž"), QStringLiteral("Žena"), QStringLiteral("Nezjištěno")},
                     {"M", QStringLiteral("Ž"), "0"});
    if (column == QLatin1String("CSSZ103"))
        return coded({QStringLiteral("Nezjištěn"), QStringLiteral("Svobodný / -á"), QStringLiteral("Ženatý / Vdaná"),
                      QStringLiteral("Rozvedený / -á"), QStringLiteral("Ovdovělý / -á")},
                     {"", "1", "2", "4", "5"});
    if (column == QLatin1String("CSSZ111")) return lettered(pension_items());
    if (column == QLatin1String("Cssz_druh_cinnosti")) return lettered(activity_kind_items());
    if (column == QLatin1String("Cnp_specifikace"))
        return coded({QStringLiteral("--- neurčeno ---"), QStringLiteral("Poslední"), QStringLiteral("Současný"),
                      QStringLiteral("Není")},
                     {"", "P", "S", "N"});
    // The insurance and tax lists get their texts from the firm's rates when shown.
    return numbered({"1", "2", "3", "4", "5"}, 1);
}

} // namespace morvel::payroll
