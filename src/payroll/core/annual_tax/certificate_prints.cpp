#include "payroll/core/annual_tax/certificate_prints.h"

#include "payroll/core/annual_tax/employee_card_row.h"
#include "payroll/core/annual_tax/income_certificate.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {

EmployeeYear year_of(store::Database& payroll, int employee) {
    EmployeeYear rows = read_employee_year(payroll, employee);
    if (rows.months.isEmpty()) throw ActionError(QStringLiteral("Neexistují zatím žádné zpracované mzdy"));
    return rows;
}

report::DataSources common_sources(store::Database& payroll, int year, int employee, const CertificateEntries& entries,
                                   const CertificatePayer& payer) {
    report::DataSources s;
    s.add(QStringLiteral("Pracovnici"), employee_card_row(payroll, employee));
    s.set(QStringLiteral("roro"), year);
    s.set(QStringLiteral("dne"), entries.dne);
    s.set(QStringLiteral("vyhotovil"), entries.vyhotovil);
    s.set(QStringLiteral("telefon"), entries.telefon);
    s.set(QStringLiteral("platce1"), payer.line1);
    s.set(QStringLiteral("platce2"), payer.line2);
    s.set(QStringLiteral("platce3"), payer.line3);
    s.set(QStringLiteral("dic_platce"), payer.dic);
    // The withholding certificate prints no children, invalidity or study.
    for (int i = 1; i <= 3; ++i) {
        s.set(QStringLiteral("ztp%1_od_do").arg(i), QString());
        s.set(QStringLiteral("ztp%1_stupen").arg(i), QString());
        s.set(QStringLiteral("skola%1_od_do").arg(i), QString());
        s.set(QStringLiteral("skola%1").arg(i), QString());
    }
    for (int i = 1; i <= 4; ++i) {
        s.set(QStringLiteral("dite%1_cele_jmeno").arg(i), QString());
        s.set(QStringLiteral("dite%1_rc").arg(i), QString());
        for (int k = 1; k <= 3; ++k) s.set(QStringLiteral("dite%1_vyse%2").arg(i).arg(k), QString());
    }
    return s;
}

} // namespace

QString income_certificate_template(int year) {
    if (year < 1900 || year > 3000) return {};
    if (year >= 2024) return QStringLiteral("mz_pzp32.fr3");
    if (year >= 2020) return QStringLiteral("mz_pzp30.fr3");
    if (year == 2019) return QStringLiteral("mz_pzp27.fr3");
    return QStringLiteral("mz_pzp25.fr3");
}

report::DataSources income_certificate_sources(store::Database& payroll, int year, int employee,
                                               const CertificateEntries& entries, const CertificatePayer& payer,
                                               const StatutoryParameters& monthly) {
    const IncomeCertificate c = income_certificate(year_of(payroll, employee), year, monthly);
    report::DataSources s = common_sources(payroll, year, employee, entries, payer);

    // Invalidity entries from the heaviest class, at most three.
    const char* grades[] = {"", "Částečná", "Plná", "ZTP/P", "Plná + ZTP/P"};
    int entry = 1;
    for (int cls = 4; cls >= 1 && entry <= 3; --cls) {
        if (c.invalidity_months[static_cast<size_t>(cls)].isEmpty()) continue;
        s.set(QStringLiteral("ztp%1_od_do").arg(entry), month_list_text(c.invalidity_months[static_cast<size_t>(cls)]));
        s.set(QStringLiteral("ztp%1_stupen").arg(entry), QString::fromUtf8(grades[cls]));
        ++entry;
    }
    if (!c.study_months.isEmpty()) {
        s.set(QStringLiteral("skola1_od_do"), month_list_text(c.study_months));
        s.set(QStringLiteral("skola1"), QStringLiteral("studium - sleva na dani: %1 Kč").arg(c.student_credit));
    }
    auto children = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("cele_jmeno"), QStringLiteral("rc"), QStringLiteral("vyse1"), QStringLiteral("vyse2"),
        QStringLiteral("vyse3")});
    for (size_t i = 0; i < c.children.size(); ++i) {
        const CertificateChild& child = c.children[i];
        const QVariantList row{child.full_name, child.birth_number, month_list_text(child.months[0]),
                               month_list_text(child.months[1]), month_list_text(child.months[2])};
        children->add_row(row);
        if (i >= 4) continue;
        const int n = static_cast<int>(i) + 1;
        s.set(QStringLiteral("dite%1_cele_jmeno").arg(n), row[0]);
        s.set(QStringLiteral("dite%1_rc").arg(n), row[1]);
        for (int k = 1; k <= 3; ++k) s.set(QStringLiteral("dite%1_vyse%2").arg(n).arg(k), row[k + 1]);
    }
    s.add(QStringLiteral("frxDBDataset1"), children);

    s.set(QStringLiteral("radek15"), entries.radek15);
    for (int i = 0; i < 5; ++i) {
        const QChar letter(QLatin1Char(static_cast<char>('a' + i)));
        s.set(QStringLiteral("radek10") + letter, entries.radek10[static_cast<size_t>(i)]);
        s.set(QStringLiteral("radek13") + letter, entries.radek13[static_cast<size_t>(i)]);
    }
    s.set(QStringLiteral("radek19_15_5"), entries.radek19_15_5);
    s.set(QStringLiteral("radek19_15_6"), entries.radek19_15_6);
    s.set(QStringLiteral("preplatek"), entries.preplatek);
    s.set(QStringLiteral("prijmy"), c.sums.income);
    s.set(QStringLiteral("pojistne"), c.premium);
    s.set(QStringLiteral("zaklad"), c.sums.income + c.premium);
    s.set(QStringLiteral("dan_kladna"), c.sums.advances);
    s.set(QStringLiteral("dan_zaporna"), c.sums.bonuses_paid);
    s.set(QStringLiteral("zuctovano_v_mesicich"), month_list_text(c.income_months));
    s.set(QStringLiteral("mesice_solidarni"), month_list_text(c.solidarity_months));
    s.set(QStringLiteral("mesice_sleva_poplatnik"), month_list_text(c.taxpayer_credit_months));
    return s;
}

report::DataSources withholding_certificate_sources(store::Database& payroll, int year, int employee,
                                                    const CertificateEntries& entries, const CertificatePayer& payer,
                                                    double employer_social_rate, double employer_health_rate) {
    const WithholdingCertificate c =
        withholding_certificate(year_of(payroll, employee), employer_social_rate, employer_health_rate);
    report::DataSources s = common_sources(payroll, year, employee, entries, payer);
    // From 2021 the premiums are no part of the withholding base.
    s.set(QStringLiteral("pojistne"), year < 2021 ? c.premium : 0);
    s.set(QStringLiteral("radek1"), c.income);
    s.set(QStringLiteral("radek2"), c.income);
    s.set(QStringLiteral("radek3"), c.tax);
    s.set(QStringLiteral("mesice_srazkove"), month_list_text(c.months));
    s.set(QStringLiteral("dr_cr"), entries.resident_cz ? QStringLiteral("X") : QString());
    s.set(QStringLiteral("dr_eu"), entries.resident_eu ? QStringLiteral("X") : QString());
    return s;
}

} // namespace morvel::payroll
