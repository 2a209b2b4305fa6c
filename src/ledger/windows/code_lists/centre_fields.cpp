#include "ledger/windows/code_lists/centre_fields.h"

namespace morvel::ledger {

QList<DetailField> centre_detail_fields(const QString& listed_label, const QString& interval_label, int row) {
    const auto centre = [](const QString& name, const QString& label, const QString& column, int r, int c) {
        return digits_field(name, label, column, 2, 2, r, c, DetailField::Blank::MinusOne);
    };
    QList<DetailField> fields;
    for (int i = 1; i <= 10; ++i)
        fields << centre(QStringLiteral("scSt%1").arg(i), i == 1 ? listed_label : QString(),
                         QStringLiteral("St%1").arg(i), row, 2 * (i - 1));
    fields << centre(QStringLiteral("scStOd"), interval_label, QStringLiteral("Stod"), row + 1, 0);
    fields << centre(QStringLiteral("scStDo"), QString(), QStringLiteral("Stdo"), row + 1, 2);
    return fields;
}

} // namespace morvel::ledger
