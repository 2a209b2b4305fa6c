#include "payroll/core/annual_tax/taxpayer_documents.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/employees/children.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/dates.h"
#include "shared/core/payroll_helpers.h"

#include <algorithm>

namespace morvel::payroll {

namespace {

QString mark(bool on) { return on ? QStringLiteral("X") : QString(); }

struct CardFacts {
    std::shared_ptr<report::MemoryDataset> row;
    int taxpayer_credit = 0;
    int invalidity_credit = 0;
    QString surname, first_name;
};

CardFacts card_facts(store::Database& payroll, int employee) {
    store::Query q = payroll.query(
        QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, Titul, rc, Ulice, Bydliste, PSC, narozen,"
                       " COALESCE(Odp_poplatnik, 0) AS Odp_poplatnik, COALESCE(Odp_invalidita, 0) AS Odp_invalidita"
                       " FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo LIMIT 1"),
        {employee});
    CardFacts facts;
    facts.row = std::make_shared<report::MemoryDataset>(q.columnNames());
    if (!q.next()) return facts;
    QVariantList values;
    for (int i = 0; i < q.columnCount(); ++i) values << q.value(i);
    facts.row->add_row(values);
    facts.surname = q.value(QStringLiteral("Prijmeni")).toString();
    facts.first_name = q.value(QStringLiteral("Jmeno")).toString();
    facts.taxpayer_credit = q.value(QStringLiteral("Odp_poplatnik")).toInt();
    facts.invalidity_credit = q.value(QStringLiteral("Odp_invalidita")).toInt();
    return facts;
}

} // namespace

report::DataSources taxpayer_declaration_sources(store::Database& payroll, int year, int employee, const QDate& date,
                                                 const OtherTaxpayer& other, const StatutoryParameters& monthly,
                                                 const QDate& today) {
    const CardFacts card = card_facts(payroll, employee);
    report::DataSources s;
    s.add(QStringLiteral("prac"), card.row);
    s.set(QStringLiteral("roro"), year);
    s.set(QStringLiteral("poplatnik"), mark(card.taxpayer_credit > 0));
    const int inv = card.invalidity_credit;
    s.set(QStringLiteral("zakladni_invalidita"), mark(inv == monthly.partial_invalidity_credit));
    s.set(QStringLiteral("rozsirena_invalidita"), mark(inv == monthly.full_invalidity_credit));
    s.set(QStringLiteral("ztpp"), mark(inv == monthly.ztpp_credit || inv == monthly.full_invalidity_credit + monthly.ztpp_credit));

    QList<Child> children = children_of(payroll, employee);
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.birth_number < b.birth_number; });
    for (int i = 0; i < 5; ++i) {
        const bool filled = i < children.size();
        const Child child = filled ? children[i] : Child{};
        const QString n = QString::number(i + 1);
        s.set(QStringLiteral("dite%1_jmeno").arg(n), filled ? child.first_name.left(20) : QString());
        s.set(QStringLiteral("dite%1_prijmeni").arg(n), filled ? child.surname.left(30) : QString());
        s.set(QStringLiteral("dite%1_rc").arg(n), filled ? child.birth_number.left(20) : QString());
        s.set(QStringLiteral("dite%1_poradi").arg(n),
              filled ? (child.order > 2 ? QStringLiteral("3.") : QString::number(child.order) + QLatin1Char('.')).left(2)
                     : QString());
        s.set(QStringLiteral("dite%1_zletile").arg(n),
              mark(filled && !child.birth_date.isNull() && is_age_18_to_25(child.birth_date, DateValue::fromDate(today))));
    }
    s.set(QStringLiteral("datum"), date);
    s.set(QStringLiteral("jiny_poplatnik_ano"), mark(other.present));
    s.set(QStringLiteral("jiny_poplatnik_ne"), mark(!other.present));
    const auto typed = [&](const QString& text) { return other.present ? text : QString(); };
    s.set(QStringLiteral("jiny_poplatnik_jmeno"), typed(other.first_name));
    s.set(QStringLiteral("jiny_poplatnik_prijmeni"), typed(other.surname));
    s.set(QStringLiteral("jiny_poplatnik_rc"), typed(other.birth_number));
    s.set(QStringLiteral("jiny_poplatnik_bydliste"), typed(other.residence));
    s.set(QStringLiteral("jiny_poplatnik_nazev"), typed(other.payer_name));
    s.set(QStringLiteral("jiny_poplatnik_adresa"), typed(other.payer_address));
    s.set(QStringLiteral("jiny_poplatnik_zvyhodneni"), mark(other.present && other.claims_advantage));
    s.set(QStringLiteral("jiny_poplatnik_zamestnani"), mark(other.present && other.employed));
    return s;
}

report::DataSources settlement_request_sources(store::Database& payroll, int year, int employee) {
    const CardFacts card = card_facts(payroll, employee);
    report::DataSources s;
    s.add(QStringLiteral("prac"), card.row);
    s.set(QStringLiteral("roro"), year);
    s.set(QStringLiteral("prijmeni"), card.surname);
    s.set(QStringLiteral("jmeno"), card.first_name);
    s.set(QStringLiteral("rc"), employee_birth_number(payroll, employee).remove(QLatin1Char('-')));
    return s;
}

} // namespace morvel::payroll
