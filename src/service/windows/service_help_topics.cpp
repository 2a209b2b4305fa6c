#include "service/windows/service_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::service {

void register_service_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "ob"},         {"TForm150", "ob_firmy"}, {"TForm2", "ob_firmy"},
        {"TForm3", "ob_firmy"},   {"TForm6", "ob_firmy"},   {"TForm4", "ob_vykazy"},
        {"TForm20", "ob_vykazy"},
        {"TForm57", "ob_isp"},    {"TForm58", "ob_isp"},    {"TForm59", "ob_isp"},
        {"TForm60", "ob_isp"},    {"TForm41", "ob_mzdy"},   {"TForm44", "ob_mzdy"},
        {"TForm81", "ob_mzdy"},
        {"TForm31", "ob_udrzba"}, {"TForm133", "ob_udrzba"}, {"TForm168", "ob_udrzba"},
        {"TFExpHlav", "ob_udrzba"},
    });
}

} // namespace morvel::service
