#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace morvel {

// Programs are started with an argument list, never through a shell.

// Starts `program` with the one argument `parameter` and blocks until it ends; no events are
// handled meanwhile. The exit code (-1 after a crash); throws ActionError with a Czech message
// when the program cannot be started.
int run_and_wait(const QString& program, const QString& parameter);

// Starts `program` with `arguments` and waits for it in steps of 50 ms, letting the program's
// events (paint, timers) through after each step; the program gets `environment`. The exit code,
// -1 after a crash, or nothing with `error` filled when the program cannot be started.
struct RunResult {
    bool started = false;
    int exit_code = -1;
    QString error;
};
RunResult run_and_wait_events(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// run_and_wait_events; when the program cannot be started, its reason is shown in a message box.
// The exit code, or -1 when it did not start or crashed.
int run_and_wait_shell(const QString& program, const QStringList& arguments);

} // namespace morvel
