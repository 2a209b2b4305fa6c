// Payroll's year end stages the next year's payroll in a change of its folder. A co-worker of the
// firm's group exchanges that change's staging folder with his link to the Ucet of a firm only the
// clerk may enter, back and forth, while the clerk's program carries the year: the private firm
// stays byte for byte as it was, and a carry that reports success put the card into the next
// year. The clerk and the co-worker are two accounts of one group (root would open any file and
// hide what the exchange does).
#include "payroll/core/control/bank_record.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/core/year_end/payroll_year_end.h"
#include "platform/store/database.h"
#include "platform/store/store_leftovers.h"
#include "shared/core/keyring_secrets.h"
#include "support/clerks_private_firm.h"
#include "support/co_worker.h"
#include "support/firm_fixture.h"

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::ClerksPrivateFirm;
using morvel::test::CoWorkerRacer;
using morvel::test::ExchangedForLink;
using morvel::test::SharedOffice;

TEST(PayrollYearEndCoWorker, AStagingFolderExchangedForALinkDuringTheCarryChangesNothingBehindIt) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs two accounts (runs as root)";
    SharedOffice office;
    const ClerksPrivateFirm private_firm(office.temp());
    const test::FirmFixture now = test::make_ledger_firm(office.temp(), QStringLiteral("FIRMA26"));
    const test::FirmFixture next(office.temp(), QStringLiteral("FIRMA27"));
    found_payroll_folder(now.payrollFolder(), 2026, office.temp().path());
    {
        store::Database db(now.payrollFolder());
        db.createTable(month_table_layout(QStringLiteral("Listin"), 3));
        db.exec(QStringLiteral("INSERT INTO Os_karty (Cislo, Prijmeni) VALUES (1, 'Novák')"));
    }
    test::hand_to_clerk(office.data());
    test::hand_to_clerk(now.templatesFolder());
    const QString staging = next.payrollFolder() + u'/' + store::kChangeFolderName;
    constexpr int kCarries = 8;
    int carried = 0;
    for (int run = 0; run < kCarries; ++run) {
        SCOPED_TRACE(run);
        // The next year as the ledger's year end leaves it, each run anew.
        QDir(next.payrollFolder()).removeRecursively();
        QDir().mkpath(next.payrollFolder());
        test::hand_to_clerk(next.firmFolder());
        const ExchangedForLink exchanged(staging, private_firm.ledger());
        ASSERT_TRUE(exchanged.planted());
        bool done = false;
        {
            const CoWorkerRacer racer([&] { exchanged.exchange_while_holding(".holder"); });
            ASSERT_TRUE(racer.running());
            done = test::run_as_clerk([&] {
                PayrollYearEndRequest r;
                r.payroll_folder = now.payrollFolder();
                r.next_firm_folder = next.firmFolder();
                r.firm = QStringLiteral("FIRMA26");
                r.next_firm = QStringLiteral("FIRMA27");
                r.year = 2026;
                r.settings = PayrollSettingsRecord::load(payroll_settings_path(now.payrollFolder()));
                ledger::YearEndProgress progress;
                SecretStore secrets{QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000};
                const PayrollYearEndOutcome outcome = transfer_payroll_year(r, progress, secrets);
                if (!outcome.refusal.isEmpty()) ::fprintf(stderr, "%s\n", outcome.refusal.toUtf8().constData());
                return outcome.refusal.isEmpty();
            });
        }
        EXPECT_TRUE(private_firm.untouched());
        if (!done) continue;
        ++carried;
        store::Database db(next.payrollFolder());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Prijmeni FROM Os_karty WHERE Cislo = 1")).toString(), QStringLiteral("Novák"));
    }
    RecordProperty("carried", carried);
}
