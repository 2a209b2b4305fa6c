#include "stock/main_window/stock_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::stock {

void register_stock_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "za"},                   {"TForm5", "za_parametry"},
        {"TForm43", "za_parametry"},        {"TForm3", "za_parametry"},
        {"TForm2", "za_parametry"},         {"TForm4", "za_parametry"},
        {"TForm6", "za_mesicni_pohyby"},    {"TForm7", "za_mesicni_pohyby"},
        {"TForm8", "za_mesicni_pohyby"},    {"TForm38", "za_mesicni_pohyby"},
        {"TForm10", "za_prohlizeni_pohybu"}, {"TForm33", "za_prohlizeni_pohybu"},
        {"TForm34", "za_presun"},           {"TForm35", "za_presun"},
        {"TForm11", "za_ucetni_predpis"},   {"TForm12", "za_zuctovani"},
        {"TForm142", "za_kontrola_stavu"},  {"TForm25", "za_rocni_prevod"},
        {"TForm37", "za_dohrani"},          {"TForm14", "za_tisk_ceniku"},
        {"TForm18", "za_tisk_pohybu"},      {"TForm28", "za_inventurni_soupis"},
        {"TForm9", "za_cenik"},             {"TForm26", "za_cenik"},
        {"TForm164", "za_skladove_doklady"}, {"TForm165", "za_skladove_doklady"},
    });
}

} // namespace morvel::stock
