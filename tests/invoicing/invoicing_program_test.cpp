#include "invoicing_install.h"
#include "support/checkout_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

// Starts the built program from the install root's Vuradur folder, as the launcher does, and
// watches for the control record its firm opening makes.
bool opens_firm(const test::InvoicingInstall& install, const QStringList& arguments, int watch_ms) {
    const QString program = install.programPath();
    QFile::remove(program);
    if (!QFile::copy(morvel::test::binary_dir() + QStringLiteral("/programs/Vuradur"), program)) return false;
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted());
    const QString record = install.invoicingFolder() + QStringLiteral("/rid_fa_z.idx");
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(record) && clock.elapsed() < watch_ms && process.state() == QProcess::Running)
        QThread::msleep(50);
    process.kill();
    process.waitForFinished();
    return QFileInfo::exists(record);
}

} // namespace

TEST(InvoicingProgram, StartsOnlyFromTheMenu) {
    test::InvoicingInstall started;
    EXPECT_TRUE(opens_firm(started, {QStringLiteral("menu")}, 60000));
    test::InvoicingInstall refused;
    EXPECT_FALSE(opens_firm(refused, {}, 3000));
}
