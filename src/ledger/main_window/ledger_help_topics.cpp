#include "ledger/main_window/ledger_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::ledger {

void register_ledger_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "uc"},                      {"TForm2", "uc_parametry"},
        {"TForm15", "uc_parametry"},           {"TForm156", "uc_ciselniky"},
        {"TForm157", "uc_ciselniky"},          {"TForm5", "uc_ciselniky"},
        {"TForm6", "uc_ciselniky"},            {"TForm7", "uc_ciselniky"},
        {"TForm8", "uc_ciselniky"},            {"TForm131", "uc_ciselniky"},
        {"TForm110", "uc_ciselniky"},          {"TForm111", "uc_ciselniky"},
        {"TForm99", "uc_ciselniky"},           {"TForm177", "uc_ciselniky"},
        {"TForm10", "uc_mesicni_uctovani"},    {"TForm13", "uc_prohlizeni"},
        {"TForm188", "uc_prohlizeni"},         {"TForm41", "uc_prohlizeni"},
        {"TForm42", "uc_prohlizeni"},          {"TForm43", "uc_prohlizeni"},
        {"TForm14", "uc_prohlizeni_detail"},   {"TForm22", "uc_kontrola"},
        {"TForm170", "uc_kontrola"},           {"TForm48", "uc_tisk_dokladu"},
        {"TForm72", "uc_sluzby_uctovani"},     {"TForm123", "uc_sluzby_uctovani"},
        {"TForm125", "uc_sluzby_uctovani"},    {"TForm126", "uc_sluzby_uctovani"},
        {"TForm118", "uc_sluzby_uctovani"},    {"TForm120", "uc_sluzby_uctovani"},
        {"TForm53", "uc_sluzby_uctovani"},     {"TForm83", "uc_sluzby_uctovani"},
        {"TForm79", "uc_rocni_prevod"},        {"TForm52", "uc_dohrani"},
        {"TForm16", "uc_rekapitulace"},        {"TForm145", "uc_rekapitulace"},
        {"TForm26", "uc_knihy"},               {"TForm189", "uc_knihy"},
        {"TForm32", "uc_saldokonto"},          {"TForm33", "uc_saldokonto"},
        {"TForm116", "uc_saldokonto"},         {"TForm127", "uc_saldokonto"},
        {"TForm73", "uc_saldokonto"},          {"TForm81", "uc_saldokonto_dopisy"},
        {"TForm92", "uc_saldokonto_dopisy"},   {"TForm86", "uc_zapocty"},
        {"TForm87", "uc_zapocty"},             {"TForm88", "uc_zapocty"},
        {"TForm38", "uc_kalkulace"},           {"TForm64", "uc_kalkulace"},
        {"TForm65", "uc_kalkulace"},           {"TForm66", "uc_kalkulace"},
        {"TForm67", "uc_kalkulace"},           {"TForm49", "uc_naklady"},
        {"TForm50", "uc_naklady"},             {"TForm55", "uc_naklady"},
        {"TForm56", "uc_naklady"},             {"TForm76", "uc_naklady"},
        {"TForm77", "uc_naklady"},             {"TForm69", "uc_vystupy"},
        {"TForm103", "uc_vystupy"},            {"TForm115", "uc_vystupy"},
        {"TForm130", "uc_vystupy"},            {"TForm134", "uc_vystupy"},
        {"TForm153", "uc_vystupy"},            {"TForm197", "uc_vystupy"},
        {"TForm179gordic", "uc_gordic_56gg"},
        {"TForm36", "uc_dph"},                 {"TForm176", "uc_dph"},
        {"TForm137", "uc_dph_priznani"},       {"TForm149", "uc_kontrolni_hlaseni"},
        {"TForm97", "uc_souhrnne_hlaseni"},    {"TForm152", "uc_vykazy"},
        {"TForm154", "uc_vykazy"},             {"TForm155", "uc_vykazy"},
        {"TForm113", "uc_penezni_tok"},        {"TFRozvaha", "uc_vykazy_prispevkove"},
        {"TFVykaz", "uc_vykazy_prispevkove"},  {"TFVykazDet", "uc_vykazy_prispevkove"},
        {"TForm57", "uc_vykazy_parametry"},    {"TForm58", "uc_vykazy_parametry"},
        {"TForm60", "uc_vykazy_parametry"},    {"TForm61", "uc_vykazy_parametry"},
        {"TForm59", "uc_vykazy_parametry"},    {"TForm62", "uc_vykazy_parametry"},
    });
}

} // namespace morvel::ledger
