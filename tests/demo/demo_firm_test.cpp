#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/payments/bank_choice.h"
#include "invoicing/core/payments/payment_collection.h"
#include "invoicing/core/tables/own_bank_accounts.h"
#include "shared/core/keyring_secrets.h"
#include "ledger/core/check/full_check.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/saldo/balancing/balancing_posting.h"
#include "ledger/core/saldo/letters/partner_letters.h"
#include "ledger/core/saldo/offsets/offset_items.h"
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "payroll/core/control/pension_fund_record.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/pension_fund_outputs.h"
#include "payroll/core/submissions/statement_settings.h"
#include "platform/store/database.h"
#include "demo/demo_firm.h"
#include "payroll/core/control/bank_record.h"
#include "service/core/tables/definition_tables.h"
#include "shared/core/bank_accounts.h"
#include "shared/core/ini_access.h"
#include "shared/core/vat_rates.h"
#include "support/file_modes.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::demo;
using namespace morvel::service;
using morvel::test::file_mode;
using morvel::test::ScopedUmask;
using morvel::test::TempFolder;

namespace {

// An install root whose Morvel.ini points at <root>/data.
QString install_root(const TempFolder& temp) {
    temp.write(QStringLiteral("root/Morvel.ini"),
               "[data]\nroot=" + temp.file(QStringLiteral("root/data")).toUtf8() + "\n");
    return temp.file(QStringLiteral("root"));
}

} // namespace

TEST(DemoFirm, FreshInstallRootGetsTemplatesAndADemonstrationFirm) {
    TempFolder temp;
    const QString root = install_root(temp);
    ASSERT_EQ(zaloz_demo(root), QString());

    const QString templates = root + QStringLiteral("/sablony");
    EXPECT_TRUE(model_chart_exists(templates, ChartKind::Business));
    // The data root it made is its owner's alone, whatever the umask.
    EXPECT_EQ(QFileInfo(root + QStringLiteral("/data")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(model_chart_exists(templates, ChartKind::Contributory));
    const QString ledger = root + QStringLiteral("/data/DEMO26/Ucet");
    store::Database db(ledger);
    EXPECT_FALSE(ledger::read_firm_setup(db).adr1.isEmpty());
    // The model chart (its classes 5 and 6 the chart in force since 2016), the VAT
    // analytic accounts of 21 % and 12 % (343/21 and 343/12 that invoices credit, + 100 .. + 400
    // for the self-assessed kinds of supply), the overhead run's 599/912 and 699/912 and the net
    // pay owed by transfer and in cash, 331/001 and 331/002, the herd's sales 601/100 and 601/200,
    // the milk's 601/300 and the harvest's 601/400; and the 28 analytic accounts the modules post
    // to: nine of the asset register's, the breeding cows' 026/003 and 086/003, six of the herd's
    // 124, the spare parts' 112/004, 501/001 and 501/004, the insurers' 336/100 and 336/201-204,
    // the pension fund's 379/001, and the employer's premiums 524/100 and 524/200.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 245 + 28);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su BETWEEN 581 AND 588")).toInt(), 8);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su BETWEEN 610 AND 629")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su IN (599, 699) AND Au = 912")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova WHERE Su = 343 AND Au IN (12, 21, 112, 121, "
                                       "212, 221, 312, 321, 412, 421)"))
                  .toInt(),
              10);
    // What every module needs of the ledger to open at once.
    for (const char* table : {"Uctovano", "Vykony", "Texty", "Adresy"})
        EXPECT_TRUE(db.tableExists(QString::fromLatin1(table))) << table;
    // "Kontrola databáze" finds no empty amount in the demonstration journal.
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 0);
    EXPECT_EQ(ledger::count_blank_amounts(db), 0);
    EXPECT_EQ(QFileInfo(ledger + QStringLiteral("/rid_ucet.idx")).size(), 252);
    EXPECT_EQ(ledger::LedgerControlRecord::load(ledger + QStringLiteral("/rid_ucet.idx")).vat_account, 343);
    for (const char* table : {"rovy_h_p", "rovy_pri", "Cash_Flo"})
        EXPECT_TRUE(db.tableExists(QString::fromLatin1(table))) << table;
    EXPECT_EQ(read_ini_string(root + QStringLiteral("/Morvel.ini"), QStringLiteral("Firma"),
                              QStringLiteral("zv"), {}),
              QStringLiteral("DEMO26"));
    bool asked = false;
    EXPECT_FALSE(check_vat_rates(2026, [&](const QString&) { return asked = true; }, ledger));
    EXPECT_FALSE(asked);  // the firm starts with the year's rates

    // A second run changes nothing of the firm.
    db.exec(QStringLiteral("DELETE FROM Osnova WHERE Su = 211"));
    ASSERT_EQ(zaloz_demo(root), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Osnova")).toInt(), 244 + 28);
}

// The payroll's cards hold birth numbers: under the usual umask 022 every table, file and folder the
// demonstration firm is made of is still its owner's alone.
TEST(DemoFirm, EveryFileAndFolderOfTheDataIsTheOwnersAloneUnderTheUsualUmask) {
    ScopedUmask session_mask(022);
    TempFolder temp;
    const QString root = install_root(temp);
    ASSERT_EQ(zaloz_demo(root), QString());
    QStringList open_to_others;
    QDirIterator it(root + QStringLiteral("/data"), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        ++seen;
        const int expected = entry.isDir() ? 0700 : 0600;
        if (file_mode(entry.filePath()) != expected)
            open_to_others << QStringLiteral("%1 %2").arg(file_mode(entry.filePath()), 4, 8, QLatin1Char('0')).arg(entry.filePath());
    }
    EXPECT_GT(seen, 50);
    EXPECT_TRUE(open_to_others.isEmpty()) << open_to_others.join(u'\n').toStdString();
}

TEST(DemoFirm, DataRootWithAFirmGetsNoDemonstrationFirm) {
    TempFolder temp;
    const QString root = install_root(temp);
    temp.write(QStringLiteral("root/data/AGRO23/Ucet/Setup.db"), "x");
    ASSERT_EQ(zaloz_demo(root), QString());
    EXPECT_EQ(QDir(root + QStringLiteral("/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"AGRO23"}));
    EXPECT_TRUE(read_ini_string(root + QStringLiteral("/Morvel.ini"), QStringLiteral("Firma"),
                                QStringLiteral("uc"), {})
                    .isEmpty());
}

TEST(DemoFirm, MissingInstallRootIsReported) {
    TempFolder temp;
    EXPECT_FALSE(zaloz_demo(temp.file(QStringLiteral("chybi"))).isEmpty());
}

// The saldokonto's letters, balancing and offsets have something to show on the demonstration firm.
TEST(DemoFirm, SaldokontoHasOverdueInvoicesResiduesAndAPartnerToOffset) {
    TempFolder temp;
    const QString root = install_root(temp);
    ASSERT_EQ(zaloz_demo(root), QString());
    const QString ledger = root + QStringLiteral("/data/DEMO26/Ucet");
    store::Database db(ledger);
    const auto control = ledger::LedgerControlRecord::load(ledger + QStringLiteral("/rid_ucet.idx"));
    const auto rows = *ledger::load_saldo_rows(db, control);

    ledger::PartnerLetterRequest reminder;
    reminder.kind = ledger::LetterKind::Reminder;
    reminder.year = 2026;
    reminder.due_by = DateValue::fromYmd(2026, 12, 31);
    EXPECT_GE(ledger::select_letter_rows(rows, reminder).size(), 3u);
    EXPECT_FALSE(ledger::PartnerAddresses(db).find(-1) == nullptr);

    ledger::BalancingRequest balancing;
    balancing.max_difference = 5;
    EXPECT_EQ(ledger::balancing_items(rows, balancing).size(), 2u);

    const auto offsets = ledger::load_offset_items(db, control, 30, 30);
    ASSERT_TRUE(offsets);
    EXPECT_EQ(offsets->receivables.size(), 1u);
    EXPECT_EQ(offsets->payables.size(), 1u);
}

// What a payroll clerk does first on the demonstration firm: January's net pay.
TEST(DemoFirm, JanuaryNetPayComputesForTheEmployeesWithPay) {
    TempFolder temp;
    const QString root = install_root(temp);
    ASSERT_EQ(zaloz_demo(root), QString());
    const QString folder = root + QStringLiteral("/data/DEMO26/Mzdy");
    payroll::NetPayRequest request;
    request.year = 2026;
    request.month = 1;
    request.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(folder));
    request.statutory = payroll::read_statutory_parameters(folder, 2026, request.settings.employer_social_rate);
    store::Database payroll(folder);
    const payroll::NetPayResult result = payroll::compute_net_pay(payroll, request);
    ASSERT_EQ(result.outcome, payroll::NetPayResult::Outcome::Done) << result.errors.join('\n').toStdString();
    // Paid out in cash, or by transfer into the column the card saves the whole pay in.
    const int paid = payroll
                         .scalar(QStringLiteral("SELECT COUNT(DISTINCT l.Cislo_pracovnika) FROM Listin01 l JOIN Os_karty k"
                                                " ON k.Cislo = l.Cislo_pracovnika WHERE l.Hodnota > 0 AND (l.Modul = 14"
                                                " OR (l.Modul = 10 AND l.Sloupec = k.Cely_plat_sporit))"))
                         .toInt();
    EXPECT_GE(paid, 8);

    // Marie Svobodová's saving goes to the pension fund's file with her contract and birth number.
    const payroll::PensionFundRecord kept = payroll::PensionFundRecord::load_or_empty(payroll::pension_fund_path(folder));
    payroll::PensionFileEntries entries{kept.fields[0], kept.fields[1], kept.fields[2], QStringLiteral("51"),
                                        QStringLiteral("61858374"), QStringLiteral("Penzijní fond Morava"),
                                        kept.fields[3], kept.fields[4], kept.fields[5], kept.fields[6]};
    ASSERT_FALSE(payroll::pension_file_fault(entries));
    const payroll::PensionFundFile file =
        payroll::pension_fund_file(payroll::pension_pay_list_rows(payroll, 1), request.settings, entries, 1, 2026);
    EXPECT_TRUE(file.birth_number_faults.isEmpty());
    EXPECT_TRUE(file.bytes.endsWith("\r\nU;2012345;8553150001;Svobodov\xe1;Marie;500.00;;\r\n")) << file.bytes.constData();
}

// A bank refuses a payment to or from an account that fails its check digits, so every account the
// demonstration firm pays from or to passes them.
TEST(DemoFirm, EveryAccountOfItsPaymentsPassesTheCheckDigits) {
    TempFolder temp;
    const QString root = install_root(temp);
    ASSERT_EQ(zaloz_demo(root), QString());
    const QString firm = root + QStringLiteral("/data/DEMO26");
    QStringList accounts;
    const auto add_column = [&](store::Database& db, const QString& sql) {
        store::Query q = db.query(sql);
        while (q.next()) accounts << q.value(0).toString();
    };
    store::Database payroll(firm + QStringLiteral("/Mzdy"));
    add_column(payroll, QStringLiteral("SELECT Ucet FROM Zdr_poj"));
    add_column(payroll, QStringLiteral("SELECT Ucet FROM Fixni WHERE Ucet <> ''"));
    accounts << payroll::read_statement_settings(payroll.folder()).bank_account;
    // The remittances' payees of the payroll orders: social insurance, advance and withholding tax.
    const payroll::BankRecord bank = payroll::BankRecord::load_or_defaults(payroll::bank_record_path(payroll.folder()));
    for (int payee = 0; payee < 3; ++payee) {
        EXPECT_EQ(bank.payees[payee].bank_code, "0710") << payee;
        accounts << bank.payees[payee].account;
    }
    // The accounts the wages are paid from.
    for (const char* page : {"tisk_ucet", "kb_z_uctu", "cs_z_uctu"}) accounts << bank.text(page);
    store::Database invoicing(firm + QStringLiteral("/Vuradur"));
    add_column(invoicing, QStringLiteral("SELECT Ucet FROM ") + ledger::book_table_name(1));
    for (const invoicing::OwnBankAccount& own : invoicing::read_own_bank_accounts(invoicing)) accounts << own.account;
    const auto orders = invoicing::BookOrderRecord::load(invoicing::book_order_record_path(invoicing.folder()));
    accounts << orders.payer_account << orders.kb.account << orders.csob.account << orders.cs.account
             << orders.waldviertler.account;
    ASSERT_GE(accounts.size(), 14);
    for (const QString& account : accounts) EXPECT_TRUE(is_valid_account_number(account)) << account.toStdString();
}

// Invoicing's payment orders of the demonstration firm: every bank file of the unpaid invoices is
// written, into the firm's own folder "Vuradur/Banka" however the firm is named or copied.
TEST(DemoFirm, InvoicingPaymentOrdersGoIntoTheFirmsBankFolder) {
    TempFolder temp;
    const QString root = install_root(temp);
    ASSERT_EQ(zaloz_demo(root), QString());
    QDir(root + QStringLiteral("/data")).rename(QStringLiteral("DEMO26"), QStringLiteral("KOPIE26"));
    const QString folder = root + QStringLiteral("/data/KOPIE26/Vuradur");
    SecretStore secrets{QStringLiteral("morvel-test-demo"), 2000};
    invoicing::BankChoice c;
    c.record = invoicing::load_book_order_record(folder, QStringLiteral("KOPIE26"), secrets);
    EXPECT_EQ(invoicing::BookOrderRecord::load(invoicing::book_order_record_path(folder)).cs.folder,
              QStringLiteral("Vuradur/Banka"));
    store::Database db(folder);
    invoicing::PaymentBooks books;
    books.books = c.record.books;
    const auto collected = invoicing::collect_unpaid(db, books);
    ASSERT_TRUE(collected && !collected->items.isEmpty());
    const QList<invoicing::OrderLine> lines = invoicing::merge_order_lines(collected->items);
    c.payment_date = QStringLiteral("150126");
    c.csob_created = QStringLiteral("1401");
    c.firm_name = QStringLiteral("Demo");
    using O = invoicing::OrderOutput;
    for (O output : {O::Kb, O::CeskaSporitelna, O::Bank0600, O::Bank6800, O::Bank5500}) {
        ASSERT_FALSE(invoicing::output_fault(output, c, 2026).has_value()) << int(output);
        const auto written = invoicing::write_order_file(output, c, lines, QDateTime(QDate(2026, 1, 14), QTime(9, 0)));
        EXPECT_EQ(QFileInfo(written.path).absolutePath(), folder + QStringLiteral("/Banka")) << int(output);
    }
}
