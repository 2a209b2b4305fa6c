#include "payroll/main_window/payroll_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::payroll {

void register_payroll_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "mz"},                               {"TForm14", "mz_nastaveni_mezd"},
        {"TFStavProjektu", "mz_uzaverky"},              {"TForm2", "mz_struktura_vyplatni_listiny"},
        {"TForm3", "mz_struktura_vyplatni_listiny"},    {"TForm4", "mz_struktura_vyplatni_listiny"},
        {"TForm5", "mz_struktura_vyplatni_listiny"},    {"TForm11", "mz_fixni_polozky"},
        {"TForm12", "mz_fixni_polozky"},                {"TForm13", "mz_fixni_polozky"},
        {"TForm114", "mz_pracovnici"},                  {"TForm26", "mz_fondy"},
        {"Tfmz003", "mz_fondy"},                        {"TForm15", "mz_stroje"},
        {"TForm16", "mz_stroje"},                       {"TForm74", "mz_externi_vstupy"},
        {"TForm132", "mz_externi_vstupy"},              {"TForm35", "mz_ucetni_predpis"},
        {"TForm37", "mz_ucetni_predpis"},               {"TForm6", "mz_pracovnici"},
        {"TForm7", "mz_pracovnici_detail"},             {"TForm9", "mz_deti"},
        {"TFRpd", "mz_pracovni_kalendare"},             {"TFRpdDet", "mz_pracovni_kalendare"},
        {"TForm17", "mz_hrube_mzdy_a_nahrady"},         {"TForm50", "mz_blokovani_cistych_mezd"},
        {"TForm51", "mz_blokovani_cistych_mezd"},       {"TFNahrady", "mz_hrube_mzdy_a_nahrady"},
        {"TForm43", "mz_hrube_mzdy_a_nahrady"},         {"TForm18", "mz_hrube_mzdy_prohlizeni"},
        {"TForm19", "mz_hrube_mzdy_prohlizeni"},        {"TForm110", "mz_hrube_mzdy_prohlizeni"},
        {"TForm20", "mz_hrube_mzdy_prohlizeni"},        {"TForm90", "mz_hrube_mzdy_prohlizeni"},
        {"TForm21", "mz_vypocet_vyplat"},               {"TForm66", "mz_vypocet_vyplat"},
        {"TForm133", "mz_prohlizeni_mezd"},             {"TForm41", "mz_bankovni_prikazy"},
        {"TForm38", "mz_bankovni_prikazy_parametry"},   {"TForm199", "mz_pvpoj"},
        {"TForm148", "mz_pvpoj"},                       {"TForm59", "mz_hromadne_oznameni_zdravotni_pojistovne"},
        {"TForm112", "mz_seznam_pojistencu"},           {"TFPrehPoj", "mz_pvpoj"},
        {"TFPrehPoj2015", "mz_pvpoj"},                  {"TForm117", "mz_pvpoj"},
        {"TForm44", "mz_odvody_z_mezd"},                {"TForm89", "mz_vystupy_pro_penzijni_fond"},
        {"TForm31", "mz_polozkova_statistika"},         {"TForm47", "mz_prohlizeni_vyplatni_listiny"},
        {"TForm48", "mz_tisk_vyplatni_listiny"},        {"TForm52", "mz_sumarni_statistika"},
        {"TForm103", "mz_sumar_podle_stredisek"},
        {"TForm79", "mz_mzdove_listy"},
        {"TForm101", "mz_zapoctove_listy"},
    });
}

} // namespace morvel::payroll
