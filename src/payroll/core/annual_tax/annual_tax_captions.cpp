#include "payroll/core/annual_tax/annual_tax_captions.h"

namespace morvel::payroll {

const std::vector<AnnualTaxCaption>& annual_tax_captions() {
    static const std::vector<AnnualTaxCaption> captions{
        {1, "1.", "Úhrn příjmů od všech plátců", true},
        {2, "2.", "neobsazeno", false},
        {3, "3.", "neobsazeno", false},
        {4, "4.", "hodnota darů", true},
        {5, "5.", "úroky z úvěru (úvěrů)", true},
        {6, "6.", "příspěvek na penzijní připojištění", true},
        {7, "7.", "pojistné na soukromé životní pojištění", true},
        {8, "8.", "členské příspěvky člena odborové organizace", true},
        {30, "9.", "úhrady za zkoušky ověřující výsledky vzdělání", true},
        {9, "10.", "Nezdanitelné částky celkem", false},
        {10, "11.", "Základ daně snížený o nezdanitelné částky (zaokrouhlený na celé stovky Kč dolů)", false},
        {11, "12.", "Vypočtená daň", false},
        {12, "13.", "a) na poplatníka", true},
        {13, "14.", "b) na manžela (manželku)", false},
        {14, "15.", "c) na invaliditu prvního nebo druhého stupně", true},
        {15, "16.", "d) na invaliditu třetího stupně", true},
        {16, "17.", "e) poplatník je držitelem průkazu ZTP/P", true},
        {17, "18.", "f) poplatník se soust. připravuje na bud. povolání", true},
        {33, "18a.", "písm. g) za umístění dítěte", true},
        {18, "19.", "Slevy na dani podle § 35ba zákona celkem", false},
        {19, "20.", "Daň po slevě na dani (musí být >= 0)", false},
        {20, "21.", "Úhrn sraž. záloh na daň", true},
        {21, "22.", "Přeplatek (označ +) je-li ř. 21 > 20 / Nedoplatek (označ -) je-li ř. 21 < 20", false},
        {22, "23.", "Daňové zvýhodnění - nárok celkem", true},
        {23, "24.", "z toho sleva na dani", false},
        {24, "25.", "daňový bonus", false},
        {25, "26.", "Zúčtování záloh - daň po slevě", false},
        {26, "27.", "Rozdíl na dani po slevě", false},
        {27, "28.", "Vyplacené měsíční daňové bonusy od všech plátců", true},
        {28, "29.", "Rozdíl na daňovém bonusu (ř. 25 - ř. 28)", false},
        {29, "30.", "Doplatek ze zúčtování (kladná částka), nedoplatek ze zúčt. (záporná částka) (ř. 27 + ř. 29)", false},
        {31, "31. a)", "Doplatek ze zúčtování (z ř. 30) činí a) - přeplatek na dani po slevě", false},
        {32, "31. b)", "b) - doplatek na daňovém bonusu", false},
    };
    return captions;
}

} // namespace morvel::payroll
