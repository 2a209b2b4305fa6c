// A co-worker of the office's group, while the clerk packs a branch's firm into the shared send
// folder and unpacks branches' archives, exchanges the folders the work goes through for links to
// a firm of the clerk's that only the clerk may enter: that firm stays byte for byte as it was and
// no archive holds a byte of it. The clerk and the co-worker are two accounts of one group (root
// would open any file and hide what the exchanges do).
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "service/core/consolidation/firm_archive.h"
#include "support/clerks_private_firm.h"
#include "support/co_worker.h"
#include "support/firm_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <vector>

using namespace morvel;
using morvel::test::as_co_worker;
using morvel::test::ClerksPrivateFirm;
using morvel::test::CoWorkerRacer;
using morvel::test::ExchangedForLink;
using morvel::test::SharedOffice;

namespace {

QByteArray bytes(const QString& path) { return QFile::encodeName(path); }

// A branch's firm in the office's data root, as the clerk's program made it in group mode.
QString branch_firm(const SharedOffice& office, const QString& name) {
    const test::FirmFixture firm = test::make_ledger_firm(office.temp(), name);
    store::Database payroll(firm.payrollFolder());
    payroll.createTable(store::TableBuilder(QStringLiteral("Os_karty")).integer(QStringLiteral("Cislo")).build());
    payroll.insert(QStringLiteral("Os_karty"), {{QStringLiteral("Cislo"), 1}});
    office.temp().write(QStringLiteral("data/") + name + QStringLiteral("/Mzdy/ispv_ind.ini"), "[POB]\nkod=1\n");
    test::hand_to_clerk(firm.firmFolder());
    return firm.firmFolder();
}

// The co-worker's folder `decoy` whose every entry (named as the files of `firm`'s modules are) is
// a link to the clerk's key: a copy folder exchanged for it would hand the archive the key.
bool plant_decoy(const QString& decoy, const QString& firm, const ClerksPrivateFirm& private_firm) {
    QStringList names;
    for (const QString& module : {QStringLiteral("Ucet"), QStringLiteral("Mzdy")})
        names << QDir(firm + u'/' + module).entryList(QDir::Files);
    const QString key = private_firm.ledger() + QStringLiteral("/Firma.ini");
    return as_co_worker([&] {
        if (::mkdir(bytes(decoy), 0700) != 0) return false;
        for (const QString& name : names)
            if (::symlink(bytes(key), bytes(decoy + u'/' + name)) != 0) return false;
        return true;
    });
}

// Exchanges each folder named from `prefix` on in `folder` with the decoy `decoy_name` beside it.
void exchange_folders_in(const QByteArray& folder, const QByteArray& prefix, const char* decoy_name) {
    DIR* listing = ::opendir(folder.constData());
    if (!listing) return;
    const QByteArray decoy = folder + '/' + decoy_name;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_type != DT_DIR || std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0 ||
            std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0 ||
            std::strcmp(entry->d_name, decoy_name) == 0)
            continue;
        const QByteArray found = folder + '/' + entry->d_name;
        ::renameat2(AT_FDCWD, found.constData(), AT_FDCWD, decoy.constData(), RENAME_EXCHANGE);
    }
    ::closedir(listing);
}

bool any_leaked_into(const QStringList& archives) {
    for (const QString& archive : archives)
        if (ClerksPrivateFirm::leaked_into(test::archive_contents(archive))) return true;
    return false;
}

} // namespace

// The send folder is the office's: the copies an archive is packed from never lie there, so a copy
// folder exchanged there for one of links cannot be; one the co-worker tries to exchange in the
// system's temporary folder stays the clerk's.
TEST(ConsolidationCoWorker, PackingIntoASharedSendFolderPutsNothingOfThePrivateFirmInAnArchive) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const ClerksPrivateFirm private_firm(office.temp());
    const QString firm = branch_firm(office, QStringLiteral("POB26"));
    const QString send = office.temp().mkdir(QStringLiteral("odesli"));
    ::chmod(bytes(send), 0770);
    // A folder is moved to another folder only by who may write it: the decoys lie beside what
    // they are exchanged with, one in the send folder, one in the system's temporary folder.
    const char* decoy = ".podvrh-kolegy";
    ASSERT_TRUE(plant_decoy(send + u'/' + QLatin1String(decoy), firm, private_firm));
    const QString temp_decoy = QDir::temp().filePath(QStringLiteral("%1-%2").arg(QLatin1String(decoy)).arg(::getpid()));
    const auto drop_temp_decoy = qScopeGuard([&] { QDir(temp_decoy).removeRecursively(); });
    ASSERT_TRUE(plant_decoy(temp_decoy, firm, private_firm));
    const QByteArray temp_decoy_name = bytes(QFileInfo(temp_decoy).fileName());
    const QByteArray send_folder = bytes(send), system_temp = bytes(QDir::tempPath());
    {
        const CoWorkerRacer racer([&] {
            exchange_folders_in(send_folder, "", decoy);
            exchange_folders_in(system_temp, ".morvel-kopie-", temp_decoy_name.constData());
        });
        ASSERT_TRUE(racer.running());
        EXPECT_TRUE(test::run_as_clerk([&] {
            for (int run = 0; run < 10; ++run) {
                try {
                    service::pack_firm_archive(firm, {QStringLiteral("Ucet"), QStringLiteral("Mzdy")},
                                               send + QStringLiteral("/pob26-%1.zip").arg(run));
                } catch (const FileError& e) {
                    ::fprintf(stderr, "%s\n", e.what());
                } catch (const store::StoreError& e) {
                    ::fprintf(stderr, "%s\n", e.what());
                }
            }
            return true;
        }));
    }
    const QStringList archives = QDir(send).entryList({QStringLiteral("*.zip")}, QDir::Files);
    EXPECT_EQ(archives.size(), 10);
    QStringList paths;
    for (const QString& archive : archives) paths << send + u'/' + archive;
    EXPECT_FALSE(any_leaked_into(paths));
    EXPECT_TRUE(test::archive_contents(paths.value(0)).contains("SQLite format 3"));
    EXPECT_TRUE(private_firm.untouched());
}

// The target's module folder, the target itself and the unpacking folder beside it exchanged for
// links to the private firm: nothing of the archive lands there, nothing there is replaced.
TEST(ConsolidationCoWorker, UnpackingWhileItsFoldersAreExchangedForLinksLeavesThePrivateFirmAsItWas) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const ClerksPrivateFirm private_firm(office.temp());
    const QString source = branch_firm(office, QStringLiteral("POB27"));
    const QString incoming = office.temp().mkdir(QStringLiteral("prijem"));
    const QString archive = incoming + QStringLiteral("/pob27.zip");
    service::pack_firm_archive(source, {QStringLiteral("Ucet"), QStringLiteral("Mzdy")}, archive);
    test::hand_to_clerk(incoming);
    const QString target = office.data() + QStringLiteral("/POB28");
    ASSERT_TRUE(test::run_as_clerk([&] {
        service::unpack_firm_archive(archive, target);
        return true;
    }));
    const std::vector<std::shared_ptr<ExchangedForLink>> exchanged{
        std::make_shared<ExchangedForLink>(target + QStringLiteral("/Ucet"), private_firm.ledger()),
        std::make_shared<ExchangedForLink>(target, private_firm.path()),
        std::make_shared<ExchangedForLink>(office.data() + QStringLiteral("/.morvel-rozbaleni"), private_firm.ledger())};
    for (const auto& entry : exchanged) ASSERT_TRUE(entry->planted());
    int unpacked = 0;
    {
        const CoWorkerRacer racer([&] {
            for (const auto& entry : exchanged) entry->exchange();
        });
        ASSERT_TRUE(racer.running());
        for (int run = 0; run < 10; ++run)
            unpacked += test::run_as_clerk([&] {
                try {
                    service::unpack_firm_archive(archive, target);
                    return true;
                } catch (const FileError& e) {
                    ::fprintf(stderr, "%s\n", e.what());
                    return false;
                }
            });
    }
    EXPECT_TRUE(private_firm.untouched());
    RecordProperty("unpacked", unpacked);
}

// A folder inside Ucet holding a table, exchanged with a link to the private firm's Ucet (which
// holds a table of the same name): the tables are copied through the folders the copy opened, so
// no archive ever holds the private table.
TEST(ConsolidationCoWorker, AFolderInsideUcetExchangedForALinkPutsNoPrivateTableInAnArchive) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const ClerksPrivateFirm private_firm(office.temp());
    const QString documents = office.data() + QStringLiteral("/POB29/Ucet/Doklady");
    {
        const test::FirmFixture made = test::make_ledger_firm(office.temp(), QStringLiteral("POB29"));
        QDir().mkpath(documents);
        store::Database db(documents);
        db.createTable(store::TableBuilder(QStringLiteral("Probe")).text(QStringLiteral("Text"), 60).build());
        db.insert(QStringLiteral("Probe"), {{QStringLiteral("Text"), QStringLiteral("doklad pobocky")}});
    }
    for (const QString& entry : QDir(documents).entryList(QDir::Files | QDir::Hidden))
        if (entry.startsWith(QLatin1String(".morvel-store"))) QFile::remove(documents + u'/' + entry);
    const QString firm = office.data() + QStringLiteral("/POB29");
    test::hand_to_clerk(firm);
    const QString outgoing = office.temp().mkdir(QStringLiteral("vlastni"));
    test::hand_to_clerk(outgoing);
    ::chmod(bytes(outgoing), 0700);
    const ExchangedForLink exchanged(documents, private_firm.ledger());
    ASSERT_TRUE(exchanged.planted());
    {
        const CoWorkerRacer racer([&] {
            exchanged.exchange();
        });
        ASSERT_TRUE(racer.running());
        EXPECT_TRUE(test::run_as_clerk([&] {
            for (int run = 0; run < 30; ++run) {
                try {
                    service::pack_firm_archive(firm, {QStringLiteral("Ucet")}, outgoing + QStringLiteral("/pob29-%1.zip").arg(run));
                } catch (const FileError& e) {
                    ::fprintf(stderr, "%s\n", e.what());
                } catch (const store::StoreError& e) {
                    ::fprintf(stderr, "%s\n", e.what());
                }
            }
            return true;
        }));
    }
    QStringList archives;
    for (const QString& archive : QDir(outgoing).entryList({QStringLiteral("*.zip")}, QDir::Files)) archives << outgoing + u'/' + archive;
    EXPECT_FALSE(archives.isEmpty());
    EXPECT_FALSE(any_leaked_into(archives));
    EXPECT_TRUE(private_firm.untouched());
}
