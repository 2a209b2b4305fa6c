#include "shared/core/bank_files/abo_file.h"

#include "platform/code_page.h"
#include "shared/core/bank_files/account_check.h"
#include "shared/core/bank_files/bank_file_fields.h"

#include <QStringList>

namespace morvel::bank_files {

namespace {

QStringList abo_header(const AboOrder& order) {
    const QString today = order.today.toString(QStringLiteral("ddMMyy"));
    switch (order.bank) {
    case AboBank::Csob:
        // The typed day of creation with the year of the day the file is written: a bank's import
        // refuses a creation date a year back.
        return {QStringLiteral("UHL1") + zero_padded(order.created_ddmm, 4) +
                    QStringLiteral("%1").arg(order.today.year() % 100, 2, 10, QLatin1Char('0')) +
                    space_padded(order.organisation, 20) + zero_padded(order.principal_number, 10) +
                    zero_padded(order.first_file_number, 3) + zero_padded(order.last_file_number, 3) +
                    zero_padded(order.code_fixed, 6) + zero_padded(order.code_secret, 6),
                QStringLiteral("1 1501 ") + zero_padded(order.first_file_number, 3) + zero_padded(order.branch, 3) +
                    QStringLiteral(" 0300")};
    case AboBank::CeskaSporitelna:
        return {QStringLiteral("UHL1") + today + space_padded(order.organisation, 20) +
                    QStringLiteral("0000000000000000000000000000"),
                QStringLiteral("1 1501 000001 0800")};
    case AboBank::Waldviertler: {
        // The bank knows the client by the basic number of its account, never the prefix.
        const QString client = CzechAccount::parse(order.payer_account).number;
        return {QStringLiteral("UHL1") + today + space_padded(order.organisation, 20) + client +
                    zero_padded(order.first_file_number, 3) + zero_padded(order.last_file_number, 3) +
                    zero_padded(order.code_fixed, 6) + zero_padded(order.code_secret, 6),
                QStringLiteral("1 1501 ") + zero_padded(order.first_file_number, 3) + QStringLiteral("000 7940")};
    }
    }
    return {};
}

QString abo_account(AboBank bank, const QString& account) {
    const CzechAccount parsed = CzechAccount::parse(account);
    return bank == AboBank::CeskaSporitelna ? parsed.with_dash() : parsed.dash_when_prefixed();
}

QString abo_item(const AboOrder& order, const PaymentOrderLine& line) {
    QString item = abo_account(order.bank, line.account) + QLatin1Char(' ') + hellers_field(line.hellers, 12) +
                   QLatin1Char(' ') + zero_padded(line.variable_symbol, 10) + QLatin1Char(' ') +
                   zero_padded(line.bank_code, 4) + zero_padded(line.constant_symbol, 4);
    if (order.bank != AboBank::Csob || !line.specific_symbol.trimmed().isEmpty())
        item += QLatin1Char(' ') + zero_padded(line.specific_symbol, 10);
    const QString payee = line.payee_text.left(40).trimmed();
    if (order.bank == AboBank::Csob && order.payee_text_in_items && !payee.isEmpty())
        item += QStringLiteral(" NP:") + payee;
    return item;
}

} // namespace

QByteArray abo_file_bytes(const AboOrder& order, const QList<PaymentOrderLine>& lines) {
    refuse_failing_accounts(order.payer_account, lines);
    std::int64_t total = 0;
    for (const PaymentOrderLine& line : lines) total += line.hellers;
    const QString payer = order.bank == AboBank::CeskaSporitelna
                              ? CzechAccount::parse(order.payer_account).with_dash()
                              : CzechAccount::parse(order.payer_account).digits16();

    QStringList file = abo_header(order);
    file << QStringLiteral("2 ") + payer + QLatin1Char(' ') + hellers_field(total, 14) + QLatin1Char(' ') +
                order.payment_date;
    for (const PaymentOrderLine& line : lines)
        if (line.hellers != 0) file << abo_item(order, line);
    file << QStringLiteral("3 +") << QStringLiteral("5 +");
    return to_code_page(file.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::Windows1250);
}

} // namespace morvel::bank_files
