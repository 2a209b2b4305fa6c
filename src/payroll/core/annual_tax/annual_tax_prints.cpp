#include "payroll/core/annual_tax/annual_tax_prints.h"

#include "payroll/core/annual_tax/annual_settlement.h"
#include "payroll/core/annual_tax/annual_tax_captions.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"

namespace morvel::payroll {

namespace {

QString person_name(const AnnualTaxEmployee& e) {
    QString name = e.surname + QLatin1Char(' ') + e.first_name;
    if (!e.title.trimmed().isEmpty()) name += QLatin1Char(' ') + e.title.trimmed();
    return name;
}

QVariantList identity(const AnnualTaxEmployee& e) {
    return {e.number, person_name(e), e.birth_number, e.street + QStringLiteral(", ") + e.town, e.postcode};
}

const QStringList identity_fields{QStringLiteral("Cislo"), QStringLiteral("jmeno_prijmeni"), QStringLiteral("rc"),
                                  QStringLiteral("adresa_bydliste"), QStringLiteral("psc")};

report::DataSources year_and_date(int year, const QDate& done_on) {
    report::DataSources sources;
    sources.set(QStringLiteral("roro"), year);
    sources.set(QStringLiteral("provedl_dne"), done_on);
    return sources;
}

} // namespace

std::vector<AnnualTaxEmployee> annual_tax_employees(store::Database& payroll, int from, int to) {
    std::vector<AnnualTaxEmployee> list;
    store::Query q = payroll.query(
        QStringLiteral("SELECT Cislo, Pocitadlo, COALESCE(Titul, ''), COALESCE(Prijmeni, ''), COALESCE(Jmeno, ''),"
                       " COALESCE(rc, ''), COALESCE(Ulice, ''), COALESCE(Bydliste, ''), COALESCE(PSC, '')"
                       " FROM Os_karty WHERE Rocni_zuctovani = 1 AND Cislo >= ? AND Cislo <= ? ORDER BY Cislo, Pocitadlo"),
        {from, to});
    while (q.next()) {
        AnnualTaxEmployee e;
        e.number = q.value(0).toInt();
        e.card = q.value(1).toLongLong();
        e.title = q.value(2).toString();
        e.surname = q.value(3).toString();
        e.first_name = q.value(4).toString();
        e.birth_number = q.value(5).toString();
        e.street = q.value(6).toString();
        e.town = q.value(7).toString();
        e.postcode = q.value(8).toString();
        e.full_name = (e.title + QLatin1Char(' ') + e.surname + QLatin1Char(' ') + e.first_name).trimmed();
        list.push_back(e);
    }
    return list;
}

report::DataSources annual_tax_form_sources(store::Database& payroll, int year,
                                            const std::vector<AnnualTaxEmployee>& employees,
                                            const StatutoryParameters& monthly, const QDate& done_on) {
    QStringList form_fields = identity_fields;
    for (int n = 1; n <= annual_tax_slots; ++n) form_fields << QStringLiteral("radek%1").arg(n);
    auto forms = std::make_shared<report::MemoryDataset>(form_fields);
    auto lines = std::make_shared<report::MemoryDataset>(
        identity_fields + QStringList{QStringLiteral("radek"), QStringLiteral("text"), QStringLiteral("castka")});
    for (const AnnualTaxEmployee& e : employees) {
        const AnnualSettlement s = settle_annual_tax(payroll, year, e.number, e.card, monthly);
        QVariantList row = identity(e);
        for (int n = 1; n <= annual_tax_slots; ++n) row << s.lines.total[n];
        forms->add_row(row);
        for (const AnnualTaxCaption& c : annual_tax_captions())
            lines->add_row(identity(e) + QVariantList{c.line, c.caption, s.lines.total[c.slot]});
    }
    report::DataSources sources = year_and_date(year, done_on);
    sources.add(QStringLiteral("prac"), forms);
    sources.add(QStringLiteral("radky"), lines);
    return sources;
}

report::DataSources annual_tax_recap_sources(store::Database& payroll, int year,
                                             const std::vector<AnnualTaxEmployee>& employees,
                                             const StatutoryParameters& monthly, const QDate& done_on) {
    const int recap_slots[] = {11, 20, 21, 22, 27, 29, 31, 32};
    QStringList fields{QStringLiteral("Cislo"), QStringLiteral("Jmeno"), QStringLiteral("RC")};
    for (int n : recap_slots) fields << QStringLiteral("Celkem%1").arg(n);
    auto recap = std::make_shared<report::MemoryDataset>(fields);
    for (const AnnualTaxEmployee& e : employees) {
        const AnnualSettlement s = settle_annual_tax(payroll, year, e.number, e.card, monthly);
        QVariantList row{e.number, e.full_name, e.birth_number};
        for (int n : recap_slots) row << s.lines.total[n];
        recap->add_row(row);
    }
    report::DataSources sources = year_and_date(year, done_on);
    sources.add(QStringLiteral("cds1"), recap);
    return sources;
}

} // namespace morvel::payroll
