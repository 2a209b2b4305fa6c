/*
 * Hands the shared help code one table that ties window form names to help page keys, filed under
 * the class name of the main window. Several forms may share a page: TForm4, TForm5 and TForm36
 * all lead to zv_kategorie. The main window calls this from its constructor, before it builds its
 * menu.
 */
#include "livestock/main_window/livestock_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::livestock {

// The class name has to be the one Qt's meta object reports, namespaces included; the main window
// passes metaObject()->className().
void register_livestock_help_topics(const QString& main_window_class) {
    // The left names are form names such as TForm1, which the main window sets as its object name,
    // so renaming a form means changing its row too. The row for TForm1 gives "zv", the same page
    // the main window sets for itself with set_help_topic.
    register_help_topics(main_window_class, {
        {"TForm1", "zv"},
        {"TForm2", "zv_druhy_pohybu"},     {"TForm3", "zv_druhy_pohybu"},
        {"TForm4", "zv_kategorie"},        {"TForm5", "zv_kategorie"},   {"TForm36", "zv_kategorie"},
        {"TForm6", "zv_staje"},            {"TForm7", "zv_staje"},
        {"TForm44", "zv_dodavatele"},      {"TForm64", "zv_dodavatele"},
        {"TForm33", "zv_nastaveni"},
        {"TForm8", "zv_pocatecni_stavy"},  {"TForm9", "zv_pocatecni_stavy"},
        {"TForm13", "zv_zadavani_pohybu"}, {"TForm14", "zv_pohyby"}, {"TSmazatZaznamyVMesici", "zv_smazat_mesic"},
        {"TForm28", "zv_ucetni_predpis"},  {"TForm29", "zv_ucetni_predpis"}, {"TForm41", "zv_ucetni_predpis"},
        {"TForm30", "zv_zuctovani"},       {"TForm48", "zv_rocni_prevod"},
        {"TForm55", "zv_odpisy"},          {"TForm51", "zv_odpisy"},
        {"TForm74", "zv_zmena_odpisu"},    {"TForm75", "zv_zmena_odpisu"},
        {"TForm57", "zv_seznamy_dokladu"}, {"TForm59", "zv_seznamy_dokladu"},
        {"TForm20", "zv_denik_zvirat"},    {"TForm21", "zv_denik_zvirat"}, {"TForm22", "zv_denik_zvirat"},
        {"TForm23", "zv_statistika_pohybu"}, {"TForm24", "zv_statistika_pohybu"},
        {"TForm25", "zv_polozkove_seznamy"}, {"TForm26", "zv_polozkove_seznamy"}, {"TForm140", "zv_polozkove_seznamy"},
        {"TForm42", "zv_polozkove_seznamy"}, {"TForm35", "zv_polozkove_seznamy"}, {"TForm27", "zv_polozkove_seznamy"},
        {"TForm37", "zv_krmne_dny"},       {"TForm38", "zv_krmne_dny"}, {"TForm39", "zv_krmne_dny"}, {"TForm40", "zv_krmne_dny"},
        {"TForm43", "zv_ue_skotu"},        {"TForm46", "zv_ue_skotu"},   {"TForm47", "zv_ue_skotu"},
        {"TForm50", "zv_ue_prasat"},       {"TForm53", "zv_ue_prasat"},
        {"TForm61", "zv_stajovy_registr"},      {"TForm72", "zv_stajovy_registr_prasat"},
        {"TForm17", "zv_prohlizeni"},      {"TForm18", "zv_prohlizeni"}, {"TForm19", "zv_prohlizeni"}, {"TForm49", "zv_prohlizeni"},
        {"TForm54", "zv_prohlizeni"},      {"TForm60", "zv_prohlizeni"},
        {"TForm70", "zv_doplneni_hodnot"}, {"TForm71", "zv_doplneni_hodnot"},
    });
}

} // namespace morvel::livestock
