#include "launcher/core/programs/module_programs.h"

#include "shared/core/processes.h"
#include "shared/core/signed_in_user.h"

#include <QFileInfo>
#include <QProcess>

namespace morvel::launcher {

const std::vector<ModuleProgram>& module_programs() {
    static const std::vector<ModuleProgram> programs{
        {QStringLiteral("acUcetnictvi"), QStringLiteral("Účetnictví"), QStringLiteral("Ucet/Ledgrix")},
        {QStringLiteral("acMzdy"), QStringLiteral("Mzdy"), QStringLiteral("Wagedir/Payrix")},
        {QStringLiteral("acMajetek"), QStringLiteral("Majetek"), QStringLiteral("Inv_maj/Daz")},
        {QStringLiteral("acVuradur"), QStringLiteral("Faktury"), QStringLiteral("Vuradur/Vuradur")},
        {QStringLiteral("acZudodo"), QStringLiteral("Zásoby"), QStringLiteral("Zudodo/Zudodo")},
        {QStringLiteral("acZodoziv"), QStringLiteral("Zvířata"), QStringLiteral("Zodoziv/Zodoziv")},
        {QStringLiteral("acRaruzezu"), QStringLiteral("Obslužné"), QStringLiteral("Firma/Raruzezu")},
    };
    return programs;
}

QString module_program_path(const QString& install_root, const QString& relative_path) {
    return install_root + QLatin1Char('/') + relative_path;
}

QString program_missing_text(const QString& program_path) {
    return QStringLiteral("Program %1 nebyl nalezen.").arg(program_path);
}

namespace {
bool program_present(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}
} // namespace

ModuleRun run_module_program(const QString& program_path, const QString& signed_in_user) {
    ModuleRun run;
    if (!program_present(program_path)) {
        run.outcome = ModuleRun::Outcome::Missing;
        run.message = program_missing_text(program_path);
        return run;
    }
    const RunResult result = run_and_wait_events(program_path, {QStringLiteral("menu")}, environment_for_user(signed_in_user));
    if (!result.started) {
        run.outcome = ModuleRun::Outcome::NotStarted;
        run.message = result.error;
        return run;
    }
    run.exit_code = result.exit_code;
    return run;
}

QString start_detached_program(const QString& program_path, const QStringList& arguments) {
    if (!program_present(program_path)) return program_missing_text(program_path);
    if (!QProcess::startDetached(program_path, arguments))
        return QStringLiteral("Program %1 nelze spustit.").arg(program_path);
    return {};
}

} // namespace morvel::launcher
