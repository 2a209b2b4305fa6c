#include "ledger/core/filings/filing_period.h"

#include <QDir>
#include <algorithm>

namespace morvel::ledger {

const QStringList& filing_period_captions() {
    static const QStringList captions{
        QStringLiteral("Leden"),        QStringLiteral("Únor"),         QStringLiteral("Březen"),
        QStringLiteral("Duben"),        QStringLiteral("Květen"),       QStringLiteral("Červen"),
        QStringLiteral("Červenec"),     QStringLiteral("Srpen"),        QStringLiteral("Září"),
        QStringLiteral("Říjen"),        QStringLiteral("Listopad"),     QStringLiteral("Prosinec"),
        QStringLiteral("1. čtvrtletí"), QStringLiteral("2. čtvrtletí"), QStringLiteral("3. čtvrtletí"),
        QStringLiteral("4. čtvrtletí")};
    return captions;
}

FilingPeriod filing_period(int item) {
    const int i = qBound(0, item, 15);
    FilingPeriod p;
    p.caption = filing_period_captions()[i];
    if (i < 12) {
        p.from_month = p.to_month = i + 1;
        p.month = QString::number(i + 1);
    } else {
        const int quarter = i - 11;
        p.from_month = quarter * 3 - 2;
        p.to_month = quarter * 3;
        p.quarter = QString::number(quarter);
    }
    return p;
}

int default_filing_period(const QDate& today) {
    const int previous = today.month() - 2;
    return previous >= 0 ? previous : 0;
}

int opening_filing_period(const QString& prefix, const QString& outputs_folder, int year,
                          const std::array<bool, 13>& closed_months) {
    const QDir folder(outputs_folder);
    int last = -1;
    for (int item = 0; item < filing_period_captions().size(); ++item) {
        const QString name = filing_file_name(prefix, filing_period(item), year);
        if (!folder.exists(name)) continue;
        // Later months win; a quarter counts as its last month.
        if (last < 0 || filing_period(item).to_month >= filing_period(last).to_month) last = item;
    }
    if (last >= 0) return last < 12 ? std::min(last + 1, 11) : std::min(last + 1, 15);
    for (int month = 1; month <= 12; ++month)
        if (!closed_months[month]) return month - 1;
    return 11;
}

QString filing_file_name(const QString& prefix, const FilingPeriod& period, int year) {
    return QStringLiteral("%1_%2_%3.xml").arg(prefix, period.caption).arg(year);
}

QString control_statement_quarter_question(const FilingPeriod& period, bool legal_person) {
    if (period.quarter.isEmpty() || !legal_person) return {};
    return QStringLiteral("Právnická osoba podává kontrolní hlášení za každý měsíc. Přesto vytvořit za čtvrtletí?");
}

QString ec_sales_list_quarter_question(const FilingPeriod& period, bool holds_goods) {
    if (period.quarter.isEmpty() || !holds_goods) return {};
    return QStringLiteral("Souhrnné hlášení s dodáním zboží se podává za každý měsíc. Přesto vytvořit za čtvrtletí?");
}

} // namespace morvel::ledger
