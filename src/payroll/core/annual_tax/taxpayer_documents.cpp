#include "payroll/core/annual_tax/taxpayer_documents.h"

#include "payroll/core/annual_tax/employee_card_row.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/employees/children.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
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
    CardFacts facts;
    facts.row = employee_card_row(payroll, employee);
    if (facts.row->size() == 0) return facts;
    const auto value = [&](const char* field) { return facts.row->row(0).value(facts.row->field_index(QLatin1String(field))); };
    facts.surname = value("Prijmeni").toString();
    facts.first_name = value("Jmeno").toString();
    facts.taxpayer_credit = value("Odp_poplatnik").toInt();
    facts.invalidity_credit = value("Odp_invalidita").toInt();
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
    const QString birth_number = employee_birth_number(payroll, employee).remove(QLatin1Char('-'));
    // The one row holds the request's own values, so a template reading "rc" never gets the card's
    // birth number with its dash.
    auto request = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("prijmeni"), QStringLiteral("jmeno"), QStringLiteral("rc")});
    request->add_row({card.surname, card.first_name, birth_number});
    report::DataSources s;
    s.add(QStringLiteral("prac"), request);
    s.set(QStringLiteral("roro"), year);
    s.set(QStringLiteral("prijmeni"), card.surname);
    s.set(QStringLiteral("jmeno"), card.first_name);
    s.set(QStringLiteral("rc"), birth_number);
    return s;
}

} // namespace morvel::payroll
