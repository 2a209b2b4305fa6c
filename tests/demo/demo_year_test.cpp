// The demonstration firm's whole year closed month by month as its accountant closes it: the
// registers' postings, the store's sales, the month's milk and the harvest invoiced, the wages (each
// month's gross rows as January's), the bank statement and the cash book that pay what the previous
// month left owed and the invoices falling due, take in what the customers pay on their due dates
// and charge the operating loan's interest. The firm is founded and run once; each test
// checks one side of the year the run leaves.
#include "assets/core/asset_session.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "assets/core/posting/monthly_asset_posting.h"
#include "demo/ledger/demo_journal.h"
#include "demo_farm_sales.h"
#include "demo_payroll_january.h"
#include "demo_stock_billing.h"
#include "demo_vat_filings.h"
#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "invoicing/core/firm/invoicing_opening.h"
#include "invoicing/core/posting/journal_transfer.h"
#include "ledger/core/check/full_check.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/firm/validation_lists.h"
#include "invoicing/core/interest/late_payments.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/statement_coverage.h"
#include "ledger/core/tables/journal_origins.h"
#include "ledger/core/vat/vat_return.h"
#include "ledger/core/vat/vat_row_table.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/posting/livestock_journal_posting.h"
#include "livestock/core/posting/posting_work.h"
#include "livestock/core/reports/herd_stock.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/posting/employer_insurance.h"
#include "payroll/core/posting/machine_posting.h"
#include "payroll/core/posting/wage_posting.h"
#include "payroll/core/submissions/employee/eldp_file.h"
#include "shared/core/module_state.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/core/posting/stock_posting.h"
#include "stock/core/stock_session.h"
#include "stock/core/tables/stock_tables.h"
#include "support/filing_readback.h"
#include "support/shipped_structures.h"

#include <QDate>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

using namespace morvel;

namespace {

constexpr int year = 2026;
constexpr int transfer_column = 15;  // "Výplata na účet", the net pay of those paid by transfer
constexpr int cash_module = 14;      // "k výplatě", what is left to pay in cash
constexpr int advance_employee = 1;
constexpr double monthly_advance = 5000;
constexpr double bank_reserve = 500000;  // the bank's balance the loan's repayments leave
constexpr double loan_rate_percent = 4.9;  // the operating loan's rate a year: the interbank rate and the bank's margin
constexpr int overhead_output = 900;       // "Správní režie", on the administration's centre 0
constexpr double interest_allowance = 50000;  // kept for the interest a month's last day charges

// One row of a bank statement or cash book typed by hand: the account (synthetic, analytic, centre).
ledger::JournalRow bank_row(int month, const QDate& date, int document, std::array<int, 3> account, double debit,
                            double credit, const QString& text) {
    return {{QStringLiteral("Mesic_zuctovani"), month},
            {QStringLiteral("Datum_Zuctovani"), date},
            {QStringLiteral("Doklad"), document},
            {QStringLiteral("Su"), account[0]},
            {QStringLiteral("Au"), account[1]},
            {QStringLiteral("St"), account[2]},
            {QStringLiteral("Vykon"), 0},
            {QStringLiteral("Kcs_MD"), debit},
            {QStringLiteral("Kcs_Dal"), credit},
            {QStringLiteral("Kcs"), debit != 0 ? debit : credit},
            {QStringLiteral("Text"), text}};
}

double rounded(double value) {
    return std::round(value * 100) / 100;
}

std::string sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(' ')).toStdString();
}

// The year run once: every month end in order, then what the checks read.
struct DemoYear {
    test::DemoPayrollJanuary firm;
    QString root = firm.temp.file(QStringLiteral("root"));
    QString data = root + QStringLiteral("/data");
    QString ledger_folder = data + QStringLiteral("/DEMO26/Ucet");
    assets::AssetSession asset_session;
    livestock::LivestockSession herd_session;
    stock::StockSession stock_session;
    invoicing::InvoicingSession billing;
    QStringList faults;                    // of the run itself
    QStringList month_end_differences;     // register against ledger at each month end
    QMap<int, payroll::NetPayResult> pay_runs;  // February to December
    QMap<int, double> interest;                 // the loan's interest charged each month

    ModuleState before = module_state();

    DemoYear() {
        // As every program started from the install root sees the firm.
        ModuleState& state = module_state();
        state.install_root = root;
        state.data_root = data;
        state.current_firm = QStringLiteral("DEMO26");
        state.data_ini_path = data + QStringLiteral("/DEMO26/Data.ini");
        if (!firm.computed) {
            faults << QStringLiteral("January's pay was not computed");
            return;
        }
        asset_session.firm = herd_session.firm = stock_session.firm = QStringLiteral("DEMO26");
        asset_session.year = year;
        if (const QString refusal = assets::open_asset_firm(asset_session, data, root).refusal; !refusal.isEmpty())
            faults << refusal;
        if (const QString refusal = livestock::open_livestock_firm(herd_session, data, root).refusal; !refusal.isEmpty())
            faults << refusal;
        stock::open_stock_firm(stock_session, data, root);
        if (const QString refusal = stock::adopt_main_computer_control(stock_session); !refusal.isEmpty()) faults << refusal;
        billing.ledger.firm = QStringLiteral("DEMO26");
        if (invoicing::open_invoicing_firm(billing, {}).endProgram || !billing.isOpen()) faults << QStringLiteral("invoicing");
        invoicing::load_code_lists(billing.ledger);
        for (int month = 1; month <= 12 && faults.isEmpty(); ++month) close_month(month);
    }

    ~DemoYear() { module_state() = before; }

    double balance(int month, const QString& where) {
        store::Database ledger(ledger_folder);
        return ledger.scalar(QStringLiteral("SELECT ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) FROM Uctovano WHERE "
                                            "Mesic_zuctovani <= ? AND (%1)").arg(where),
                             {month})
            .toDouble();
    }
    double pay_list_sum(int month, const QString& where) {
        return firm.payroll->scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE %2").arg(payroll::pay_list_name(month), where))
            .toDouble();
    }

    void close_month(int month) {
        if (month > 1) compute_pay(month);
        const qint64 document = 800 + month;
        const assets::AssetPostingOutcome assets_out =
            assets::post_asset_month(asset_session.database(), asset_session.ledgerFolder, {month, year, document, false});
        if (!assets_out.posted()) faults << QStringLiteral("assets %1: %2").arg(month).arg(assets_out.result.message);

        const livestock::PostingMonth herd_month{month, year, true, true, herd_session.control.gain_movement,
                                                 herd_session.control.increase_movement};
        const livestock::PostingWork work = livestock::build_posting_work(herd_session.database(), herd_session.lists, herd_month);
        if (!work.ok()) faults << work.errors;
        if (!work.rows.isEmpty()) {
            const ledger::PostingResult out = livestock::post_livestock_month(
                work.rows, {herd_session.ledgerFolder, herd_session.mainComputerFolder}, {month, year, document + 100});
            if (!out.posted()) faults << QStringLiteral("herd %1: %2").arg(month).arg(out.message);
        }

        stock::StockPostingInput in;
        in.month = month;
        in.year = year;
        in.control = stock_session.control;
        in.ledgerControl = ledger::LedgerControlRecord::load(ledger::ledger_control_path(ledger_folder));
        in.rules = stock::read_posting_rule_texts(stock_session.database());
        const stock::StockPostingOutcome stock_out = stock::post_stock_month(stock_session.database(), ledger_folder, in);
        if (month == 1 && !stock_out.result.posted()) faults << QStringLiteral("stock: ") + stock_out.result.message;
        if (!stock_out.missing.isEmpty()) faults << stock_out.missing;

        // The month's sales of goods invoiced and, with the month's milk and harvest invoices, posted.
        if (const std::optional<test::DemoStockBilling> sales = test::prepare_stock_billing(billing, month, year)) {
            if (!test::write_stock_billing(billing, *sales)) faults << QStringLiteral("stock billing %1").arg(month);
        } else if (month == 1) {
            faults << QStringLiteral("January has no sales to invoice");
        }
        for (const test::DemoFarmSale& sale : test::demo_farm_sales())
            if (sale.month == month)
                for (const QString& fault : test::issue_farm_sale(billing, sale, year))
                    faults << QStringLiteral("invoice %1: %2").arg(month).arg(fault);
        const invoicing::TransferOutcome transfer = invoicing::transfer_provisional_journal(
            {billing.invoicingFolder(), billing.ledgerFolder(), billing.mainComputerFolder, year,
             DateValue::fromDate(QDate(year, month, 1).addMonths(1).addDays(-1))});
        if (!transfer.transferred()) faults << QStringLiteral("invoices %1: %2").arg(month).arg(transfer.message);

        const payroll::WagePostingSetup setup = payroll::read_wage_posting_setup(firm.folder, year, month);
        const payroll::WageBatch batch = payroll::build_wage_batch(*firm.payroll, setup);
        faults << batch.errors;
        const payroll::WagePostingOutcome wages = payroll::post_wage_batch(*firm.payroll, ledger_folder, setup, batch, document + 200);
        if (!wages.result.posted()) faults << QStringLiteral("wages %1: %2").arg(month).arg(wages.result.message);
        if (month == 5) {
            const payroll::MachineCosts machines = payroll::compute_machine_costs(*firm.payroll, month);
            faults << machines.errors;
            if (machines.rows.isEmpty()) faults << QStringLiteral("May has no machine hours");
            const ledger::PostingResult out = payroll::post_machine_costs(ledger_folder, year, month, machines, document + 300);
            if (!out.posted()) faults << QStringLiteral("machines: ") + out.message;
        }
        if (month > 1) {
            pay_what_is_owed(month);
        } else {
            store::Database ledger(ledger_folder);
            QList<ledger::JournalRow> rows;
            pay_suppliers_and_refund(ledger, month, rows);
            if (!rows.isEmpty()) demo::post_manual_rows(ledger, rows, year);
        }
        interest.insert(month, post_loan_interest(month));
        compare_registers(month);
    }

    // Each month's gross rows as January's, a few of May's worked on the farm's machines.
    void compute_pay(int month) {
        payroll::ensure_gross_wage_table(*firm.payroll, month);
        int machine_rows = 0;
        for (payroll::GrossWageRow row : payroll::read_gross_wage_rows(*firm.payroll, 1)) {
            if (row.module != 1) continue;
            row.id = 0;
            row.month = month;
            if (month == 5 && machine_rows < 2 && row.output == 200) row.machine = 101 + machine_rows++;
            payroll::append_gross_wage_row(*firm.payroll, row);
        }
        payroll::NetPayRequest request = firm.request;
        request.month = month;
        const payroll::NetPayResult result = payroll::compute_net_pay(*firm.payroll, request);
        pay_runs.insert(month, result);
        if (result.outcome != payroll::NetPayResult::Outcome::Done)
            faults << QStringLiteral("pay %1: ").arg(month) + result.errors.join(QLatin1Char(' '));
        // No card of the firm pays below the minimum health base unwarned or unlawfully.
        for (const QString& warning : result.warnings) faults << QStringLiteral("pay %1: ").arg(month) + warning;
    }

    // The month's bank statement and cash book: the net pay, premiums, tax and deductions the
    // previous month left owed, the cash drawn for the pay and for employee 1's advance, and the
    // advance itself; the invoices falling due, the VAT the tax office refunds for the quarter
    // before last, and what the operating loan lends to pay them.
    void pay_what_is_owed(int month) {
        store::Database ledger(ledger_folder);
        const QDate paid(year, month, 12);
        QList<ledger::JournalRow> rows;
        int document = month * 100 + 90;
        const auto post = [&](int debit_su, int debit_au, int credit_su, int credit_au, double amount, const QString& text) {
            if (std::fabs(amount) < 0.005) return;
            ++document;
            rows << bank_row(month, paid, document, {debit_su, debit_au, 0}, amount, 0, text)
                 << bank_row(month, paid, document, {credit_su, credit_au, 0}, 0, amount, text);
        };
        const auto owed = [&](int su, int au) {
            return -balance(month - 1, QStringLiteral("Su = %1 AND Au = %2").arg(su).arg(au));
        };
        const double cash_pay = owed(331, 2);
        post(211, 0, 221, 0, rounded(cash_pay + monthly_advance), QStringLiteral("výběr hotovosti na výplaty"));
        post(331, 2, 211, 0, cash_pay, QStringLiteral("výplaty v hotovosti"));
        post(335, 0, 211, 0, monthly_advance, QStringLiteral("záloha na mzdu"));
        post(331, 1, 221, 0, owed(331, 1), QStringLiteral("výplaty převodem"));
        store::Query q = ledger.query(QStringLiteral("SELECT Su, Au FROM Uctovano WHERE Su IN (336, 342) AND Mesic_zuctovani < ? "
                                                     "GROUP BY Su, Au ORDER BY Su, Au"),
                                      {month});
        QList<std::pair<int, int>> remitted;
        while (q.next()) remitted << std::pair{q.value(0).toInt(), q.value(1).toInt()};
        for (const auto& [su, au] : remitted)
            post(su, au, 221, 0, owed(su, au), su == 336 ? QStringLiteral("odvod pojistného") : QStringLiteral("odvod daně"));
        for (const int au : {0, 1}) post(379, au, 221, 0, owed(379, au), QStringLiteral("odvod srážek ze mezd"));
        pay_suppliers_and_refund(ledger, month, rows);
        demo::post_manual_rows(ledger, rows, year);
    }

    // The month's bank statement: the invoices that fall due paid by the customers and to the
    // suppliers, what is left of those paid in part, the VAT the last quarter owes or the refund of the excess deduction of
    // the quarter whose return was filed last month (VAT act § 105), and the loan drawn in hundreds
    // of thousands where the bank's balance would not cover the month, or repaid from what is left.
    void pay_suppliers_and_refund(store::Database& ledger, int month, QList<ledger::JournalRow>& rows) {
        const QDate paid(year, month, 15);
        const int document = month * 100 + 89;
        const auto put = [&](int su, int au, int st, double debit, double credit, const QString& text) {
            rows << bank_row(month, paid, document, {su, au, st}, debit, credit, text);
        };
        settle_on_due_dates(ledger, month, rows);
        // What is left open at the previous month's end of an invoice paid in part is settled, and
        // what a credit note or an overpayment left to a partner paid back. What the month's own
        // rows already paid of an earlier invoice is not paid again.
        const struct {
            int su;
            const char* received;  // the partner pays the firm
            const char* paid;      // the firm pays the partner
        } partners[] = {{321, "vrácení přeplatku dodavatelem", "úhrada faktury dodavatele"},
                        {311, "úhrada faktury odběratele", "vrácení přeplatku odběrateli"}};
        for (const auto& account : partners) {
            store::Query q = ledger.query(QStringLiteral("SELECT Au, St, Dod_odb, Cfa, ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) "
                                                         "FROM Uctovano WHERE Su = ?2 AND Mesic_zuctovani <= ?1 GROUP BY 1, 2, 3, 4 "
                                                         "HAVING ABS(ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2)) > 0.005 AND "
                                                         "MIN(Mesic_zuctovani) < ?1"),
                                          {month, account.su});
            while (q.next()) {
                const double open = q.value(4).toDouble();  // what the partner owes the firm, or less than nothing
                if ((account.su == 311 ? open > 0 : open < 0) &&
                    !paid_in_part(ledger, account.su, q.value(2).toInt(), q.value(3).toDouble()))
                    continue;  // paid on its due date
                const QString text = QString::fromUtf8(open > 0 ? account.received : account.paid);
                put(account.su, q.value(0).toInt(), q.value(1).toInt(), std::max(-open, 0.0), std::max(open, 0.0), text);
                demo::mark_open_item(rows.last(), q.value(2).toInt(), q.value(3).toDouble(), paid, 0);
                put(221, 0, 0, std::max(open, 0.0), std::max(-open, 0.0), text);
            }
        }
        // The VAT a quarter's return owes is paid by the return's day, 25 days after the quarter
        // (VAT act § 101).
        if (month % 3 == 1 && month > 1) {
            const ledger::VatReturnFields f =
                ledger::compute_vat_return(ledger, year, month - 3, month - 1, ledger::read_vat_row_accounts(ledger));
            const double owed = f.value(QStringLiteral("64")).toDouble() - f.value(QStringLiteral("65")).toDouble();
            if (owed > 0) {
                put(343, 0, 0, owed, 0, QStringLiteral("odvod DPH za čtvrtletí"));
                put(221, 0, 0, 0, owed, QStringLiteral("odvod DPH za čtvrtletí"));
            }
        }
        if (month % 3 == 2 && month > 2) {
            const int last = month - 2;  // the quarter's last month
            const ledger::VatReturnFields f =
                ledger::compute_vat_return(ledger, year, last - 2, last, ledger::read_vat_row_accounts(ledger));
            const double refund = f.value(QStringLiteral("65")).toDouble() - f.value(QStringLiteral("64")).toDouble();
            if (refund > 0) {
                put(221, 0, 0, refund, 0, QStringLiteral("vratka nadměrného odpočtu DPH"));
                put(343, 0, 0, 0, refund, QStringLiteral("vratka nadměrného odpočtu DPH"));
            }
        }
        // The bank's balance day by day through the month, with what its statements add: the loan
        // is drawn in hundreds of thousands on the first day the bank would be overdrawn, enough for
        // the month's lowest balance and the interest its last day charges; else what the month's
        // end leaves above a reserve for the next month's pay and invoices repays it on that day.
        QMap<QDate, double> moved;
        store::Query q = ledger.query(QStringLiteral("SELECT Datum_Zuctovani, TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE "
                                                     "Su = 221 AND Mesic_zuctovani = ? GROUP BY 1"),
                                      {month});
        while (q.next()) moved[q.value(0).toDate()] += q.value(1).toDouble();
        for (const ledger::JournalRow& r : rows)
            if (r.value(QStringLiteral("Su")).toInt() == 221)
                moved[r.value(QStringLiteral("Datum_Zuctovani")).toDate()] +=
                    r.value(QStringLiteral("Kcs_MD")).toDouble() - r.value(QStringLiteral("Kcs_Dal")).toDouble();
        const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
        moved[last] -= interest_allowance;
        double bank = balance(month - 1, QStringLiteral("Su = 221")), lowest = 0;
        QDate overdrawn;
        for (auto it = moved.begin(); it != moved.end(); ++it) {
            bank += it.value();
            if (bank < lowest) lowest = bank;
            if (bank < 0 && !overdrawn.isValid()) overdrawn = it.key();
        }
        bank += interest_allowance;  // what the month's end leaves
        const auto loan_row = [&](int su, double debit, double credit, const QDate& day, const QString& text) {
            rows << bank_row(month, day, document, {su, 0, 0}, debit, credit, text);
        };
        if (overdrawn.isValid()) {
            const double loan = std::ceil(-lowest / 100000) * 100000;
            const QString text = QStringLiteral("čerpání provozního úvěru");
            loan_row(221, loan, 0, overdrawn, text);
            loan_row(231, 0, loan, overdrawn, text);
            return;
        }
        const double owed = -balance(month, QStringLiteral("Su = 231"));
        const double repaid = std::min(owed, std::floor((bank - bank_reserve) / 100000) * 100000);
        if (repaid > 0) {
            const QString text = QStringLiteral("splátka provozního úvěru");
            loan_row(231, repaid, 0, last, text);
            loan_row(221, 0, repaid, last, text);
        }
    }

    // Whether the journal holds a payment of the partner's invoice, in any month: what the customer
    // paid on 311, what the firm paid the supplier on 321.
    static bool paid_in_part(store::Database& ledger, int su, int partner, double invoice) {
        return ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Su = ? AND Dod_odb = ? AND Cfa = ? AND %1 > 0")
                                 .arg(QLatin1String(su == 311 ? "Kcs_Dal" : "Kcs_MD")),
                             {su, partner, invoice})
                   .toInt() > 0;
    }

    // Each invoice the journal holds no payment of is paid on its due date, on the month's
    // statement: the customers pay the firm's, the firm pays its suppliers'; one already overdue
    // when the month begins (carried from earlier years) on the 15th.
    void settle_on_due_dates(store::Database& ledger, int month, QList<ledger::JournalRow>& rows) {
        const QDate first(year, month, 1), last = first.addMonths(1).addDays(-1);
        const int document = month * 100 + 89;
        for (const int su : {311, 321}) {
            const double sign = su == 311 ? 1 : -1;  // what the partner owes the firm is positive on 311
            store::Query q = ledger.query(
                QStringLiteral("SELECT Au, St, Dod_odb, Cfa, ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) * ?3, "
                               "MIN(CASE WHEN %1 > 0 THEN Datum_splatnosti END) FROM Uctovano "
                               "WHERE Su = ?1 AND Mesic_zuctovani <= ?2 GROUP BY 1, 2, 3, 4 "
                               "HAVING ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) * ?3 > 0.005")
                    .arg(QLatin1String(su == 311 ? "Kcs_MD" : "Kcs_Dal")),
                {su, month, sign});
            while (q.next()) {
                const QDate due = q.value(5).toDate();
                if (!due.isValid() || due > last || paid_in_part(ledger, su, q.value(2).toInt(), q.value(3).toDouble()))
                    continue;
                if (due < first && month == 1) continue;
                const QDate paid = due < first ? QDate(year, month, 15) : due;
                const double owed = q.value(4).toDouble();
                const QString text = su == 311 ? QStringLiteral("úhrada faktury odběratele") : QStringLiteral("úhrada faktury dodavatele");
                const double partner_debit = su == 311 ? 0 : owed;
                rows << bank_row(month, paid, document, {su, q.value(0).toInt(), q.value(1).toInt()}, partner_debit,
                                 owed - partner_debit, text);
                demo::mark_open_item(rows.last(), q.value(2).toInt(), q.value(3).toDouble(), paid, 0);
                rows << bank_row(month, paid, document, {221, 0, 0}, owed - partner_debit, partner_debit, text);
            }
        }
    }

    // The bank's interest on the operating loan, charged on the month's last day on its own
    // statement: the rate a year on each day's balance, the days counted as they are and the year
    // as 360 of them (the money market's convention for crowns). The interest, in hallers.
    double post_loan_interest(int month) {
        store::Database ledger(ledger_folder);
        const QDate first(year, month, 1), last = first.addMonths(1).addDays(-1);
        double balance_days = 0;  // crowns owed, summed over the month's days
        for (QDate day = first; day <= last; day = day.addDays(1))
            balance_days -= ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Su = 231 "
                                                         "AND (Mesic_zuctovani = 0 OR Datum_Zuctovani <= ?)"),
                                          {day})
                                .toDouble();
        const double interest = rounded(balance_days * loan_rate_percent / 100 / 360);
        if (interest < 0.005) return 0;
        const int document = month * 100 + 88;
        const QString text = QStringLiteral("úrok z provozního úvěru");
        ledger::JournalRow cost = bank_row(month, last, document, {562, 0, 0}, interest, 0, text);
        cost.insert(QStringLiteral("Vykon"), overhead_output);
        demo::post_manual_rows(ledger, {cost, bank_row(month, last, document, {221, 0, 0}, 0, interest, text)}, year);
        return interest;
    }

    void differ(int month, const QString& account, double ledger_value, double register_value) {
        if (std::fabs(ledger_value - register_value) > 0.005)
            month_end_differences << QStringLiteral("%1/%2: účet %3 %4, evidence %5")
                                         .arg(month)
                                         .arg(year)
                                         .arg(account)
                                         .arg(ledger_value, 0, 'f', 2)
                                         .arg(register_value, 0, 'f', 2);
    }

    // Each register against the ledger's analytic accounts at the month's end.
    void compare_registers(int month) {
        store::Database& assets_db = asset_session.database();
        store::Query q = assets_db.query(QStringLiteral("SELECT maj_ucet_su, maj_ucet_au, ROUND(TOTAL(vst%1), 2) FROM Daz "
                                                        "GROUP BY 1, 2").arg(month));
        while (q.next()) {
            const int su = q.value(0).toInt(), au = q.value(1).toInt();
            differ(month, QStringLiteral("%1/%2").arg(su, 3, 10, QLatin1Char('0')).arg(au),
                   balance(month, QStringLiteral("Su = %1 AND Au = %2").arg(su).arg(au)), q.value(2).toDouble());
        }
        QString accumulated = QStringLiteral("COALESCE(Opravky_ucetni_11, 0)");
        for (int m = 1; m <= month; ++m) accumulated += QStringLiteral(" + COALESCE(odpis%1, 0)").arg(m);
        for (const auto& [su, groups] : {std::pair{81, "11 AND 13"}, std::pair{82, "21 AND 26"}})
            differ(month, QStringLiteral("0%1").arg(su), -balance(month, QStringLiteral("Su = %1").arg(su)),
                   assets_db.scalar(QStringLiteral("SELECT ROUND(TOTAL(%1), 2) FROM Daz WHERE vst%2 <> 0 AND Ucetni_skupina "
                                                   "BETWEEN %3").arg(accumulated).arg(month).arg(QLatin1String(groups)))
                       .toDouble());

        QMap<std::pair<int, int>, double> herd;
        for (const livestock::HerdStock& h : livestock::herd_stock(herd_session.database(), herd_session.lists, {}, month, false))
            if (const livestock::Category* c = herd_session.lists.category(h.category))
                herd[{c->synthetic_account, c->analytic_account}] += h.value;
        for (auto it = herd.begin(); it != herd.end(); ++it)
            differ(month, QStringLiteral("%1/%2").arg(it.key().first, 3, 10, QLatin1Char('0')).arg(it.key().second),
                   balance(month, QStringLiteral("Su = %1 AND Au = %2").arg(it.key().first).arg(it.key().second)), it.value());
        QString cows = QStringLiteral("COALESCE(opravky_0, 0)");
        for (int m = 1; m <= month; ++m) cows += QStringLiteral(" + COALESCE(odpis_%1, 0)").arg(m);
        differ(month, QStringLiteral("086"), -balance(month, QStringLiteral("Su = 86")),
               herd_session.database()
                   .scalar(QStringLiteral("SELECT ROUND(TOTAL(%1), 2) FROM Zvi_pol WHERE Kategorie = 103 AND "
                                          "COALESCE(mesic_zuctovani_zar, 0) <= %2 AND (COALESCE(mesic_zuctovani_vyr, 0) = 0 "
                                          "OR mesic_zuctovani_vyr > %2)").arg(cows).arg(month))
                   .toDouble());

        const QMap<std::pair<int, int>, QStringList> rules = stock::read_posting_rule_texts(stock_session.database());
        QMap<std::pair<int, int>, QStringList> groups_of_account;
        for (auto it = rules.begin(); it != rules.end(); ++it)
            if (it.key().second == stock::asset_rule_type)
                if (const auto rule = stock::first_valid_rule(it.value(), true))
                    groups_of_account[{rule->account, rule->analytic}] << QString::number(it.key().first);
        for (auto it = groups_of_account.begin(); it != groups_of_account.end(); ++it)
            differ(month, QStringLiteral("%1/%2").arg(it.key().first).arg(it.key().second),
                   balance(month, QStringLiteral("Su = %1 AND Au = %2").arg(it.key().first).arg(it.key().second)),
                   stock_session.database()
                       .scalar(QStringLiteral("SELECT ROUND(TOTAL(Kcs_celkem), 2) FROM %1 WHERE mat_sk IN (%2)")
                                   .arg(stock::cards_table, it.value().join(QLatin1Char(','))))
                       .toDouble());
    }
};

} // namespace

struct DemoYearEnd : ::testing::Test {
    static inline std::unique_ptr<DemoYear> run;
    static void SetUpTestSuite() { run = std::make_unique<DemoYear>(); }
    static void TearDownTestSuite() { run.reset(); }
    double year_end(const QString& where) { return run->balance(12, where); }
};

TEST_F(DemoYearEnd, EveryMonthClosesAndTheRegistersEqualTheLedgerByAnalyticAccount) {
    EXPECT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(run->month_end_differences.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_NEAR(year_end(QStringLiteral("1 = 1")), 0.0, 0.001);
    // The breeding herd stands on 026 by the herd register alone.
    store::Database& assets_db = run->asset_session.database();
    EXPECT_EQ(assets_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daz WHERE maj_ucet_su = 26")).toInt(), 0);
    EXPECT_GT(year_end(QStringLiteral("Su = 26")), 0);
    // The goods the store sold were invoiced: their revenue stands beside their cost.
    EXPECT_LT(year_end(QStringLiteral("Su = 604")), -year_end(QStringLiteral("Su = 504")));
}

TEST_F(DemoYearEnd, WhatDecemberLeavesOwedIsWhatTheLedgerOwes) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    const double net_pay = run->pay_list_sum(12, QStringLiteral("Modul = %1 OR Sloupec = %2").arg(cash_module).arg(transfer_column));
    // The employees' shares of the pay list and the employer's as December's pay run computed them.
    store::Database ledger(run->ledger_folder);
    const payroll::NetPayResult& december = run->pay_runs[12];
    const double employer = payroll::round_up_premium(december.employer_social) + december.employer_health;
    const double premiums = run->pay_list_sum(12, QStringLiteral("Modul IN (7, 8)")) + employer;
    EXPECT_NEAR(ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_MD) FROM Uctovano WHERE Puvod LIKE 'mzdy%' AND "
                                             "Mesic_zuctovani = 12 AND Su = 524")).toDouble(),
                employer, 0.005);
    const double tax = run->pay_list_sum(12, QStringLiteral("Modul = 9"));
    EXPECT_GT(net_pay, 0);
    EXPECT_NEAR(-year_end(QStringLiteral("Su = 331")), net_pay, 0.005);
    EXPECT_NEAR(-year_end(QStringLiteral("Su = 336")), premiums, 0.005);
    EXPECT_NEAR(-year_end(QStringLiteral("Su = 342")), tax, 0.005);

    for (const int su : {21, 22, 26, 42, 111, 112, 123, 124, 131, 132, 211, 221, 335})
        EXPECT_GE(year_end(QStringLiteral("Su = %1").arg(su)), -0.005) << su;

    // The wage posting leaves the pay owed: neither cash nor the bank moves before it is paid.
    EXPECT_EQ(ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Puvod LIKE 'mzdy%' AND Su IN (211, 221)")).toInt(), 0);
    // What is paid in cash (employees 4, 5 and 8) is owed on 331/002.
    double cash = 0;
    for (int month = 1; month <= 12; ++month)
        cash += run->pay_list_sum(month, QStringLiteral("Modul = %1 AND Cislo_pracovnika IN (4, 5, 8)").arg(cash_module));
    EXPECT_GT(cash, 0);
    EXPECT_NEAR(ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_Dal) FROM Uctovano WHERE Puvod LIKE 'mzdy%' AND Su = 331 AND Au = 2"))
                    .toDouble(),
                cash, 0.005);
}

// The profit-and-loss result is the balance sheet's in crowns and, after the mathematical
// adjustment, in thousands; and every account with a balance lands on exactly one row of the
// balance sheet and, when it is a cost or revenue, on one of the profit-and-loss statement.
TEST_F(DemoYearEnd, TheStatementsTakeEveryAccountOnceAndTheirResultsAgree) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    store::Database ledger(run->ledger_folder);
    ledger::StatementRequest request;
    request.year = year;
    request.month = 12;
    request.in_thousands = false;
    const QList<ledger::StatementFigure> crowns = ledger::compute_business_statements(ledger, request);
    const ledger::StatementDifferences in_crowns = ledger::statement_differences(crowns);
    EXPECT_NEAR(in_crowns.balance, 0, 0.005);
    EXPECT_NEAR(in_crowns.result, 0, 0.005);
    const ledger::StatementDifferences in_thousands =
        ledger::statement_differences(ledger::adjusted_business_statements(crowns));
    EXPECT_EQ(in_thousands.balance, 0);
    EXPECT_EQ(in_thousands.result, 0);

    EXPECT_EQ(ledger::mistaken_account_texts(ledger::accounts_not_taken_once(ledger, request)).join(QLatin1Char('\n')).toStdString(),
              "");
}

// The health premium from the minimum base (act 592/1992 § 3(7)-(9)) of the two part-time cards
// below it: the employee pays the whole premium of the base's shortfall, the employer its share of
// the pay, and each insurer is owed on 336 what the pay run computed. In January card 3's twelve
// days of incapacity reduce his minimum to 13 730 Kč, below his pay of 16 324 Kč.
TEST_F(DemoYearEnd, PartTimeCardsPayTheirHealthPremiumFromTheMinimumBase) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_DOUBLE_EQ(run->pay_list_sum(1, QStringLiteral("Modul = 8 AND Cislo_pracovnika = 3")), 735);
    EXPECT_DOUBLE_EQ(run->pay_list_sum(1, QStringLiteral("Modul = 8 AND Cislo_pracovnika = 4")), 1622);
    store::Database ledger(run->ledger_folder);
    for (int month = 2; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_DOUBLE_EQ(run->pay_list_sum(month, QStringLiteral("Modul = 8 AND Cislo_pracovnika = 3")), 1555);
        EXPECT_DOUBLE_EQ(run->pay_list_sum(month, QStringLiteral("Modul = 8 AND Cislo_pracovnika = 4")), 1622);
        const double posted = ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_Dal) - TOTAL(Kcs_MD) FROM Uctovano WHERE "
                                                           "Puvod LIKE 'mzdy%' AND Mesic_zuctovani = ? AND Su = 336 AND "
                                                           "Au BETWEEN 201 AND 299"),
                                            {month})
                                  .toDouble();
        EXPECT_NEAR(posted, run->pay_list_sum(month, QStringLiteral("Modul = 8")) + run->pay_runs[month].employer_health, 0.005);
    }
}

// The agreement worker is paid every month, and his pension record holds what he earned.
TEST_F(DemoYearEnd, TheAgreementWorkersPensionRecordAgreesWithHisPay) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    double gross = 0;
    for (int month = 1; month <= 12; ++month) {
        const double paid = run->pay_list_sum(month, QStringLiteral("Modul = 2 AND Cislo_pracovnika = 8"));
        EXPECT_GT(paid, 0) << month;
        gross += paid;
    }
    EXPECT_EQ(payroll::eldp_year_figures(*run->firm.payroll, 8, year).base, qint64(gross));
}

// Each quarter's VAT return owes what the quarter moved on 343, within the crowns its rows round;
// the refunds the tax office pays stand on 343/000, apart from the VAT of any quarter.
TEST_F(DemoYearEnd, TheQuartersVatReturnsEqualTheJournal) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    store::Database ledger(run->ledger_folder);
    const QList<ledger::VatRowAccount> accounts = ledger::read_vat_row_accounts(ledger);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        SCOPED_TRACE(quarter);
        const ledger::VatReturnFields f = ledger::compute_vat_return(ledger, year, quarter * 3 - 2, quarter * 3, accounts);
        const double owed = f.value(QStringLiteral("64")).toDouble() - f.value(QStringLiteral("65")).toDouble();
        const double moved = -ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_MD) - TOTAL(Kcs_Dal) FROM Uctovano WHERE Su = 343 "
                                                           "AND Au <> 0 AND Mesic_zuctovani BETWEEN ? AND ?"),
                                            {quarter * 3 - 2, quarter * 3})
                                 .toDouble();
        EXPECT_NEAR(owed, moved, 5.0);
    }
}

// The firm files the return for each quarter and the control statement for each month (VAT act
// § 101e(1)): the three statements' A.4 and A.5 are the return's rows 1 and 2, their B.2 and B.3
// its rows 40 and 41, in base and tax (the statements keep the hallers the return rounds away), and
// their A.1 the return's row 25. Each stock invoice to a Czech payer above 10 000 Kč with VAT stands
// in A.4 under its own number.
TEST_F(DemoYearEnd, EachQuartersControlStatementsAreItsReturnAndNameEveryLargeStockInvoice) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    const test::ShippedTemplates templates;
    store::Database ledger(run->ledger_folder);
    const test::DemoVatFilings filings(run->ledger_folder, ledger);
    int stock_invoices_listed = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        SCOPED_TRACE(quarter);
        // [section pair][rate][base, tax]: A.4 + A.5, then B.2 + B.3; the basic rate, then the reduced.
        double sums[2][2][2] = {};
        double reverse_charged = 0;  // A.1
        for (int month = quarter * 3 - 2; month <= quarter * 3; ++month) {
            SCOPED_TRACE(month);
            const QList<test::FiledRecord> filed = test::written_filing(
                run->firm.temp.file(QStringLiteral("DPHKH1-%1.xml").arg(month)), ledger::control_statement_form,
                ledger::control_statement_document(filings.control_statement(month, year, QDate(year, month, 1).addMonths(1))));
            ASSERT_FALSE(filed.isEmpty());
            for (const test::FiledRecord& r : test::records_named(filed, "VetaA1"))
                reverse_charged += r.attributes.value(QStringLiteral("zakl_dane1")).toDouble();
            for (const test::FiledRecord& r : filed) {
                const int pair = r.element == "VetaA4" || r.element == "VetaA5" ? 0
                                 : r.element == "VetaB2" || r.element == "VetaB3" ? 1 : -1;
                if (pair < 0) continue;
                for (int rate = 0; rate < 2; ++rate) {
                    sums[pair][rate][0] += r.attributes.value(QStringLiteral("zakl_dane%1").arg(rate + 1)).toDouble();
                    sums[pair][rate][1] += r.attributes.value(QStringLiteral("dan%1").arg(rate + 1)).toDouble();
                }
            }
            QMap<QString, QString> listed;  // evidence number -> customer's number
            for (const test::FiledRecord& r : test::records_named(filed, "VetaA4")) listed[r.value("c_evid_dd")] = r.value("dic_odb");
            // The month's stock invoices by their receivables and their customers' DIČ in the address book.
            store::Query q = ledger.query(
                QStringLiteral("SELECT u.Cfa, u.Kcs_MD, a.Dic FROM Uctovano u LEFT JOIN Adresy a ON a.Cislo = u.Dod_odb "
                               "WHERE u.Puvod = ? AND u.Su = 311 AND u.Mesic_zuctovani = ?"),
                {ledger::origin::stock_invoices, month});
            while (q.next()) {
                const QString number = QString::number(q.value(0).toLongLong());
                const QString dic = q.value(2).toString().trimmed();
                const bool large = dic.startsWith(QLatin1String("CZ")) && std::fabs(q.value(1).toDouble()) > 10000;
                EXPECT_EQ(listed.contains(number), large) << number.toStdString();
                if (!large) continue;
                EXPECT_EQ(QStringLiteral("CZ") + listed.value(number), dic);
                ++stock_invoices_listed;
            }
        }
        const ledger::VatReturnFields f = ledger::compute_vat_return(ledger, year, quarter * 3 - 2, quarter * 3, filings.accounts);
        const char* rows[2][2][2] = {{{"1a", "1b"}, {"2a", "2b"}}, {{"40a", "40b"}, {"41a", "41b"}}};
        for (int pair = 0; pair < 2; ++pair)
            for (int rate = 0; rate < 2; ++rate)
                for (int part = 0; part < 2; ++part)
                    EXPECT_EQ(QString::number(std::llround(sums[pair][rate][part])), f.value(rows[pair][rate][part]))
                        << rows[pair][rate][part];
        EXPECT_EQ(QString::number(std::llround(reverse_charged)), f.value(QStringLiteral("25")));
    }
    // ZD Lhota's goods of January (103 233,20 Kč with VAT) among them.
    EXPECT_GT(stock_invoices_listed, 0);
}

// What the year leaves open on the partners' accounts belongs to a partner, so nothing owed by or to
// nobody is carried into 2027; the suppliers were paid by their due dates and the deductions
// remitted, so only December's deductions and what is not yet due stay owed; the herd's purchases are owed once, on the
// suppliers' invoices; each quarter's VAT but the last was settled with the tax office, its excess
// deduction refunded or its tax paid.
TEST_F(DemoYearEnd, NothingOwedByOrToNobodyIsCarriedAndWhatWasDueIsPaid) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    store::Database ledger(run->ledger_folder);
    const ledger::LedgerControlRecord control =
        ledger::LedgerControlRecord::load(ledger::ledger_control_path(run->ledger_folder));
    store::Query q = ledger.query(QStringLiteral("SELECT Su, Au, ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) FROM Uctovano "
                                                 "WHERE COALESCE(Dod_odb, 0) = 0 GROUP BY Su, Au ORDER BY Su, Au"));
    QStringList partnerless;
    while (q.next()) {
        const int su = q.value(0).toInt();
        if (control.is_open_item_account(su) && std::fabs(q.value(2).toDouble()) > 0.005)
            partnerless << QStringLiteral("%1/%2: %3").arg(su).arg(q.value(1).toInt()).arg(q.value(2).toDouble(), 0, 'f', 2);
    }
    EXPECT_EQ(partnerless.join(QLatin1Char('\n')).toStdString(), "");

    const auto december = [&](const char* where) {  // what December's postings made owed
        return ledger.scalar(QStringLiteral("SELECT ROUND(TOTAL(Kcs_Dal), 2) FROM Uctovano WHERE Mesic_zuctovani = 12 AND %1")
                                 .arg(QLatin1String(where)))
            .toDouble();
    };
    EXPECT_GT(december("Su = 379"), 0);
    EXPECT_NEAR(-year_end(QStringLiteral("Su = 379")), december("Su = 379"), 0.005);
    EXPECT_NEAR(-year_end(QStringLiteral("Su = 321")), december("Su = 321"), 0.005);
    EXPECT_NEAR(year_end(QStringLiteral("Su = 395")), 0, 0.005);
    // The firm pays each supplier's invoice by its due date, but for the few crowns a payment short
    // of it leaves for the balancing; the one carried overdue from 2025 in February's first run.
    store::Query supplied = ledger.query(QStringLiteral(
        "SELECT i.Dod_odb || '/' || CAST(i.Cfa AS INTEGER), i.due, i.invoiced, (SELECT TOTAL(p.Kcs_MD) FROM Uctovano p WHERE "
        "p.Su = 321 AND p.Dod_odb IS i.Dod_odb AND p.Cfa = i.Cfa AND p.Kcs_MD > 0 AND p.Datum_Zuctovani <= i.due) FROM "
        "(SELECT Dod_odb, Cfa, MIN(CASE WHEN Kcs_Dal > 0 THEN Datum_splatnosti END) AS due, TOTAL(Kcs_Dal) AS invoiced "
        "FROM Uctovano WHERE Su = 321 GROUP BY 1, 2) i"));
    int suppliers_due = 0;
    while (supplied.next()) {
        const QDate due = supplied.value(1).toDate();
        if (due.year() != year) continue;
        ++suppliers_due;
        EXPECT_NEAR(supplied.value(3).toDouble(), supplied.value(2).toDouble(), 5.0) << supplied.value(0).toString().toStdString();
    }
    EXPECT_GT(suppliers_due, 20);
    // The sows and pigs bought are owed to their suppliers with their VAT (12 %), under B.2.
    EXPECT_NEAR(ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_Dal) FROM Uctovano WHERE Su = 321 AND Dod_odb IN (10, 60) AND "
                                             "KH_SEKCE = 'B.2.' AND DPH5_zaklad IN (40800, 30000)"))
                    .toDouble(),
                (40800 + 30000) * 1.12, 0.005);
    // What 343 holds at the year's end is the fourth quarter's excess deduction or tax owed, within its crowns.
    const ledger::VatReturnFields q4 = ledger::compute_vat_return(ledger, year, 10, 12, ledger::read_vat_row_accounts(ledger));
    EXPECT_NEAR(year_end(QStringLiteral("Su = 343")),
                q4.value(QStringLiteral("65")).toDouble() - q4.value(QStringLiteral("64")).toDouble(), 5.0);
    EXPECT_GT(ledger.scalar(QStringLiteral("SELECT TOTAL(Kcs_Dal) FROM Uctovano WHERE Su = 343 AND Au = 0")).toDouble(), 0);

    // The herd's sales are invoiced to the slaughterhouse: the pigs and the cow on their revenue accounts.
    for (const int au : {100, 200})
        EXPECT_LT(year_end(QStringLiteral("Su = 601 AND Au = %1").arg(au)), 0) << au;
    EXPECT_GT(ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Su = 311 AND Dod_odb = 70 AND KH_SEKCE = 'A.4.'"))
                  .toInt(),
              1);
}

// What an auditor's plausibility check asks of a farm's year: revenue of the order of its costs
// (at least four fifths of them and at most a quarter above), the month's milk invoiced to the
// dairy at the reduced rate and the harvest to the grain store under the reverse charge, each on
// its own products' account; the farm's customers paying by their due dates, and no receivable
// carried into 2027 that fell due in 2026; the suppliers paid from the customers' money.
// The customers pay on their due dates, each on the month's bank statement.
TEST_F(DemoYearEnd, RevenueIsOfTheOrderOfCostsAndNoReceivablePastDueIsCarried) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    const double costs = year_end(QStringLiteral("Su BETWEEN 500 AND 599"));
    const double revenue = -year_end(QStringLiteral("Su BETWEEN 600 AND 699"));
    EXPECT_GE(revenue, 0.8 * costs);
    EXPECT_LE(revenue, 1.25 * costs);

    QMap<int, double> sold;  // the sales' bases by revenue account, as the invoices priced them
    for (const test::DemoFarmSale& sale : test::demo_farm_sales()) sold[sale.revenue_analytic] += sale.quantity * sale.price;
    for (auto it = sold.begin(); it != sold.end(); ++it)
        EXPECT_NEAR(-year_end(QStringLiteral("Su = 601 AND Au = %1").arg(it.key())), it.value(), 0.005) << it.key();
    store::Database ledger(run->ledger_folder);
    const auto total = [&](const QString& sql) { return ledger.scalar(sql).toDouble(); };
    // The milk's VAT at 12 % in A.4; the grain's base in the return's row 25 and A.1, no VAT charged.
    EXPECT_NEAR(total(QStringLiteral("SELECT TOTAL(DPH5_Kcs) FROM Uctovano WHERE Su = 311 AND Dod_odb = %1 AND "
                                     "KH_SEKCE = 'A.4.' AND DPH5_kod = 2").arg(test::dairy)),
                sold[300] * 0.12, 0.005);
    EXPECT_NEAR(total(QStringLiteral("SELECT TOTAL(DPH22_zaklad) FROM Uctovano WHERE Su = 311 AND Dod_odb = %1 AND "
                                     "KH_SEKCE = 'A.1.' AND KH_PREDMET = 12 AND DPH22_kod = 25").arg(test::grain_store)),
                sold[400], 0.005);
    EXPECT_EQ(total(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Su = 343 AND Dod_odb = %1").arg(test::grain_store)), 0);

    // Every customer pays each invoice by its due date, or it is not yet due, but for the late
    // payments the demonstration journal keeps for the late-payment interest: the ploughing, the
    // transport paid in part and the straw pressing, and the two invoices carried from earlier
    // years, overdue at the opening and received in February. The interest run finds those alone.
    const QSet<QString> kept_late{QStringLiteral("10/2026001"), QStringLiteral("30/2026003"), QStringLiteral("20/2026006"),
                                  QStringLiteral("20/2025088"), QStringLiteral("40/2024051")};
    const QDate year_end_day(year, 12, 31);
    QMap<QString, QDate> due, paid;
    store::Query q = ledger.query(QStringLiteral("SELECT Dod_odb || '/' || CAST(Cfa AS INTEGER), Datum_splatnosti, Datum_Zuctovani, Kcs_MD, Kcs_Dal "
                                                 "FROM Uctovano WHERE Su = 311"));
    while (q.next()) {
        const QString invoice = q.value(0).toString();
        const QDate falls_due = q.value(1).toDate();
        if (q.value(3).toDouble() > 0 && falls_due.isValid())  // the invoice, not a credit note or a refund
            due[invoice] = due.contains(invoice) ? std::min(due[invoice], falls_due) : falls_due;
        else if (q.value(4).toDouble() > 0)
            paid[invoice] = std::max(paid.value(invoice), q.value(2).toDate());
    }
    int farm_invoices = 0;
    QSet<QString> late;
    for (auto it = due.begin(); it != due.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.key().startsWith(QStringLiteral("%1/").arg(test::dairy)) ||
            it.key().startsWith(QStringLiteral("%1/").arg(test::grain_store)))
            ++farm_invoices;
        if (!paid.contains(it.key())) EXPECT_GT(it.value(), year_end_day);
        else if (paid[it.key()] > it.value()) late << it.key();
    }
    EXPECT_EQ(farm_invoices, test::demo_farm_sales().size());
    EXPECT_EQ(sorted(late), sorted(kept_late));
    const std::optional<QList<invoicing::LatePayment>> charged = invoicing::late_payments(ledger, {});
    ASSERT_TRUE(charged);
    QSet<QString> charged_invoices;
    for (const invoicing::LatePayment& p : *charged)
        charged_invoices << QStringLiteral("%1/%2").arg(p.customer).arg(qint64(p.invoice));
    EXPECT_EQ(sorted(charged_invoices), sorted(kept_late));
    // Every receivable carried into 2027, the farm's and the others', falls due after 31 December.
    store::Query open = ledger.query(QStringLiteral("SELECT Dod_odb, Cfa, MAX(Datum_splatnosti) FROM Uctovano WHERE Su = 311 "
                                                    "GROUP BY Au, St, Dod_odb, Cfa "
                                                    "HAVING ABS(ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2)) > 0.005"));
    int carried = 0;
    while (open.next()) {
        ++carried;
        EXPECT_GT(open.value(2).toDate(), year_end_day) << open.value(0).toInt() << "/" << open.value(1).toLongLong();
    }
    EXPECT_GT(carried, 0);  // December's milk
    // The suppliers are paid from what the customers paid, not from the operating loan.
    EXPECT_GT(total(QStringLiteral("SELECT TOTAL(Kcs_Dal) FROM Uctovano WHERE Su = 311")),
              total(QStringLiteral("SELECT TOTAL(Kcs_MD) FROM Uctovano WHERE Su = 321")));
}


// The bank charges the operating loan's interest on each month's last day, on its own statement:
// 4,9 % a year on each day's balance, the days as they are over a year of 360. By hand, January:
// 3 000 000 drawn on the 4th, 1 500 000 more on the 30th when the suppliers' invoices fall due,
// (3 000 000 × 26 + 4 500 000 × 2) × 0,049 / 360 = 11 841,67; February: 4 500 000 until the
// 100 000 repaid on its last day, (4 500 000 × 27 + 4 400 000 × 1) × 0,049 / 360 = 17 136,39.
// Every month's interest is so each balance of the loan for the days it stood. The interest is a
// financial cost of the administration, without VAT (VAT act § 54), and the loan is drawn before
// the bank would be overdrawn: the bank's balance is on no day below nothing.
TEST_F(DemoYearEnd, TheOperatingLoanBearsTheBanksMonthlyInterest) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    store::Database ledger(run->ledger_folder);
    const auto loan_on = [&](const QDate& day) {
        return ledger.scalar(QStringLiteral("SELECT ROUND(TOTAL(Kcs_Dal) - TOTAL(Kcs_MD), 2) FROM Uctovano WHERE Su = 231 AND "
                                            "Datum_Zuctovani <= ?"),
                             {day})
            .toDouble();
    };
    const auto charged = [&](int month, const char* side) {
        return ledger.scalar(QStringLiteral("SELECT ROUND(TOTAL(%1), 2) FROM Uctovano WHERE Mesic_zuctovani = ? AND Doklad = ? AND "
                                            "Su = ? AND Datum_Zuctovani = ?").arg(QLatin1String(side)),
                             {month, month * 100 + 88, QString::fromLatin1(side) == QLatin1String("Kcs_MD") ? 562 : 221,
                              QDate(year, month, 1).addMonths(1).addDays(-1)})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(loan_on(QDate(year, 1, 3)), 0);
    EXPECT_DOUBLE_EQ(loan_on(QDate(year, 1, 29)), 3000000);
    EXPECT_DOUBLE_EQ(loan_on(QDate(year, 2, 27)), 4500000);
    EXPECT_DOUBLE_EQ(loan_on(QDate(year, 2, 28)), 4400000);
    EXPECT_NEAR(charged(1, "Kcs_MD"), 11841.67, 0.005);
    EXPECT_NEAR(charged(2, "Kcs_MD"), 17136.39, 0.005);
    double year_interest = 0;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const QDate first(year, month, 1), last = first.addMonths(1).addDays(-1);
        QList<QDate> moved;  // the days the loan moved on
        store::Query q = ledger.query(QStringLiteral("SELECT DISTINCT Datum_Zuctovani FROM Uctovano WHERE Su = 231 AND "
                                                     "Mesic_zuctovani = ? ORDER BY 1"),
                                      {month});
        while (q.next()) moved << q.value(0).toDate();
        double crown_days = 0;
        QDate from = first;
        for (const QDate& day : moved) {
            crown_days += loan_on(from) * from.daysTo(day);
            from = day;
        }
        crown_days += loan_on(from) * (from.daysTo(last) + 1);
        const double expected = rounded(crown_days * 0.049 / 360);
        EXPECT_NEAR(charged(month, "Kcs_MD"), expected, 0.005);
        EXPECT_NEAR(charged(month, "Kcs_Dal"), expected, 0.005);
        year_interest += expected;
    }
    EXPECT_GT(year_interest, 0);
    EXPECT_NEAR(year_end(QStringLiteral("Su = 562")), year_interest, 0.005);
    EXPECT_EQ(ledger.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Su = 562 AND (St <> 0 OR Vykon <> 900 OR "
                                           "COALESCE(DPH22_kod, 0) + COALESCE(DPH5_kod, 0) <> 0)"))
                  .toInt(),
              0);
    store::Query days = ledger.query(QStringLiteral("SELECT Datum_Zuctovani, ROUND(TOTAL(Kcs_MD) - TOTAL(Kcs_Dal), 2) FROM Uctovano "
                                                    "WHERE Su = 221 GROUP BY Mesic_zuctovani = 0, Datum_Zuctovani "
                                                    "ORDER BY Mesic_zuctovani <> 0, Datum_Zuctovani"));
    double bank = 0;
    while (days.next()) {
        bank += days.value(1).toDouble();
        EXPECT_GE(bank, -0.005) << days.value(0).toString().toStdString();
    }
}

// The cost-centre and output analysis reads each sale and each herd posting under what it is: the
// animals sold and the milk under the animal production's outputs and centres, the livestock
// workers' wages and the feed on the cattle's centre, the grain under its crop; and every output a posting of the year names is in the ledger's list of outputs and
// permits the posting's centre, whose account permits it too, as the full check judges them.
TEST_F(DemoYearEnd, EverySaleAndHerdPostingNamesAnOutputOfItsKind) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    store::Database ledger(run->ledger_folder);
    const struct {
        const char* what;
        const char* where;
        const char* output;
        const char* centre;
    } cases[] = {
        {"pigs sold", "u.Su = 601 AND u.Au = 200", "Chov prasat", "Chov prasat"},
        {"cow sold", "u.Su = 601 AND u.Au = 100", "Chov skotu", "Chov skotu"},
        {"milk sold", "u.Su = 601 AND u.Au = 300", "Mléko kravské", "Chov skotu"},
        {"pig stock's change", "u.Su = 584 AND Puvod LIKE 'zvířata%'", "Chov prasat", "Chov prasat"},
        {"cows' depreciation and disposal", "u.Su IN (541, 551) AND Puvod LIKE 'zvířata%'", "Chov skotu", "Chov skotu"},
        {"cowshed's depreciation", "u.Su = 551 AND Puvod LIKE 'DAZ%' AND u.St NOT IN (0, 1)", "Chov skotu", "Chov skotu"},
        {"livestock workers' wages", "u.Su = 521 AND Puvod = 'mzdy 101' AND u.Vykon = 300", "Živočišná výroba", "Chov skotu"},
        {"feed bought", "u.Su = 501 AND u.Text = 'krmivo'", "Živočišná výroba", "Chov skotu"},
        {"wheat sold", "u.Su = 601 AND u.Au = 400 AND u.Text LIKE 'Pšenice%'", "Pšenice ozimá", "Rostlinná výroba"},
        {"barley sold", "u.Su = 601 AND u.Au = 400 AND u.Text LIKE 'Ječmen%'", "Ječmen jarní", "Rostlinná výroba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<store::Record> named =
            ledger.query(QStringLiteral("SELECT DISTINCT COALESCE(v.Text, '?') AS o, COALESCE(s.Text, '?') AS c FROM Uctovano u "
                                        "LEFT JOIN Vykony v ON v.Vykon = u.Vykon LEFT JOIN Stredisk s ON s.Stred = u.St "
                                        "WHERE %1").arg(QString::fromUtf8(c.where)))
                .all();
        ASSERT_EQ(named.size(), 1);
        EXPECT_EQ(named[0].text(QStringLiteral("o")).toStdString(), c.output);
        EXPECT_EQ(named[0].text(QStringLiteral("c")).toStdString(), c.centre);
    }

    const QStringList chart = ledger::chart_lines(ledger), outputs = ledger::output_lines(ledger);
    store::Query q = ledger.query(QStringLiteral("SELECT DISTINCT Su, Au, St, Vykon FROM Uctovano WHERE Su BETWEEN 500 AND 699 "
                                                 "AND COALESCE(Vykon, 0) <> 0"));
    int judged = 0;
    while (q.next()) {
        const QString su = q.value(0).toString(), au = q.value(1).toString(), centre = q.value(2).toString();
        SCOPED_TRACE((su + QLatin1Char('/') + au + QLatin1Char('-') + centre + QLatin1Char(' ') + q.value(3).toString()).toStdString());
        EXPECT_EQ(ledger::check_output(outputs, q.value(3).toString(), centre), ledger::Lookup::Ok);
        EXPECT_NE(ledger::check_account(chart, su, au, centre), ledger::Lookup::CentreRefused);
        ++judged;
    }
    EXPECT_GT(judged, 0);
}

// The ledger's full check ("Úplná kontrola") of the closed year, as an auditor runs it first: every
// posting of every module names an account of the chart and, on a cost or revenue, an output of
// the list, each permitting the posting's centre; every document balances and every open item's
// date lies in its month.
TEST_F(DemoYearEnd, TheLedgersFullCheckOfTheYearFindsNothing) {
    ASSERT_EQ(run->faults.join(QLatin1Char('\n')).toStdString(), "");
    store::Database ledger(run->ledger_folder);
    const ledger::LedgerControlRecord control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(run->ledger_folder));
    const QStringList chart = ledger::chart_lines(ledger), outputs = ledger::output_lines(ledger), units;
    ledger::FullCheckOptions options;
    options.calcUnits = false;  // the firm keeps no calculation units
    const std::optional<ledger::FullCheckLists> found = ledger::run_full_check(ledger, {control, chart, outputs, units, year}, options);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->accounts.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(found->doubleEntry.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(found->openItemDates.join(QLatin1Char('\n')).toStdString(), "");
}
