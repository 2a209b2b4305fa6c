#include "payroll/core/payments/collecting_fees.h"

#include <cmath>

namespace morvel::payroll {

double typed_fee(const QString& typed) {
    bool number = false;
    const double fee = QString(typed).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    return number ? fee : 0;
}

CollectingFees collecting_fees(const QList<bank_files::PaymentOrderLine>& collecting, const QString& fee_inside,
                               const QString& fee_other) {
    CollectingFees f;
    for (const auto& line : collecting) (line.bank_code == QLatin1String("0800") ? f.inside : f.other) += 1;
    f.inside_hellers = std::llround(f.inside * typed_fee(fee_inside) * 100);
    f.other_hellers = std::llround(f.other * typed_fee(fee_other) * 100);
    return f;
}

qsizetype collecting_payment_index(const QList<bank_files::PaymentOrderLine>& payments, const QString& collecting_account) {
    const QString account = collecting_account.left(20).trimmed();
    for (qsizetype i = 0; i < payments.size(); ++i)
        if (payments[i].bank_code == QLatin1String("0800") && payments[i].account.trimmed() == account) return i;
    return -1;
}

QList<bank_files::PaymentOrderLine> with_collecting_fees(QList<bank_files::PaymentOrderLine> payments, qsizetype index,
                                                         std::int64_t fee_hellers, FeeVariant variant) {
    if (index < 0 || index >= payments.size() || fee_hellers == 0) return payments;
    if (variant == FeeVariant::Raise) {
        payments[index].hellers += fee_hellers;
    } else if (variant == FeeVariant::Separate) {
        bank_files::PaymentOrderLine fees = payments[index];
        fees.hellers = fee_hellers;
        payments.insert(index + 1, fees);
    }
    return payments;
}

QString items_at_fee(int count, const QString& fee) {
    const QString word = count == 1 ? QStringLiteral("položka")
                         : count >= 2 && count <= 4 ? QStringLiteral("položky")
                                                    : QStringLiteral("položek");
    return QStringLiteral("%1 %2 po %3 Kč/pol.").arg(count).arg(word, fee);
}

} // namespace morvel::payroll
