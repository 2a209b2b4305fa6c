#include "demo/demo_firm.h"
#include "invoicing/core/control/issued_invoice_record.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "service/core/firm/firm_switch.h"
#include "shared/core/ini_access.h"
#include "support/checkout_paths.h"
#include "support/temp_folder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace morvel;

namespace {

// An install root of its own whose Morvel.ini points at its data/.
QString install_root(const test::TempFolder& temp, const QString& name) {
    temp.write(name + "/Morvel.ini", "[data]\nroot=" + temp.file(name + "/data").toUtf8() + "\n");
    return temp.file(name);
}

int rows(const QString& firm, const QString& module, const QString& table) {
    const QString folder = find_entry(firm, module);
    if (folder.isEmpty()) return 0;
    store::Database db(folder);
    return db.tableExists(table) ? db.scalar("SELECT COUNT(*) FROM " + table).toInt() : 0;
}

// What a listed demonstration firm lacks of its modules; empty when it is whole.
QStringList missing_parts(const QString& firm) {
    QStringList missing;
    if (rows(firm, "Ucet", "Uctovano") == 0) missing << "journal";
    if (rows(firm, "Mzdy", "Os_karty") == 0) missing << "payroll";
    if (rows(firm, "Zudodo", "cenik") == 0) missing << "stock";
    const QString invoicing = find_entry(firm, "Vuradur");
    if (invoicing.isEmpty() || find_entry(invoicing, invoicing::issued_invoice_file_name).isEmpty() ||
        rows(firm, "Vuradur", ledger::book_table_name(1)) == 0)
        missing << "invoicing";
    return missing;
}

// `MorvelDemo` on the root, killed once `kill_now(elapsed milliseconds)` says so.
// The milliseconds the run took, or -1 when it was killed.
qint64 found_demo(const QString& root, const std::function<bool(qint64)>& kill_now) {
    QProcess founding;
    founding.start(test::binary_dir() + "/programs/MorvelDemo", {root});
    EXPECT_TRUE(founding.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (!founding.waitForFinished(1)) {
        if (!kill_now(clock.elapsed())) continue;
        founding.kill();
        founding.waitForFinished();
        return -1;
    }
    EXPECT_EQ(founding.exitCode(), 0) << founding.readAllStandardError().toStdString();
    return clock.elapsed();
}

void expect_listed_firms_whole(const QString& root, const std::string& moment) {
    const QString data = root + "/data";
    for (const QString& firm : service::list_firm_folders(data))
        EXPECT_EQ(missing_parts(data + '/' + firm).join('\n').toStdString(), "") << moment;
}

} // namespace

// The founding killed at any moment leaves either no demonstration firm or a whole one; the
// next run then founds it or leaves it as it is.
TEST(DemoFounding, KilledAtAnyMomentLeavesNoListedFirmWithoutItsModules) {
    test::TempFolder temp;
    const qint64 whole_run = found_demo(install_root(temp, "whole"), [](qint64) { return false; });
    ASSERT_GT(whole_run, 0);
    EXPECT_EQ(missing_parts(temp.file("whole/data/") + demo::demo_firm_folder()).join('\n').toStdString(), "");

    // The moment the firm first shows in the firm list, then moments spread over a whole run.
    std::vector<std::pair<std::string, std::function<bool(qint64)>>> moments;
    int runs = 0;
    moments.push_back({"when listed", [&](qint64) {
                           return !service::list_firm_folders(temp.file(QString("killed%1/data").arg(runs))).isEmpty();
                       }});
    for (int sixth = 1; sixth <= 5; ++sixth)
        moments.push_back({std::to_string(sixth) + "/6 of a run", [=](qint64 ms) { return ms >= whole_run * sixth / 6; }});

    for (const auto& [moment, kill_now] : moments) {
        const QString root = install_root(temp, QString("killed%1").arg(runs));
        found_demo(root, kill_now);
        expect_listed_firms_whole(root, moment);
        // Run again to its end: the demonstration firm is whole and is the current firm.
        ASSERT_GE(found_demo(root, [](qint64) { return false; }), 0) << moment;
        EXPECT_EQ(missing_parts(root + "/data/" + demo::demo_firm_folder()).join('\n').toStdString(), "") << moment;
        EXPECT_EQ(service::list_firm_folders(root + "/data").join('\n').toStdString(), demo::demo_firm_folder().toStdString()) << moment;
        EXPECT_EQ(read_ini_string(root + "/Morvel.ini", "Firma", "uc", {}).toStdString(), demo::demo_firm_folder().toStdString())
            << moment;
        ++runs;
    }
}
