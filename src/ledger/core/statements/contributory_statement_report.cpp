#include "ledger/core/statements/contributory_statement_report.h"

#include "platform/report/dataset.h"

#include <QDate>

namespace morvel::ledger {

namespace {

QString roman(int n) {
    static const char* const numerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    return n >= 0 && n <= 10 ? QString::fromLatin1(numerals[n]) : QString::number(n);
}

// "KeDni": the month's days, the month as typed and the year.
void add_firm(report::DataSources& sources, const FirmSetup& firm, int year, int month) {
    const QDate first(year, std::clamp(month, 1, 12), 1);
    sources.set(QStringLiteral("firAdr1"), firm.adr1)
        .set(QStringLiteral("firAdr2"), firm.adr2)
        .set(QStringLiteral("firAdr3"), firm.adr3)
        .set(QStringLiteral("firICO"), firm.ico)
        .set(QStringLiteral("KeDni"), QStringLiteral("%1.%2.%3").arg(first.daysInMonth()).arg(month).arg(year));
}

QVariant level(int n) {
    return n ? QVariant(n) : QVariant();
}

} // namespace

QString contributory_balance_label(const ContributoryBalanceRow& r) {
    if (r.group.isEmpty()) return {};
    QString label = r.group.toUpper() + QLatin1Char('.');
    if (r.number) label += roman(r.number) + QLatin1Char('.');
    if (r.item) label += QString::number(r.item) + QLatin1Char('.');
    return label;
}

QString contributory_income_label(const ContributoryIncomeRow& r) {
    QString label = r.section + QLatin1Char('.');
    if (r.group) label += roman(r.group) + QLatin1Char('.');
    if (r.item) label += QString::number(r.item) + QLatin1Char('.');
    return label;
}

report::DataSources contributory_balance_sources(const QList<ContributoryBalanceRow>& rows, const QString& side,
                                                 const FirmSetup& firm, int year, int month) {
    auto data = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
        QStringLiteral("Oznaceni"), QStringLiteral("Nazev"), QStringLiteral("Ucty"), QStringLiteral("Ucty_Korekce"),
        QStringLiteral("Brutto"), QStringLiteral("Korekce"), QStringLiteral("Netto"), QStringLiteral("Brutto_minule"),
        QStringLiteral("Korekce_minule"), QStringLiteral("Netto_minule"), QStringLiteral("Soucet")});
    for (const ContributoryBalanceRow& r : rows) {
        if (r.side != side) continue;
        data->add_row({r.side, r.group, level(r.number), level(r.item), contributory_balance_label(r), r.name, r.account,
                       r.correction, r.brutto, r.korekce, r.netto, r.brutto_min, r.korekce_min, r.netto_min,
                       r.item ? QString() : QStringLiteral("navy")});
    }
    report::DataSources sources;
    sources.add(contributory_dataset, data);
    add_firm(sources, firm, year, month);
    return sources;
}

report::DataSources contributory_income_sources(const QList<ContributoryIncomeRow>& rows, const FirmSetup& firm,
                                                int year, int month) {
    auto data = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("Oznaceni"),
        QStringLiteral("Nazev"), QStringLiteral("Ucet"), QStringLiteral("Hlavni"), QStringLiteral("Hosp"),
        QStringLiteral("Hlavni_minule"), QStringLiteral("Hosp_minule"), QStringLiteral("Soucet")});
    for (const ContributoryIncomeRow& r : rows)
        data->add_row({r.section, level(r.group), level(r.item), contributory_income_label(r), r.name, r.account,
                       r.hlavni, r.hosp, r.hlavni_min, r.hosp_min, r.item && r.section != QLatin1String("C") ? QString() : QStringLiteral("navy")});
    report::DataSources sources;
    sources.add(contributory_dataset, data);
    add_firm(sources, firm, year, month);
    return sources;
}

} // namespace morvel::ledger
