// An installation its owner ran alone, put into group mode by the commands the README gives and
// then opened by a colleague: two accounts of one group, which the test (as root) becomes in
// child processes.
#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_startup.h"
#include "support/checkout_paths.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <exception>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace morvel;

namespace {

constexpr gid_t office = 61250;
constexpr uid_t owner = 61251;
constexpr uid_t colleague = 61252;

// What `step` returns (its message, or what it found), run as `account` of the office's group.
QString as_account(uid_t account, const std::function<QString()>& step) {
    int channel[2];
    if (::pipe(channel) != 0) return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        QString answer;
        if (::setgroups(1, &office) != 0 || ::setgid(office) != 0 || ::setuid(account) != 0) {
            answer = QStringLiteral("could not become the account");
        } else {
            try {
                answer = step();
            } catch (const std::exception& e) {
                answer = QString::fromUtf8(e.what());
            }
        }
        const QByteArray bytes = answer.toUtf8();
        (void)!::write(channel[1], bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(channel[0]);
    ::waitpid(pid, nullptr, 0);
    return QString::fromUtf8(bytes);
}

int run_shell(uid_t account, const QString& script) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(1, &office) != 0 || ::setgid(office) != 0 || ::setuid(account) != 0) ::_exit(126);
        const QByteArray text = script.toUtf8();
        ::execl("/bin/bash", "bash", "-euc", text.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The README's commands that put an installation into group mode: its indented block that sets
// ROOT, DATA and SKUPINA, with the test's installation in place of the example's values.
QString readme_group_commands(const QString& root, const QString& data) {
    QFile readme(test::source_dir() + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) return {};
    QStringList block;
    bool in_block = false;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QString command = line.trimmed();
        if (!in_block && command.startsWith(QLatin1String("ROOT=")) && command.contains(QLatin1String("SKUPINA="))) {
            in_block = true;
            block << QStringLiteral("ROOT='%1' DATA='%2' SKUPINA=%3").arg(root, data).arg(office);
            continue;
        }
        if (in_block && command.isEmpty()) break;
        if (in_block) block << command;
    }
    return block.join(QLatin1Char('\n'));
}

QString firm_name_read(const QString& ledger_folder) {
    store::Database db(ledger_folder);
    return ledger::read_firm_setup(db).adr1;
}

} // namespace

TEST(GroupModeInstall, TheReadmesCommandsLetAColleagueOfTheGroupOpenTheFirm) {
    if (::geteuid() != 0) GTEST_SKIP() << "two accounts of one group need the test to run as root";
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp, QStringLiteral("DEMO26"));
    const QString root = temp.path(), ini = temp.file(QStringLiteral("Morvel.ini"));
    temp.write(QStringLiteral("Morvel.ini"), "[data]\nroot=" + firm.dataRoot().toUtf8() + "\n[system]\ndir_vystupy=" +
                                                 root.toUtf8() + "/vystupy\n[Backup]\nroot=" + firm.backupRoot().toUtf8() + "\n");
    {
        store::Database db(firm.ledgerFolder());
        ledger::FirmSetup setup = ledger::read_firm_setup(db);
        setup.adr1 = QStringLiteral("Demonstrační firma s.r.o.");
        ledger::write_firm_setup(db, setup);
    }
    // As its owner's runs left it: every folder and file the owner's alone.
    ASSERT_EQ(run_shell(0, QStringLiteral("chown -R %1:%2 '%3' && chmod -R go-rwx '%3'").arg(owner).arg(office).arg(root)), 0);
    const auto open_firm = [&] {
        apply_data_sharing_setting(ini);
        const QStringList firms = ledger::list_firm_folders(firm.dataRoot());
        return firms.join(QLatin1Char(',')) + QLatin1Char('|') + firm_name_read(firm.ledgerFolder());
    };
    const auto save_ini = [&] {
        write_ini_string(ini, QStringLiteral("Firma"), QStringLiteral("uc"), QStringLiteral("DEMO26"));
        return QStringLiteral("uloženo");
    };

    const QString refused = as_account(colleague, open_firm);
    EXPECT_TRUE(refused.contains(QStringLiteral("nemáte právo"))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("neexistuje")) || refused.contains(QStringLiteral("Příkaz"))) << refused.toStdString();
    const QString unlocked = as_account(colleague, save_ini);
    EXPECT_TRUE(unlocked.contains(QStringLiteral("Morvel.ini.lock“ nelze zamknout pro zápis. Do složky „%1“ nemáte právo").arg(root)))
        << unlocked.toStdString();

    const QString commands = readme_group_commands(root, firm.dataRoot());
    ASSERT_TRUE(commands.contains(QStringLiteral("sdilet_se_skupinou=1"))) << commands.toStdString();
    ASSERT_EQ(run_shell(owner, commands), 0) << commands.toStdString();

    EXPECT_EQ(as_account(colleague, open_firm), QStringLiteral("DEMO26|Demonstrační firma s.r.o."));
    EXPECT_EQ(as_account(colleague, save_ini), QStringLiteral("uloženo"));
    // A table the owner keeps to himself is named with the right the colleague lacks.
    const QString setup_file = firm.ledgerFolder() + QStringLiteral("/Setup.db");
    ASSERT_EQ(run_shell(owner, QStringLiteral("chmod 600 '%1'").arg(setup_file)), 0);
    EXPECT_EQ(as_account(colleague, [&] { return firm_name_read(firm.ledgerFolder()); }),
              QStringLiteral("Soubor „%1“ nemáte právo číst.").arg(setup_file));
    ASSERT_EQ(run_shell(owner, QStringLiteral("chmod 660 '%1'").arg(setup_file)), 0);

    // What the colleague writes the owner reads, and the other way round.
    EXPECT_EQ(as_account(colleague, [&] {
                  apply_data_sharing_setting(ini);
                  store::Database db(firm.ledgerFolder());
                  ledger::FirmSetup setup = ledger::read_firm_setup(db);
                  setup.adr1 = QStringLiteral("Zapsala kolegyně");
                  ledger::write_firm_setup(db, setup);
                  return QStringLiteral("zapsáno");
              }),
              QStringLiteral("zapsáno"));
    EXPECT_EQ(as_account(owner, [&] {
                  apply_data_sharing_setting(ini);
                  return firm_name_read(firm.ledgerFolder());
              }),
              QStringLiteral("Zapsala kolegyně"));
    set_data_sharing(DataSharing::Owner);
}
