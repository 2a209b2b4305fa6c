#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>
#include <vector>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// The cells of one employee's block of the tax protocol, as printed; empty cells stay empty.
struct TaxProtocolEmployee {
    int employee = 0;
    QString surname;
    QString first_name;
    QString birth_number;  // without "-"
    QString internal_code;  // "Interní kód: 1.5", or "kód:" when no code is known
    QString gross, natural, taxed;
    QString social_code, social_base, social_premium;
    QString health_code, health_base, health_premium;
    QString tax_code, partial_base, solidarity_base, rounded_wage;
    QString tax_before_credits, solidarity_increase, credit_applied;
    QString children, taxpayer, invalidity, other;
    QString tax, advance_or_bonus, kind;
    bool blocked = false;
    // Notes on income taxed together with another employee's, printed before the block: the note
    // from its third character on the left, or the whole note on the right.
    std::vector<std::pair<QString, QString>> notes;
};

struct TaxProtocolTotals {
    double gross = 0;           // T0, module 2
    double natural = 0;         // T1, module 3
    double social_bases = 0;    // T2, module 61
    double social_premiums = 0; // T3, module 7
    double health_bases = 0;    // T4, module 62
    double health_premiums = 0; // T5, module 8
    double tax_before_credits = 0;  // T6, module 64
    double withholding_tax = 0;     // T7, module 9 not "zálohová"
    double advance_tax = 0;         // T8, module 9 "zálohová"
    double advances = 0;
    double bonuses = 0;
    double credits_applied = 0;  // of the printed employees only
};

struct TaxProtocol {
    std::vector<TaxProtocolEmployee> employees;  // those printed
    TaxProtocolTotals totals;                     // of every employee, printed or not
};

// "0" within 0.001 of zero, "+" and the amount above it, the amount with its minus sign below.
QString signed_amount(double x);

// The month's pay-list rows with each employee's rows together. Without `everyone` only employees
// whose gross or natural wage is not zero are printed; the totals count all.
TaxProtocol build_tax_protocol(const std::vector<PayListRow>& rows, int year, bool everyone);

report::Report tax_protocol_report();
report::DataSources tax_protocol_sources(const TaxProtocol& protocol, int month, const ledger::FirmSetup& firm,
                                         const QString& restriction, int year);

} // namespace morvel::payroll
