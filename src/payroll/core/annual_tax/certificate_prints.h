#pragma once
#include "platform/report/data_sources.h"

#include <QDate>
#include <QString>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// What the clerk types on a certificate before the preview.
struct CertificateEntries {
    int radek15 = 0;                // until 2023: the employer's contribution to life insurance
    QString radek19_15_5 = QStringLiteral("0");
    QString radek19_15_6 = QStringLiteral("0");
    std::array<int, 5> radek10{};   // from 2024: contributions by product a) .. e)
    std::array<int, 5> radek13{};
    QString preplatek = QStringLiteral("0");
    QDate dne;
    QString vyhotovil;
    QString telefon;
    bool resident_cz = true;        // the withholding certificate's marks
    bool resident_eu = false;
};

// The paying employer as the certificates name it.
struct CertificatePayer {
    QString line1, line2, line3, dic;
};

// The template of the annual income certificate by year ("mz_pzp32.fr3" from 2024, "mz_pzp30.fr3"
// 2020-2023, "mz_pzp27.fr3" 2019, "mz_pzp25.fr3" before); empty outside 1900-3000.
QString income_certificate_template(int year);
inline const QString withholding_certificate_template = QStringLiteral("mz_pzp_zvl8.fr3");

// The annual income certificate of the employee: dataset "Pracovnici" (the card), dataset
// "frxDBDataset1" (the claimed children: cele_jmeno, rc, vyse1 .. vyse3) and its variables, the
// amounts as numbers. Throws ActionError "Neexistují zatím žádné zpracované mzdy" without a pay list.
report::DataSources income_certificate_sources(store::Database& payroll, int year, int employee,
                                               const CertificateEntries& entries, const CertificatePayer& payer,
                                               const StatutoryParameters& monthly);

// The certificate of the withholding-tax months: dataset "Pracovnici", radek1 = radek2 = income,
// radek3 = the tax, pojistne the employer's premiums (0 from 2021).
report::DataSources withholding_certificate_sources(store::Database& payroll, int year, int employee,
                                                    const CertificateEntries& entries, const CertificatePayer& payer,
                                                    double employer_social_rate, double employer_health_rate);

} // namespace morvel::payroll
