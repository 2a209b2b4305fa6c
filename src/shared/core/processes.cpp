#include "shared/core/processes.h"

#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"

#include <QCoreApplication>
#include <QProcess>

namespace morvel {

namespace {

QString start_error(const QString& program, const QProcess& process) {
    return QStringLiteral("Program „%1“ nelze spustit: %2").arg(program, process.errorString());
}

int exit_code_of(const QProcess& process) {
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

int run_and_wait(const QString& program, const QString& parameter) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, {parameter});
    if (!process.waitForStarted(-1)) throw ActionError(start_error(program, process));
    process.waitForFinished(-1);
    return exit_code_of(process);
}

RunResult run_and_wait_events(const QString& program, const QStringList& arguments,
                              const QProcessEnvironment& environment) {
    RunResult result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        result.error = start_error(program, process);
        return result;
    }
    result.started = true;
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(50))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    result.exit_code = exit_code_of(process);
    return result;
}

int run_and_wait_shell(const QString& program, const QStringList& arguments) {
    const RunResult result = run_and_wait_events(program, arguments);
    if (!result.started) {
        warn_user(result.error);
        return -1;
    }
    return result.exit_code;
}

} // namespace morvel
