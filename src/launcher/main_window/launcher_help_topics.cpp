#include "launcher/main_window/launcher_help_topics.h"

#include "shared/widgets/help_topics.h"

namespace morvel::launcher {

void register_launcher_help_topics(const QString& main_window_class) {
    register_help_topics(main_window_class, {
        {"TFHlavni", "pr"}, {"TNastaveniProgramu", "pr_nastaveni"}, {"TForm158", "pr_zalohovani"},
    });
}

} // namespace morvel::launcher
