#include "ledger_install.h"
#include "support/checkout_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

// The built program copied into the install root's Ucet folder, as the launcher finds it.
QString install_program(const test::LedgerInstall& install) {
    const QString program = install.programPath();
    QFile::remove(program);
    if (!QFile::copy(morvel::test::binary_dir() + QStringLiteral("/programs/Ledgrix"), program)) return {};
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    return program;
}

// Starts the program and watches for the control record its firm opening writes.
bool opens_firm(const test::LedgerInstall& install, const QStringList& arguments, int watch_ms) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(install.programPath(), arguments);
    EXPECT_TRUE(process.waitForStarted());
    const QString control = install.firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx");
    QElapsedTimer clock;
    clock.start();
    bool opened = false;
    while (!opened && clock.elapsed() < watch_ms && process.state() == QProcess::Running) {
        QThread::msleep(50);
        opened = QFileInfo::exists(control);
    }
    process.kill();
    process.waitForFinished();
    return opened || QFileInfo::exists(control);
}

} // namespace

TEST(LedgerProgram, RefusesToStartWithoutMenuArgument) {
    test::LedgerInstall started;
    ASSERT_FALSE(install_program(started).isEmpty());
    // With "menu" the program opens the firm of Morvel.ini, which proves the watch.
    EXPECT_TRUE(opens_firm(started, {QStringLiteral("menu")}, 60000));

    for (const QStringList& arguments : {QStringList{}, QStringList{"MENU"}, QStringList{"jine", "menu"}}) {
        test::LedgerInstall refused;
        ASSERT_FALSE(install_program(refused).isEmpty());
        EXPECT_FALSE(opens_firm(refused, arguments, 3000)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(refused.temp.file("Ucet/Cestina.db")));
    }
}
