#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// The remittances summary of payroll years before 2025: tax, social insurance with the
// employer's premium on the summed base and health insurance per insurer, as shown on screen.

struct RemittancesSummaryRules {
    int year = 2024;
    double proc_soc2 = 24.8;              // the employer's rate from July 2019
    double employer_social_rate = 25.0;   // the payroll control record's, before that
    double employee_health_rate = 4.5;
    double employer_health_rate = 9.0;
    std::array<int, 4> compensation_columns{};  // sickness, quarantine, care, maternity; 0 unused
    int premium_rate_code = 1;
};

struct RemittancesSummary {
    double advance_tax = 0;
    double withholding_tax = 0;
    double second_pillar = 0;
    double social_base = 0;
    double withheld = 0;
    double employer_premium = 0;
    double quarantine = 0;       // "Karanténa příspěvek"
    int discount_rows = 0;
    int discount_base = 0;
    int discount = 0;
    double payment = 0;          // negative: the firm asks for a credit note
    QStringList health_lines;    // insurer lines, and the employees whose personal data are wrong
    double health_employee = 0;
    double health_employer = 0;
    double health_total = 0;
    double grand_total = 0;

    double tax_total() const { return advance_tax + withholding_tax; }
    double social_total() const { return withheld + employer_premium; }
    QString payment_text() const;
    double payment_shown() const;  // the amount beside the payment text, never negative
};

// "11 - name" padded or cut to 30 characters; an unknown number is named so.
QString insurer_text(int number, const QHash<int, QString>& names);

// A line of the health list: the insurer text and three amounts 12 characters wide.
QString health_line(const QString& head, double employee, double employer, double total);

RemittancesSummary remittances_summary(store::Database& payroll, int month, const RemittancesSummaryRules& rules);

// The printed summary: the blocks as on screen, the health list in a fixed-width font.
report::Report remittances_summary_report();
report::DataSources remittances_summary_sources(const RemittancesSummary& s, const QString& title,
                                                const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
