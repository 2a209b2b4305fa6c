#include "demo/demo_firm.h"
#include "ledger/core/check/full_check.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/firm/validation_lists.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/saldo_row.h"
#include "ledger/core/year_end/year_end_transfer.h"
#include "platform/store/database.h"
#include "shared/core/company_numbers.h"
#include "shared/core/vat_rates.h"
#include "stock/core/check/stock_state_check.h"
#include "support/temp_folder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

// A list as one text, so that a failure reads.
std::string lines(const QStringList& list) {
    return list.join('\n').toStdString();
}

// The demonstration firm founded on a fresh install root.
struct DemoFirm {
    test::TempFolder temp;
    QString data;

    DemoFirm() {
        temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
        data = temp.file("root/data");
        EXPECT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    }
    QString folder(const QString& module, const QString& firm = demo::demo_firm_folder()) const {
        return data + '/' + firm + '/' + module;
    }
};

ledger::LedgerSession open_ledger(const QString& folder, int year) {
    ledger::LedgerSession s;
    s.ledgerFolder = folder;
    s.year = year;
    s.db = std::make_unique<store::Database>(folder);
    s.control = ledger::LedgerControlRecord::load(s.controlRecordPath());
    ledger::Nacti_osnovu(s);
    ledger::Nacti_vykony(s);
    ledger::Nacti_kalkulacni_jednotky(s);
    return s;
}

// What "Úplná kontrola" lists, every list in one.
QStringList full_check_faults(ledger::LedgerSession& s) {
    const ledger::FullCheckRules rules{s.control, s.chartLines, s.outputLines, s.calculationUnitLines, s.year};
    const std::optional<ledger::FullCheckLists> found = run_full_check(s.database(), rules, {});
    if (!found) return {"stopped"};
    return found->accounts + found->doubleEntry + found->openItemDates + found->calcUnits;
}

// Open-item rows without an invoice number: the saldokonto shows them as an open "invoice 0".
QStringList items_without_invoice(ledger::LedgerSession& s) {
    QStringList faults;
    const std::optional<std::vector<ledger::SaldoRow>> rows = ledger::load_saldo_rows(s.database(), s.control);
    if (!rows) return {"stopped"};
    for (const ledger::SaldoRow& r : *rows)
        if (r.cfa == 0) faults << QString("%1 month %2 document %3").arg(r.su).arg(r.month).arg(r.doklad);
    return faults;
}

// Debit less credit of the opening state: month 0 of the year and the open items carried from
// earlier years.
double opening_difference(store::Database& ledger, int year) {
    return ledger
        .scalar("SELECT ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) FROM Uctovano "
                "WHERE Rok_zuctovani < ? OR Mesic_zuctovani = 0",
                {year})
        .toDouble();
}

} // namespace

// A fresh demonstration firm passes the checks the suite offers its user, so that whatever a check
// lists on it is the user's own doing.
TEST(DemoChecks, FreshFirmPassesTheLedgerStockAndPayrollChecks) {
    DemoFirm demo;
    ledger::LedgerSession ledger = open_ledger(demo.folder("Ucet"), 2026);
    store::Database& journal = ledger.database();

    EXPECT_EQ(lines(full_check_faults(ledger)), "");
    EXPECT_EQ(ledger::count_blank_amounts(journal), 0);  // "Kontrola databáze"
    EXPECT_EQ(opening_difference(journal, 2026), 0.0);
    EXPECT_EQ(journal.scalar("SELECT ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) FROM Uctovano WHERE Su = 701").toDouble(),
              0.0);
    EXPECT_EQ(lines(items_without_invoice(ledger)), "");

    // The address book: the firm's own row is its firm record, every company number is valid and
    // the postal code is in its own field, not in an address line.
    const ledger::FirmSetup firm = ledger::read_firm_setup(journal);
    EXPECT_EQ(journal.scalar("SELECT Radek1 || '|' || Ico || '|' || Dic FROM Adresy WHERE Cislo = -1").toString(),
              firm.adr1 + '|' + firm.ico + '|' + firm.dic);
    const QRegularExpression postcode("\\b\\d{3} ?\\d{2}\\b");
    const QList<store::Record> addresses = journal.query("SELECT Cislo, Radek2, Radek3, Radek4, Psc, Ico FROM Adresy").all();
    EXPECT_GE(addresses.size(), 7);
    for (const store::Record& a : addresses) {
        const QString number = a.text("Cislo");
        EXPECT_TRUE(is_valid_ico(a.text("Ico"))) << number.toStdString();
        EXPECT_TRUE(a.text("Psc").contains(postcode)) << number.toStdString();
        for (const char* line : {"Radek2", "Radek3", "Radek4"})
            EXPECT_FALSE(a.text(line).contains(postcode)) << number.toStdString() << ' ' << line;
    }

    // "Kontrola stavu zásob": every item's states run on by date.
    store::Database stock(demo.folder("Zudodo"));
    EXPECT_TRUE(stock::check_stock_states(stock, false).isEmpty());

    // Payroll: every card's and machine's output permits its cost centre, as the card window asks.
    store::Database payroll(demo.folder("Mzdy"));
    const QString centres = "SELECT Cislo, Vykon, Stredisko FROM Os_karty WHERE Vykon IS NOT NULL "
                            "UNION ALL SELECT Stroj, Vykon, St FROM Stroje";
    for (const store::Record& r : payroll.query(centres).all())
        EXPECT_EQ(ledger::check_output(ledger.outputLines, r.text("Vykon"), r.text("Stredisko")), ledger::Lookup::Ok)
            << r.text("Cislo").toStdString();
    // A card takes an output only with a salary or a personal evaluation to post on it.
    const QString unpaid = "SELECT Cislo FROM Os_karty WHERE Vykon IS NOT NULL AND COALESCE(Staly_plat, 0) = 0 "
                           "AND COALESCE(Os_oh_1, 0) = 0 AND COALESCE(Os_oh_2, 0) = 0 AND COALESCE(Os_oh_3, 0) = 0 "
                           "AND COALESCE(Os_oh_4, 0) = 0 AND COALESCE(Os_oh_5, 0) = 0";
    QStringList outputs_without_pay;
    for (const store::Record& r : payroll.query(unpaid).all()) outputs_without_pay << r.text("Cislo");
    EXPECT_EQ(lines(outputs_without_pay), "");
}

// The year end of the demonstration firm opens a next year that balances, carries no open item
// without an invoice and keeps the year's VAT rates, so its first opening asks nothing.
TEST(DemoChecks, NextYearAfterTheYearEndBalancesAndAsksNothing) {
    DemoFirm demo;
    ledger::LedgerSession ledger = open_ledger(demo.folder("Ucet"), 2026);
    ledger::YearEndRequest request;
    request.data_root = demo.data;
    request.firm = demo::demo_firm_folder();
    request.year = 2026;
    request.control = ledger.control;
    request.closing.opening_date = QDate(2027, 1, 1);
    request.closing.written = QDateTime(QDate(2027, 1, 4), QTime(8, 0));
    ledger::YearEndProgress progress;
    const ledger::YearEndOutcome outcome = ledger::transfer_year(request, progress);
    ASSERT_TRUE(outcome.refusal.isEmpty()) << outcome.refusal.toStdString();
    EXPECT_FALSE(outcome.copy_failed);

    const QString next_firm = demo::demo_firm_folder().left(4) + "27";
    ledger::LedgerSession next = open_ledger(demo.folder("Ucet", next_firm), 2027);
    EXPECT_EQ(opening_difference(next.database(), 2027), 0.0);
    // The result: what the year's costs and revenues leave.
    EXPECT_NEAR(next.database().scalar("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Su = 431").toDouble(),
                ledger.database().scalar("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Su / 100 IN (5, 6)").toDouble(),
                0.005);
    EXPECT_NE(next.database().scalar("SELECT COUNT(*) FROM Uctovano WHERE Su = 431").toInt(), 0);
    QStringList asked;
    check_vat_rates(2027, [&](const QString& question) { asked << question; return false; }, next.ledgerFolder);
    EXPECT_EQ(lines(asked), "");
}
