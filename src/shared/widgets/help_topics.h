#pragma once
#include <QString>

#include <initializer_list>

namespace morvel {

// The help pages of a program's windows by form name ("TForm32"), registered by its main window
// for the windows under it: `main_window_class` is the main window's class name. help_topic_of
// (help_window.h) reads them.
struct HelpTopicOfForm {
    const char* form;
    const char* topic;
};
void register_help_topics(const QString& main_window_class, std::initializer_list<HelpTopicOfForm> topics);

} // namespace morvel
