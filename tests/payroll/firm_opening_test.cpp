/*
 * Tests the opening of a payroll firm against a temporary install, and the helpers that find,
 * describe and copy from the main ledger folder. The opening tests change files in the install,
 * run the local open() and then compare three things: the session, the texts told to the user and
 * what was left on disk. Each open() sets the shared module state, so the install passed last is
 * the current one. The LedgerLink tests need no opened firm: the first works on plain path
 * strings, the second on files in two ledger folders.
 */
#include "payroll/core/control/ledger_link.h"
#include "payroll/core/firm/payroll_firm_opening.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/drive_map.h"
#include "platform/file_error.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "shared/core/accounting_values.h"
#include "shared/core/module_state.h"

#include "payroll_install.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Keeps what an opening leaves behind, so a test can check it after the call. The list told holds
// the messages in the order they were given.
struct Opened {
    PayrollSession session;
    PayrollOpening opening;
    QStringList told;
};

// Makes the install current before the opening, because the opening works from the shared module
// state. The callback writes into the local o, so it is meant to be called only while
// open_payroll_firm runs. The second callback is left empty.
Opened open(const test::PayrollInstall& install, const QString& firm) {
    ModuleState& state = module_state();
    install.firm.makeCurrent();
    state.install_root = install.temp.path();
    Opened o;
    o.session.firm = firm;
    o.opening = open_payroll_firm(o.session, {[&o](const QString& text) { o.told << text; }, {}});
    return o;
}

} // namespace

TEST(PayrollFirmOpening, CreatesTheMissingTablesOnceAndReadsTheFirmsContext) {
    test::PayrollInstall install;
    const Opened first = open(install, install.firm.firm());
    // On failure the collected messages are printed, since they tell why the opening stopped.
    ASSERT_TRUE(first.session.open) << first.told.join('\n').toStdString();
    EXPECT_EQ(first.session.year, 2026);
    EXPECT_EQ(first.session.firm_label, "Zkušební firma s.r.o.  |  2026  |  FIRMA26");
    EXPECT_EQ(first.session.selected_month, 1);
    EXPECT_EQ(first.session.statutory.minimum_wage, 22400);
    store::Database payroll(install.firm.payrollFolder());
    for (const char* table : {"Doch", "Ridici", "Os_karty", "Deti", "Fixni", "Zdr_poj", "Stroje", "Uctuj_hr",
                              "Uctuj_ci", "Nahrady", "epodani", "Rpd"})
        EXPECT_TRUE(payroll.tableExists(QString::fromLatin1(table))) << table;
    // The structure upgrade ran over the new tables.
    EXPECT_NE(payroll.tableDef("Os_karty").fieldIndex("ZNACKA"), -1);
    EXPECT_NE(payroll.tableDef("Zdr_poj").fieldIndex("Kod_zp"), -1);
    EXPECT_EQ(payroll.scalar("SELECT COUNT(*) FROM Ridici").toInt(), 18);

    // The same folder is opened again: with the tables already there, the list of created tables
    // must come back empty.
    const Opened second = open(install, install.firm.firm());
    EXPECT_TRUE(second.session.open);
    EXPECT_TRUE(second.opening.created_tables.isEmpty());
}

TEST(PayrollFirmOpening, MissingLedgerFilesAreListedAndNoTableIsCreated) {
    test::PayrollInstall install;
    // Removing this payroll table lets the last check tell whether table creation ran. The ledger
    // files have to be checked first, so that a refused opening leaves the payroll folder without
    // new tables.
    QFile::remove(install.firm.payrollFolder() + "/Os_karty.db");
    QFile::remove(install.firm.ledgerFolder() + "/Adresy.db");
    QFile::remove(install.firm.ledgerFolder() + "/rid_ucet.idx");
    const Opened o = open(install, install.firm.firm());
    EXPECT_FALSE(o.session.open);
    ASSERT_EQ(o.told.size(), 1);
    // One message names both missing files, in capitals and in the opening's own order, not the
    // order of removal above. UCTOVANO is not missing, so it must not appear.
    EXPECT_TRUE(o.told[0].contains("- \"RID_UCET.IDX\"\n- \"ADRESY.DB\""));
    EXPECT_FALSE(o.told[0].contains("UCTOVANO"));
    EXPECT_TRUE(o.told[0].endsWith("Ve zpracování nelze pokračovat."));
    EXPECT_FALSE(store::Database(install.firm.payrollFolder()).tableExists("Os_karty"));
}

TEST(PayrollFirmOpening, AFirmWithoutSettingsRecordStopsAndAnOldYearEndsTheProgram) {
    // The false leaves the firm without its settings record. The opening reports that through
    // missing_settings and must not write a record itself, which the check on rid_mzdy.idx
    // confirms.
    test::PayrollInstall install(QStringLiteral("FIRMA26"), false);
    const Opened o = open(install, install.firm.firm());
    EXPECT_TRUE(o.opening.missing_settings);
    EXPECT_FALSE(o.session.open);
    EXPECT_FALSE(QFile::exists(install.firm.payrollFolder() + "/rid_mzdy.idx"));

    test::PayrollInstall old(QStringLiteral("STARA08"));
    const Opened refused = open(old, QStringLiteral("STARA08"));
    // A year that is too old is reported by end_program, apart from missing_settings, and with
    // exactly one message.
    EXPECT_TRUE(refused.opening.end_program);
    ASSERT_EQ(refused.told.size(), 1);
    EXPECT_TRUE(refused.told[0].contains("Data roku 2008 tímto programem nelze spustit."));
}

TEST(PayrollFirmOpening, OldSettingsMoveOnceIntoTheirCurrentPlaces) {
    test::PayrollInstall install;
    const QString folder = install.firm.payrollFolder();
    PayrollSettingsRecord record = PayrollSettingsRecord::load(folder + "/rid_mzdy.idx");
    // The array counts from 0 and the ini keys from 1, so element [2][4] is expected under
    // hodnota_3_5.
    record.legacy_excluded_columns[2][4] = 17;
    record.employee_social_rate = 6.5;
    record.save(folder + "/rid_mzdy.idx");
    QFile::remove(folder + "/Nastaveni.ini");
    // The file written here has no preneseno_z_vr mark, so the opening still has the move from the
    // record to do.
    install.temp.write("data/FIRMA26/Mzdy/Nastaveni.ini",
                       "[mzdova_ucetni]\nvyhotovil=Jana Nováková\ntelefon=777 123 456\n");
    const Opened o = open(install, install.firm.firm());
    ASSERT_TRUE(o.session.open);
    const IniDocument ini = IniDocument::load(folder + "/Nastaveni.ini");
    EXPECT_EQ(ini.value("Nejde_do_pojisteni", "hodnota_3_5", ""), "17");
    EXPECT_EQ(ini.value("Nejde_do_pojisteni", "preneseno_z_vr", ""), "1");
    // The name is moved, not copied: it leaves the payroll ini file and is then read as an
    // accounting value of the ledger folder.
    EXPECT_FALSE(ini.value("mzdova_ucetni", "vyhotovil").has_value());
    EXPECT_EQ(read_accounting_value("mzdova_ucetni_jmeno", "", install.firm.ledgerFolder()), "Jana Nováková");
    EXPECT_EQ(read_accounting_value("mzdova_ucetni_telefon", "", install.firm.ledgerFolder()), "777 123 456");
    EXPECT_EQ(o.session.statutory.excluded_columns[2][4], 17);
    ASSERT_EQ(o.told.size(), 1);  // a 2026 firm with 6,5 % is reminded of 7,1 %
    EXPECT_TRUE(o.told[0].contains("7,1 %"));

    // A later change of the record no longer reaches the file.
    record.legacy_excluded_columns[2][4] = 3;
    record.save(folder + "/rid_mzdy.idx");
    // The mark preneseno_z_vr is now 1, so the 3 just saved in the record must not replace the 17
    // in the file.
    open(install, install.firm.firm());
    EXPECT_EQ(IniDocument::load(folder + "/Nastaveni.ini").value("Nejde_do_pojisteni", "hodnota_3_5", ""), "17");
}

// A letter mapped in the drive map gives that folder plus firm and Ucet: D leads to
// /mnt/hlavni/AB24/Ucet. An empty letter, a slash, or the drive of the install root in either case
// keeps the local folder. An unmapped letter such as E is put before the local path.
TEST(LedgerLink, TheDriveLetterChoosesTheLedgerFolder) {
    DriveMap drives;
    drives.set_folder(QChar('D'), QStringLiteral("/mnt/hlavni"));
    const QString local = QStringLiteral("/home/u/data/AB24/Ucet");
    EXPECT_EQ(main_ledger_folder(local, "AB24", "D", "/opt/morvel", drives), "/mnt/hlavni/AB24/Ucet");
    EXPECT_EQ(main_ledger_folder(local, "AB24", "/", "/opt/morvel", drives), local);
    EXPECT_EQ(main_ledger_folder(local, "AB24", "", "/opt/morvel", drives), local);
    EXPECT_EQ(main_ledger_folder(local, "AB24", "c", "C:/morvel", drives), local);
    EXPECT_EQ(main_ledger_folder(local, "AB24", "E", "/opt/morvel", drives), "E:" + local);
    EXPECT_TRUE(ledger_elsewhere(local, "/mnt/hlavni/AB24/Ucet"));
    // Letter case and a closing slash make no difference when two folders are compared.
    EXPECT_FALSE(ledger_elsewhere(local, "/HOME/U/DATA/AB24/UCET/"));
    EXPECT_EQ(ledger_place_label(local, "/mnt/hlavni/AB24/Ucet/", false),
              "Účetní soubory se zapisují na /MNT/HLAVNI/AB24/UCET.");
    EXPECT_EQ(ledger_place_label(local, local, true), "Účetnictví se vede na tomto počítači.");
}

TEST(LedgerLink, TheMainComputersControlRecordIsCopiedOnlyWhenItIsOneRecordAndItsMissingFilesNamed) {
    test::PayrollInstall install;
    const QString main = install.temp.mkdir("hlavni/FIRMA26/Ucet");
    EXPECT_EQ(main_ledger_files_fault(main),
              "V adresáři \"" + main + "\" nebyly nalezeny soubory pro účetnictví:\n\n- \"RID_UCET.IDX\"\n- "
              "\"UCTOVANO.DB\"\n\nVe zpracování nelze pokračovat.");
    ledger::LedgerControlRecord control;
    control.closed_months[3] = true;
    const QByteArray local = install.temp.read("data/FIRMA26/Ucet/rid_ucet.idx");
    // Five extra bytes make the file longer than one record. The copy must throw before it touches
    // the local file, which is why the local bytes were read beforehand and are compared
    // afterwards.
    install.temp.write("hlavni/FIRMA26/Ucet/RID_UCET.IDX", control.to_bytes() + "konec");
    EXPECT_THROW(copy_main_ledger_control(main, install.firm.ledgerFolder()), FileError);
    EXPECT_EQ(install.temp.read("data/FIRMA26/Ucet/rid_ucet.idx"), local);
    install.temp.write("hlavni/FIRMA26/Ucet/RID_UCET.IDX", control.to_bytes());
    copy_main_ledger_control(main, install.firm.ledgerFolder());
    EXPECT_EQ(install.temp.read("data/FIRMA26/Ucet/rid_ucet.idx"), control.to_bytes());
}
