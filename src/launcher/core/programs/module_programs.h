#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::launcher {

// A module program the main menu starts: its action, caption and path under the install root.
struct ModuleProgram {
    QString action;
    QString caption;
    QString relative_path;
};

// The seven module programs in menu order.
const std::vector<ModuleProgram>& module_programs();

QString module_program_path(const QString& install_root, const QString& relative_path);

QString program_missing_text(const QString& program_path);

// How a start ended.
struct ModuleRun {
    enum class Outcome { Finished, Missing, NotStarted } outcome = Outcome::Finished;
    int exit_code = -1;
    QString message;  // Czech text for Missing and NotStarted
};

// Starts the program with the single argument "menu" (no shell), handing it the signed-in user
// (shared/core/signed_in_user.h), and waits for its end in steps of 50 ms while this program's
// own events and timers go on.
ModuleRun run_module_program(const QString& program_path, const QString& signed_in_user = QString());

// Starts an outside program without waiting; the Czech reason when it cannot be started.
QString start_detached_program(const QString& program_path, const QStringList& arguments = {});

} // namespace morvel::launcher
