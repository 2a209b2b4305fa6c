#include "shared/core/bank_files/fixed_width_files.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "shared/core/bank_files/account_check.h"
#include "shared/core/bank_files/bank_file_fields.h"

#include <QStringList>

namespace morvel::bank_files {

namespace {

// The user types the payment date as DDMMYY; these files want it year first.
QString year_first(const QString& ddmmyy) { return ddmmyy.mid(4, 2) + ddmmyy.mid(2, 2) + ddmmyy.left(2); }

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

QString numbered(int number, int width) {
    const QString digits = QString::number(number);
    if (number < 0 || digits.size() > width)
        throw FileError(QStringLiteral("Pořadové číslo %1 se do souboru pro banku nevejde.").arg(number));
    return digits.rightJustified(width, QLatin1Char('0'));
}

QByteArray as_file(const QStringList& records) {
    return to_code_page(records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::Windows1250);
}

QString kb_header_start(const char* kind, const KbOrder& order) {
    return QLatin1String(kind) + zero_padded(order.branch, 3) + zero_padded(order.station, 6) +
           order.today.toString(QStringLiteral("yyMMdd"));
}

QString kb_item(const KbOrder& order, const PaymentOrderLine& line, int number) {
    const QString payer = CzechAccount::parse(order.payer_account).digits16();
    const QString vs = zero_padded(line.variable_symbol, 10);
    const QString ss = zero_padded(line.specific_symbol, 10);
    return QStringLiteral("01") + numbered(number, 5) + QStringLiteral("20") +
           order.today.toString(QStringLiteral("yyMMdd")) + QStringLiteral("20") + year_first(order.payment_date) +
           QStringLiteral("CZK") + zero_padded(spaced_hellers(line.hellers, 15).trimmed(), 15) +
           QStringLiteral("00000") + zero_padded(line.constant_symbol, 10) + spaces(143) + QStringLiteral("0100") +
           payer + vs + ss + spaces(33) + zero_padded(line.bank_code, 4) +
           CzechAccount::parse(line.account).digits16() + vs + ss + spaces(39);
}

// Positions 1-111, which the 6800 and 5500 records share.
QString common_record(const FixedWidthOrder& order, const PaymentOrderLine& line, int number, const char* bank) {
    return numbered(number, 6) + QStringLiteral("11") + order.today.toString(QStringLiteral("yyMMdd")) +
           QLatin1String(bank) + spaces(3) + zero_padded(line.bank_code, 4) + spaces(3) +
           hellers_field(line.hellers, 15) + year_first(order.payment_date) + zero_padded(line.constant_symbol, 10) +
           zero_padded(line.variable_symbol, 10) + zero_padded(line.specific_symbol, 10) +
           CzechAccount::parse(order.payer_account).digits16() + CzechAccount::parse(line.account).digits16();
}

QString record_0600(const FixedWidthOrder& order, const PaymentOrderLine& line) {
    const CzechAccount payer = CzechAccount::parse(order.payer_account);
    const CzechAccount payee = CzechAccount::parse(line.account);
    const QString today = order.today.toString(QStringLiteral("yyyyMMdd"));
    return payer.number + payer.prefix + payee.number + payee.prefix + zero_padded(line.bank_code, 4) +
           QStringLiteral("0000000000000") + zero_padded(line.specific_symbol, 10) + QStringLiteral("0000000000") +
           zero_padded(line.variable_symbol, 10) + spaces(20) +
           space_padded(order.own_text.isEmpty() ? line.payee_text : order.own_text, 20) +
           zero_padded(line.constant_symbol, 10) + hellers_field(line.hellers, 14) + QLatin1Char(' ') +
           QStringLiteral("20") + year_first(order.payment_date) + QStringLiteral("   100000     00000000") + today +
           QStringLiteral("00000") + today;
}

} // namespace

QByteArray kb_file_bytes(const KbOrder& order, const QList<PaymentOrderLine>& lines) {
    refuse_failing_accounts(order.payer_account, lines);
    QStringList records{kb_header_start("HI", order) + spaces(30) + zero_padded(order.client, 10) +
                        space_padded(order.organisation, 20) + spaces(274)};
    int items = 0;
    std::int64_t total = 0;
    for (const PaymentOrderLine& line : lines) {
        if (line.hellers == 0) continue;
        records << kb_item(order, line, order.first_item_number + items);
        ++items;
        total += line.hellers;
    }
    records << kb_header_start("TI", order) + numbered(items, 6) + spaces(3) + spaced_hellers(total, 15) +
                   spaces(177) + QStringLiteral("    0") + spaces(128);
    return as_file(records);
}

QByteArray fixed_width_file_bytes(const FixedWidthOrder& order, const QList<PaymentOrderLine>& lines) {
    refuse_failing_accounts(order.payer_account, lines);
    QStringList records;
    int number = 0;
    for (const PaymentOrderLine& line : lines) {
        if (line.hellers == 0) continue;
        ++number;
        switch (order.bank) {
        case FixedWidthBank::Bank0600:
            records << record_0600(order, line);
            break;
        case FixedWidthBank::Bank6800:
            records << common_record(order, line, number, "6800") +
                           (order.own_text.isEmpty() ? space_padded(line.payee_text, 20) : order.own_text);
            break;
        case FixedWidthBank::Bank5500: {
            const bool own = !order.own_text.isEmpty();
            const QString purpose = own ? order.own_text : QStringLiteral("úhrada faktury ");
            records << common_record(order, line, number, "5500") + space_padded(purpose, 140) +
                           space_padded(order.firm_name, 20) + space_padded(own ? QString() : line.payee_text, 20) +
                           zero_padded(line.variable_symbol, 10) + zero_padded(line.specific_symbol, 10) +
                           space_padded(purpose, 280);
            break;
        }
        }
    }
    return records.isEmpty() ? QByteArray() : as_file(records);
}

} // namespace morvel::bank_files
