// A co-worker of the firm's group exchanges a change's staging folder with his link to the Ucet of a
// firm only the clerk may enter, over and over, while the clerk's program runs changes of several
// files: every file of a change is made, opened, renamed and removed under the staging folder the
// change holds, so the private firm stays byte for byte as it was, and the folder's table holds
// the rows of exactly the changes that reported success. The clerk and the co-worker are two
// accounts of one group (root would open any file and hide what the exchange does).
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"
#include "support/clerks_private_firm.h"
#include "support/co_worker.h"
#include "support/number_table.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::ClerksPrivateFirm;
using morvel::test::CoWorkerRacer;
using morvel::test::ExchangedForLink;
using morvel::test::number_table_def;
using morvel::test::numbers_in;
using morvel::test::SharedOffice;

TEST(FolderChangeCoWorker, AStagingFolderExchangedForALinkChangesNothingBehindIt) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const ClerksPrivateFirm private_firm(office.temp());
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Ucet"));
    const QString other = office.group_folder(QStringLiteral("FIRMA26/Prevod"));
    {
        Database db(folder);
        db.createTable(number_table_def(QStringLiteral("Probe")));
        Database source(other);
        source.createTable(number_table_def(QStringLiteral("Setup")));
        source.insert(QStringLiteral("Setup"), {{QStringLiteral("Cislo"), 1}});
    }
    office.temp().write(QStringLiteral("data/FIRMA26/Prevod/Firma.ini"), "[firma]\nnazev=Lhota\n");
    test::hand_to_clerk(office.data() + QStringLiteral("/FIRMA26"));
    const ExchangedForLink staging(folder + u'/' + kChangeFolderName, private_firm.ledger());
    ASSERT_TRUE(staging.planted());
    constexpr int kChanges = 100;
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    {
        // Once the change has made its staging folder, back and forth.
        const CoWorkerRacer racer([&] { staging.exchange_while_holding(".holder"); });
        ASSERT_TRUE(racer.running());
        const bool ran = test::run_as_clerk([&] {
            ::close(told[0]);
            Database db(folder);
            for (int n = 1; n <= kChanges; ++n) {
                try {
                    FolderChange change(db);
                    change.stageTable(QStringLiteral("Probe"));
                    change.staged().insert(QStringLiteral("Probe"), {{QStringLiteral("Cislo"), n}});
                    change.stageNewTable(number_table_def(QStringLiteral("Nova")));
                    change.staged().insert(QStringLiteral("Nova"), {{QStringLiteral("Cislo"), n}});
                    change.stageCopy(other + QStringLiteral("/Setup.db"));
                    change.stageCopy(other + QStringLiteral("/Firma.ini"));
                    change.stageFile(QStringLiteral("Poznamka.txt"), QByteArray::number(n));
                    change.commit();
                } catch (const StoreError& e) {
                    if (e.message().isEmpty()) return false;
                    continue;
                }
                if (::write(told[1], &n, sizeof n) != sizeof n) return false;
            }
            return true;
        });
        ::close(told[1]);
        EXPECT_TRUE(ran);
    }
    QList<int> committed;
    for (int n = 0; ::read(told[0], &n, sizeof n) == sizeof n;) committed << n;
    ::close(told[0]);
    EXPECT_TRUE(private_firm.untouched());
    // A change that said it was done is there, one that failed is not.
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(numbers_in(folder, QStringLiteral("Probe")), committed);
    EXPECT_EQ(numbers_in(folder, QStringLiteral("Nova")), QList<int>{committed.last()});
    EXPECT_EQ(numbers_in(folder, QStringLiteral("Setup")), QList<int>{1});
}
