#include "assets/main_window/asset_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::assets {

void register_asset_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TForm1", "ma"},
    });
}

} // namespace morvel::assets
