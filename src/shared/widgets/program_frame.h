#pragma once
#include "shared/core/czech_formats.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace morvel {

// What one module program tells the frame about itself.
struct ProgramInfo {
    QString title;                  // application title, also the caption of the error window
    bool icon_cleanup_hint = true;  // the start warning's third line (every module but the ledger)
};

// The warning shown when a module program is started other than from the suite's main menu.
QString start_refusal_text(bool icon_cleanup_hint);
// The module's name after the suite's caption ("Morvel Mzdy" gives "Mzdy").
QString module_display_name(const QString& title);
inline QString start_refusal_caption() { return QStringLiteral("Upozornění"); }

// True when the first argument after the program path is exactly "menu".
bool is_started_from_menu(const QStringList& arguments);

// The keys every window of a program has: Enter moves on, F1 opens the window's help page, fields
// select their content on entry and take no control characters (keyboard_rules.h, help_window.h).
void install_program_keys();

// Shows an unexpected error's text in a modal error box titled with the program title.
void show_error_window(const QString& text);

// Delivers one event and turns an escaping exception into the error window; the program goes on.
bool notify_guarded(QApplication& app, QObject* receiver, QEvent* event);

// The application object of every module program: unexpected errors never end the program, and
// the core's questions and notes show as the kit's boxes.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// A module's main(): checks the start argument, sets the formats and the title, shows the main
// window made by the factory and runs the event loop. Returns the process exit code.
int run_program(int argc, char** argv, const ProgramInfo& def,
                const std::function<std::unique_ptr<QWidget>()>& make_main_window);
// The same on an application object that already exists, with the given start arguments
// (tests drive a program's start this way).
int run_program_in(QApplication& app, const QStringList& arguments, const ProgramInfo& def,
                   const std::function<std::unique_ptr<QWidget>()>& make_main_window);

// The title set by run_program (or by a test); the error window's caption.
const QString& program_title();
void set_program_title(const QString& title);

// The answer of a menu action that a menu file names without a handler of the program.
QString not_available_text();
void show_not_available(QWidget* parent = nullptr);

} // namespace morvel
