#include "service/core/payroll_utilities/payroll_card_list.h"

#include "platform/store/database.h"

namespace morvel::service {

QList<PayrollCardRow> payroll_cards(store::Database& payroll, const QString& filter, PayrollCardOrder order,
                                    NumberFilter numbers) {
    const QString text = filter.trimmed();
    QString where;
    QVariantList params;
    bool whole = false;
    const int number = text.toInt(&whole);
    const QString name = QStringLiteral("(instr(UPPER(Prijmeni), ?) > 0 OR instr(UPPER(Jmeno), ?) > 0)");
    const QString pattern = text.toUpper();
    if (!text.isEmpty()) {
        if (whole && numbers == NumberFilter::NumberOnly) {
            where = QStringLiteral(" WHERE Cislo = ?");
            params << number;
        } else if (whole) {
            where = QStringLiteral(" WHERE Cislo = ? OR ") + name;
            params << number << pattern << pattern;
        } else {
            where = QStringLiteral(" WHERE ") + name;
            params << pattern << pattern;
        }
    }
    QString by;
    switch (order) {
    case PayrollCardOrder::Number: by = QStringLiteral("Cislo, Pocitadlo"); break;
    case PayrollCardOrder::Surname: by = QStringLiteral("Prijmeni COLLATE CS_CI, Jmeno COLLATE CS_CI, Pocitadlo"); break;
    case PayrollCardOrder::FirstName: by = QStringLiteral("Jmeno COLLATE CS_CI, Prijmeni COLLATE CS_CI, Pocitadlo"); break;
    case PayrollCardOrder::BirthDate: by = QStringLiteral("narozen, Pocitadlo"); break;
    }
    store::Query q = payroll.query(
        QStringLiteral("SELECT Pocitadlo, Cislo, Prijmeni, Jmeno, Titul, narozen, pomer_do FROM Os_karty%1 ORDER BY %2")
            .arg(where, by),
        params);
    QList<PayrollCardRow> rows;
    while (q.next()) {
        const store::Record r = q.record();
        rows << PayrollCardRow{r.value(0).toLongLong(), r.integer(QStringLiteral("Cislo")), r.text(QStringLiteral("Prijmeni")),
                               r.text(QStringLiteral("Jmeno")), r.text(QStringLiteral("Titul")),
                               r.date(QStringLiteral("narozen")), !r.date(QStringLiteral("pomer_do")).isNull()};
    }
    return rows;
}

int payroll_card_row(const QList<PayrollCardRow>& cards, qint64 id) {
    for (int i = 0; i < cards.size(); ++i)
        if (cards[i].id == id) return i;
    return cards.isEmpty() ? -1 : 0;
}

} // namespace morvel::service
