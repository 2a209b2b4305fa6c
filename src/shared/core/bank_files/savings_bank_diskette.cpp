#include "shared/core/bank_files/savings_bank_diskette.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "shared/core/bank_files/account_check.h"
#include "shared/core/bank_files/bank_file_fields.h"

#include <QStringList>
#include <cmath>

namespace morvel::bank_files {

namespace {

QString year_first_date(const QString& ddmmyy) { return ddmmyy.mid(4, 2) + ddmmyy.mid(2, 2) + ddmmyy.left(2); }

// Whole crowns of an amount in hellers, a half to the even crown.
std::int64_t whole_crowns(std::int64_t hellers) {
    return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(hellers) / 100.0));
}

QString digits(std::int64_t value, int width) {
    const QString text = QString::number(value);
    if (value < 0 || text.size() > width)
        throw FileError(QStringLiteral("Částka %1 Kč se do souboru pro spořitelnu nevejde.").arg(value));
    return text.rightJustified(width, QLatin1Char('0'));
}

QString decimal(double value, int width, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(width);
}

QString shortest(double value) {
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QByteArray as_lines(const QStringList& lines) {
    return to_code_page(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::Windows1250);
}

QStringList item_lines(const SavingsBankOrder& order, const PaymentOrderLine& item, const QString& paid) {
    const bool inside = item.bank_code == QLatin1String("0800");
    const QString vs = zero_padded(item.variable_symbol, 10);
    const QString ss = zero_padded(item.specific_symbol, 10);
    QStringList lines{QStringLiteral("BZ:11") + digits(whole_crowns(item.hellers), 13) + QStringLiteral("00") + paid +
                          QStringLiteral("000") + zero_padded(item.bank_code, 4) +
                          CzechAccount::parse(item.account).digits16() + (inside ? ss : QStringLiteral("0000000000")) +
                          zero_padded(item.constant_symbol, 4),
                      QStringLiteral("TE:MZDA") + order.organisation_number.trimmed()};
    const QString zeros(10, QLatin1Char('0'));
    if (!inside || vs != zeros) lines << QStringLiteral("VK:") + vs;
    if (!inside && ss != zeros) lines << QStringLiteral("SS:") + ss;
    return lines;
}

QStringList cover_lines(const SavingsBankOrder& order, const SavingsBankFiles& f) {
    const QString rule(51, QLatin1Char('-'));
    return {QString(),
            QString(),
            QStringLiteral("                 PRŮVODKA K MÉDIÍM"),
            QString(),
            rule,
            QStringLiteral(" Soubor č. 1"),
            QStringLiteral(" Organizace/telefon:               ") + order.organisation_name,
            QStringLiteral(" Název souboru:                    ") + f.name,
            QStringLiteral(" Číslo účtu u ČS. a.s.             ") + collecting_account_field(order.collecting_account),
            QStringLiteral(" Pořadové číslo souboru:           01") + zero_padded(order.sequence, 2),
            QStringLiteral(" Počet debetních položek:          0"),
            QStringLiteral(" Celková částka debet:             0"),
            QStringLiteral(" Počet kreditních položek:         %1").arg(f.inside + f.other),
            QStringLiteral(" Celková částka kredit:            %1 Kč").arg(shortest(double(f.crowns))),
            QStringLiteral(" Celkový kontrolní součet CRC:     nevypočítaný"),
            rule,
            QString(),
            QStringLiteral(" Počet kreditních položek:  pro Českou spořitelnu: %1 sazba %2 Kč/pol.%3  Kč")
                .arg(decimal(f.inside, 3, 0), decimal(order.fee_inside, 5, 2), decimal(f.fees_inside, 10, 2)),
            QStringLiteral("                            do jiných bank:        %1 sazba %2 Kč/pol.%3  Kč")
                .arg(decimal(f.other, 3, 0), decimal(order.fee_other, 5, 2), decimal(f.fees_other, 10, 2)),
            QString(),
            QStringLiteral("CELKOVÁ PLATBA DO ČESKÉ SPOŘITELNY: %1  Kč").arg(decimal(f.payment(), 0, 2))};
}

} // namespace

QString collecting_account_field(const QString& typed) {
    return typed.left(16).trimmed().rightJustified(16, QLatin1Char('0'));
}

QString savings_bank_file_name(const QString& typed_account) {
    const QString number = collecting_account_field(typed_account).mid(6);
    return number.left(8) + QLatin1Char('.') + number.mid(8) + QLatin1Char('A');
}

SavingsBankFiles savings_bank_files(const SavingsBankOrder& order, const QList<PaymentOrderLine>& items) {
    refuse_failing_accounts(order.collecting_account, items);
    SavingsBankFiles f;
    f.name = savings_bank_file_name(order.collecting_account);
    const QString paid = year_first_date(order.payment_date);
    QStringList lines{QStringLiteral("UZ:N") + collecting_account_field(order.collecting_account) + QStringLiteral("01") +
                          zero_padded(order.sequence, 2) + year_first_date(order.created) + paid.left(4) +
                          zero_padded(order.organisation_number, 5) + QStringLiteral("6500"),
                      QStringLiteral("NP:") + order.organisation_name};
    for (const PaymentOrderLine& item : items) {
        if (item.hellers == 0) continue;
        lines << item_lines(order, item, paid);
        (item.bank_code == QLatin1String("0800") ? f.inside : f.other) += 1;
        f.crowns += whole_crowns(item.hellers);
    }
    lines << QStringLiteral("KZ:") + digits(f.inside + f.other, 7) + digits(f.crowns, 13) + QStringLiteral("00") +
                 QString(22, QLatin1Char('0'));
    f.fees_inside = f.inside * order.fee_inside;
    f.fees_other = f.other * order.fee_other;
    f.data = as_lines(lines);
    f.cover = as_lines(cover_lines(order, f));
    return f;
}

} // namespace morvel::bank_files
