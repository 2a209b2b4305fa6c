#include "service/main_window/service_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::service {

void register_service_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "ob"},         {"TForm150", "ob_firmy"}, {"TForm2", "ob_firmy"},
        {"TForm3", "ob_firmy"},   {"TForm6", "ob_firmy"},   {"TForm4", "ob_vykazy"},
        {"TForm20", "ob_vykazy"},
        {"TForm57", "ob_isp"},    {"TForm58", "ob_isp"},    {"TForm59", "ob_isp"},
        {"TForm60", "ob_isp"},    {"TForm41", "ob_mzdy"},   {"TForm44", "ob_mzdy"},
        {"TForm81", "ob_mzdy"},   {"TForm62", "ob_mzdy"},
        {"TForm31", "ob_udrzba"}, {"TForm133", "ob_udrzba"}, {"TForm168", "ob_udrzba"},
        {"TFExpHlav", "ob_udrzba"}, {"TFKonsolidace", "ob_konsolidace"},
        {"TForm5", "ob_denik"},   {"TForm53", "ob_denik"},  {"TForm12", "ob_denik"},
        {"TForm7", "ob_blok"},    {"TForm8", "ob_blok"},    {"TForm14", "ob_exporty"},
        {"TForm16", "ob_exporty"}, {"TForm54", "ob_exporty"}, {"TForm17", "ob_kontroly"},
        {"TForm18", "ob_kontroly"}, {"TForm48", "ob_kontroly"}, {"TForm23", "ob_zasoby"},
        {"TForm29", "ob_majetek"}, {"TForm42", "ob_majetek"}, {"TForm61", "ob_majetek"},
        {"TForm24", "ob_posta"},  {"TForm25", "ob_posta"},  {"TForm196", "ob_posta"},
        {"TForm27", "ob_posta"},  {"TForm50", "ob_posta"},
        {"TExportDat", "ob_export_morvel9"},
    });
}

} // namespace morvel::service
