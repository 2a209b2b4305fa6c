// January's payroll payment orders of the demonstration firm, as the clerk makes them from the
// monthly outputs: every item chosen, the order list gathered and the savings bank's ABO file written.
#include "demo_payroll_january.h"
#include "demo/ledger/demo_addresses.h"
#include "platform/code_page.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/payments/payment_order_items.h"
#include "payroll/core/payments/payment_outputs.h"
#include "shared/core/bank_accounts.h"
#include "shared/core/keyring_secrets.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace morvel;

namespace {

// "000019-0123456789" as a bank writes it: the prefix and the number without their zeros.
QString plain_account(const QString& abo) {
    const QStringList parts = abo.split(QLatin1Char('-'));
    const QString number = QString::number(parts.last().toLongLong());
    const qint64 prefix = parts.size() > 1 ? parts.first().toLongLong() : 0;
    return prefix == 0 ? number : QString::number(prefix) + QLatin1Char('-') + number;
}

} // namespace

TEST(DemoPaymentOrders, JanuaryPaysTheNetPayByTransferEveryInsurerTheSocialSecurityAndTheTaxOffice) {
    test::DemoPayrollJanuary f;
    ASSERT_TRUE(f.computed);
    store::Database& payroll = *f.payroll;
    QMap<int, QString> names;
    for (store::Query q = payroll.query(QStringLiteral("SELECT Sloupec, text FROM Ridici")); q.next();)
        names.insert(q.value(0).toInt(), q.value(1).toString());
    std::vector<payroll::PaymentOrderItem> items = payroll::payment_order_items(f.request.settings, names);
    for (payroll::PaymentOrderItem& item : items) item.chosen = true;
    payroll::GatheringContext c;
    c.year = 2026;
    c.month = 1;
    c.settings = f.request.settings;
    c.statutory = f.request.statutory;
    c.payees = payroll::BankRecord::load_or_defaults(payroll::bank_record_path(f.folder)).payees;
    c.firm_ico = QString::fromLatin1(demo::demo_firm_address().ico);
    c.today = QDate(2026, 2, 10);
    const payroll::PaymentGathering out = payroll::gather_payment_order(payroll, c, items);
    ASSERT_EQ(out.errors, QStringList());

    QMap<QString, qint64> by_purpose;
    QMap<QString, qint64> by_account;  // "account/bank"
    for (const bank_files::PaymentOrderLine& line : out.payments.lines()) {
        EXPECT_TRUE(is_valid_account_number(line.account)) << line.account.toStdString();
        EXPECT_GT(line.hellers, 0) << line.account.toStdString();
        by_purpose[line.payee_text] += line.hellers;
        by_account[line.account + QLatin1Char('/') + line.bank_code] += line.hellers;
    }

    // The employees with an account of their own get their whole net pay there and nothing in cash;
    // what they are paid is all their income leaves after the deductions and the advance.
    const int column = payroll.scalar(QStringLiteral("SELECT Sloupec FROM Ridici WHERE Modul = 10 AND text = ?"),
                                      {QStringLiteral("Výplata na účet")}).toInt();
    ASSERT_GT(column, 0);
    const int payout = f.request.settings.module_first_column(14);
    qint64 transferred = 0;
    int paid_by_transfer = 0;
    for (store::Query q = payroll.query(QStringLiteral(
             "SELECT k.Cislo, k.Cely_plat_sporit, f.Ucet, f.Kod_banky FROM Os_karty k LEFT JOIN Fixni f"
             " ON f.Cislo_pracovnika = k.Cislo AND f.Sloupec = k.Cely_plat_sporit ORDER BY k.Cislo"));
         q.next();) {
        const int n = q.value(0).toInt();
        SCOPED_TRACE(n);
        const QString who = QStringLiteral("Cislo_pracovnika = %1").arg(n);
        if (f.sum(who) == 0) continue;  // not paid in January
        if (q.value(1).toInt() == 0) {
            EXPECT_GT(f.sum(who + QStringLiteral(" AND Modul = 14")), 0);
            continue;
        }
        ++paid_by_transfer;
        EXPECT_EQ(q.value(1).toInt(), column);
        const double net = f.sum(who + QStringLiteral(" AND Modul = 10 AND Sloupec = %1").arg(column));
        EXPECT_GT(net, 0);
        EXPECT_EQ(f.sum(who + QStringLiteral(" AND Sloupec = %1").arg(payout)), 0);
        EXPECT_NEAR(net, f.sum(who + QStringLiteral(" AND Modul = 6")) -
                             (f.sum(who + QStringLiteral(" AND Modul = 12")) - net) - f.sum(who + QStringLiteral(" AND Modul = 13")),
                    0.001);
        const QString account = q.value(2).toString() + QLatin1Char('/') +
                                QStringLiteral("%1").arg(q.value(3).toInt(), 4, 10, QLatin1Char('0'));
        EXPECT_EQ(by_account.value(account), std::llround(net * 100)) << account.toStdString();
        transferred += std::llround(net * 100);
    }
    EXPECT_GE(paid_by_transfer, 5);
    EXPECT_EQ(by_purpose.value(QStringLiteral("Výplata na účet")), transferred);
    EXPECT_EQ(transferred, std::llround(f.sum(QStringLiteral("Modul = 10 AND Sloupec = %1").arg(column)) * 100));

    // One payment to each health insurer of the firm's employees, the social security and the tax office.
    for (store::Query q = payroll.query(QStringLiteral(
             "SELECT DISTINCT z.Ucet, z.Kod_banky FROM Os_karty k JOIN Zdr_poj z ON z.Cislo = k.Cislo_zdrav_poj"
             " WHERE k.Cislo IN (SELECT Cislo_pracovnika FROM Listin01)"));
         q.next();) {
        const QString account = q.value(0).toString() + QLatin1Char('/') +
                                QStringLiteral("%1").arg(q.value(1).toInt(), 4, 10, QLatin1Char('0'));
        EXPECT_GT(by_account.value(account), 0) << account.toStdString();
    }
    // Each insurer gets more than its employees' own share, as the employer's is paid with it.
    EXPECT_GT(by_purpose.value(QStringLiteral("zdravotní pojištění")), std::llround(f.sum(QStringLiteral("Modul = 8")) * 100));
    EXPECT_EQ(by_account.value(c.payees[0].account + QStringLiteral("/0710")), std::llround(out.social_amount * 100));
    EXPECT_GT(out.social_amount, 0);
    EXPECT_EQ(by_purpose.value(QStringLiteral("daň z příjmu zálohová")), std::llround(out.advance_tax * 100));
    EXPECT_GT(out.advance_tax, 0);

    // The savings bank's ABO file carries every payment of the list, each to an account passing its
    // check digits, from the firm's account and with the group's total.
    SecretStore secrets{QStringLiteral("morvel-test-demo-payment-orders"), 2000};
    payroll::PaymentEntries entries = payroll::payment_entries_of(f.folder, QStringLiteral("DEMO26"), secrets);
    entries.insert(QStringLiteral("zaplaceno"), QStringLiteral("120226"));
    ASSERT_FALSE(payroll::payment_output_fault(payroll::PaymentOutput::CeskaSporitelna, entries, 2026).has_value());
    const payroll::WrittenPaymentFile written = payroll::write_payment_file(
        payroll::PaymentOutput::CeskaSporitelna, entries, out.payments.lines(), 1, 2026, QDateTime(QDate(2026, 2, 10), QTime(9, 0)));
    EXPECT_TRUE(written.path.startsWith(f.folder + QStringLiteral("/Banka/"))) << written.path.toStdString();
    QFile file(written.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList records = from_code_page(file.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(records.size(), 6);
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("UHL1")));
    EXPECT_EQ(records[1], QStringLiteral("1 1501 000001 0800"));
    const QStringList group = records[2].split(QLatin1Char(' '));
    ASSERT_EQ(group.size(), 4);
    EXPECT_TRUE(is_valid_account_number(plain_account(group[1]))) << group[1].toStdString();
    EXPECT_EQ(group[2].toLongLong(), out.payments.total_hellers());
    QMap<QString, qint64> in_file;
    static const QRegularExpression item(QStringLiteral("^(\\d{6}-\\d{10}) (\\d+) (\\d{10}) (\\d{4})(\\d{4})"));
    for (int i = 3; i < records.size() - 2; ++i) {
        const QRegularExpressionMatch m = item.match(records[i]);
        ASSERT_TRUE(m.hasMatch()) << records[i].toStdString();
        EXPECT_TRUE(is_valid_account_number(plain_account(m.captured(1)))) << records[i].toStdString();
        in_file[plain_account(m.captured(1)) + QLatin1Char('/') + m.captured(4)] += m.captured(2).toLongLong();
    }
    EXPECT_EQ(in_file, by_account);
    EXPECT_EQ(records.mid(records.size() - 2), QStringList({QStringLiteral("3 +"), QStringLiteral("5 +")}));
}
