#include "launcher/core/programs/module_programs.h"
#include "launcher/launcher_fixture.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel::launcher;
using morvel::test::TempFolder;

TEST(ModuleStart, ProgramGetsTheSingleArgumentMenuAndIsWaitedFor) {
    TempFolder root;
    const QString program = morvel::test::write_script(
        root, "Ucet/Ledgrix", "sleep 0.4\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\nexit 3\n");
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);

    const ModuleRun run = run_module_program(module_program_path(root.path(), "Ucet/Ledgrix"));
    EXPECT_EQ(run.outcome, ModuleRun::Outcome::Finished);
    EXPECT_EQ(run.exit_code, 3);
    // The file exists as soon as the call returns: the launcher waited for the end.
    EXPECT_EQ(root.read("Ucet/args.txt"), "1\nmenu\n");
    EXPECT_GT(ticks, 3);  // the launcher's own timers went on meanwhile
}

TEST(ModuleStart, MissingProgramIsReportedAndNothingRuns) {
    TempFolder root;
    root.write("Wagedir/Payrix", "not executable");
    for (const QString& relative : {QString("Ucet/Ledgrix"), QString("Wagedir/Payrix")}) {
        const QString path = module_program_path(root.path(), relative);
        const ModuleRun run = run_module_program(path);
        EXPECT_EQ(run.outcome, ModuleRun::Outcome::Missing);
        EXPECT_EQ(run.message, "Program " + path + " nebyl nalezen.");
    }
    EXPECT_EQ(start_detached_program(root.file("Vorn/anydesk")),
              "Program " + root.file("Vorn/anydesk") + " nebyl nalezen.");
}

TEST(ModuleStart, SignedInUserIsHandedToTheModuleAndNoOtherValuePasses) {
    TempFolder root;
    const QString program = morvel::test::write_script(
        root, "Zodoziv/Zodoziv", "printf '%s|%s\\n' \"$1\" \"${MORVEL_PRIHLASEN-unset}\" >> \"$(dirname \"$0\")/seen.txt\"\n");
    // A value this launcher inherited must not reach a module started without a signed-in user.
    qputenv("MORVEL_PRIHLASEN", "Cizi");
    EXPECT_EQ(run_module_program(program, "Jana").outcome, ModuleRun::Outcome::Finished);
    EXPECT_EQ(run_module_program(program).outcome, ModuleRun::Outcome::Finished);
    qunsetenv("MORVEL_PRIHLASEN");
    EXPECT_EQ(root.read("Zodoziv/seen.txt"), "menu|Jana\nmenu|unset\n");
}
