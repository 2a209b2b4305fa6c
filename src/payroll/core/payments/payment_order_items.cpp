#include "payroll/core/payments/payment_order_items.h"

#include "payroll/core/paylist/pay_list_layout.h"

namespace morvel::payroll {

namespace {
constexpr int item_label_width = 40;
}

QString PaymentOrderItem::line() const {
    return label.left(item_label_width).leftJustified(item_label_width, QLatin1Char(' ')) +
           (chosen ? QStringLiteral("ANO") : QStringLiteral("ne "));
}

std::vector<PaymentOrderItem> payment_order_items(const PayrollSettingsRecord& settings,
                                                  const QMap<int, QString>& column_names) {
    using Kind = PaymentOrderItem::Kind;
    std::vector<PaymentOrderItem> items{
        {Kind::Social, 0, {}, QStringLiteral("sociální pojištění")},
        {Kind::Health, 0, {}, QStringLiteral("zdravotní pojištění")},
        {Kind::Tax, 0, {}, QStringLiteral("daň z příjmu")},
        {Kind::Union, 0, {}, QStringLiteral("odborový příspěvek")},
        {Kind::SecondPillar, 0, {}, QStringLiteral("2. pilíř penzijní reformy")},
    };
    if (!module_used(settings, 10)) return items;
    for (int column = settings.module_first_column(10); column <= settings.module_last_column(10); ++column) {
        const QString label = QStringLiteral("srážky: sl. %1: %2").arg(column, 2, 10, QLatin1Char('0')).arg(column_names.value(column));
        const QString name = column_names.value(column);
        items.push_back({Kind::Deduction, column, name, label.left(item_label_width)});
    }
    return items;
}

QString payment_orders_status(const QString& firm_caption, const std::vector<PaymentOrderItem>& items) {
    QString text = QStringLiteral("bankovní příkazy ") + firm_caption;
    std::vector<int> columns;
    for (const PaymentOrderItem& item : items)
        if (item.kind == PaymentOrderItem::Kind::Deduction) columns.push_back(item.column);
    if (!columns.empty())
        text += QStringLiteral(" POZOR: filtr pracovníků a rozpis položek platí pouze pro srážky sl. %1 až %2")
                    .arg(columns.front())
                    .arg(columns.back());
    return text;
}

PaymentGathering gather_payment_order(store::Database& payroll, const GatheringContext& context,
                                      const std::vector<PaymentOrderItem>& items) {
    using Kind = PaymentOrderItem::Kind;
    PaymentGathering out;
    for (const PaymentOrderItem& item : items) {
        if (!item.chosen) continue;
        switch (item.kind) {
        case Kind::Social: gather_social_insurance(payroll, context, out); break;
        case Kind::Health: gather_health_insurance(payroll, context, out); break;
        case Kind::Tax: gather_income_tax(payroll, context, out); break;
        case Kind::Union: gather_union_contribution(payroll, context, out); break;
        case Kind::SecondPillar: gather_second_pillar(payroll, context, out); break;
        case Kind::Deduction:
            gather_deduction_column(payroll, context, item.column, item.column_name, out);
            break;
        }
    }
    return out;
}

} // namespace morvel::payroll
