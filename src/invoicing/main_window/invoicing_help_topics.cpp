#include "invoicing/main_window/invoicing_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::invoicing {

void register_invoicing_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "fa"},                        {"TForm5", "fa_faktura_vydana"},
        {"TForm13", "fa_cenik"},                 {"TForm159", "fa_neskladove_polozky"},
        {"TForm160", "fa_neskladove_polozky"},   {"TFTestQRPreview", "fa_archiv_faktur"},
        {"TForm7", "fa_zauctovani"},             {"TForm156", "fa_ciselniky"},
        {"TForm11", "fa_ciselniky"},             {"TForm12", "fa_ciselniky"},
        {"TForm2", "fa_bankovni_ucty"},          {"TForm20", "fa_kniha_faktur"},
        {"TForm21", "fa_kniha_faktur"},          {"TForm27", "fa_kniha_faktur"},
        {"TForm32", "fa_kniha_faktur"},          {"TForm33", "fa_kniha_faktur"},
        {"TForm19", "fa_rocni_prevod"},          {"TForm15", "fa_skladova_fakturace"},
        {"TForm16", "fa_skladova_fakturace"},    {"TForm17", "fa_skladova_fakturace"},
        {"TForm18", "fa_skladova_fakturace"},    {"TForm35", "fa_uroky_z_prodleni"},
        {"TForm36", "fa_uroky_z_prodleni"},      {"TForm37", "fa_uroky_z_prodleni"},
        {"TForm38", "fa_uroky_z_prodleni"},      {"TForm39", "fa_uroky_z_prodleni"},
    });
}

} // namespace morvel::invoicing
