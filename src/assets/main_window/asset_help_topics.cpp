/*
 * Links windows to help pages under the class name of the main window passed in. The left-hand
 * names match the object names that windows set, such as TForm3 on the asset card, and several
 * windows may share one page.
 */
#include "assets/main_window/asset_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::assets {

void register_asset_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "ma"},           {"TForm14", "ma_ddm"},     {"TForm15", "ma_ddm"},
        {"TForm26", "ma_ddm"},      {"TForm27", "ma_ddm"},     {"TForm28", "ma_ddm"},
        {"TForm19", "ma_vybery"},   {"TForm37", "ma_mistnosti"}, {"TForm38", "ma_mistnosti"},
        {"TForm13", "ma_osoby_skupiny"}, {"TForm22", "ma_inventura"}, {"TForm16", "ma_ddm_tisk"},
        {"TForm2", "ma_evidence"},  {"TForm3", "ma_karta"},
        {"TForm4", "ma_zuctovani"}, {"TForm5", "ma_zuctovani"}, {"TForm35", "ma_evidence"}, {"TForm32", "ma_hledani"},
        {"TForm12", "ma_rocni_prevod"}, {"TForm7", "ma_tisk"},
    });
}

} // namespace morvel::assets
