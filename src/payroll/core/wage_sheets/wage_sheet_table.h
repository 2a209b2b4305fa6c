#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "platform/date_value.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// What the first wage-sheet page prints, one row per fact, as the work table ML<n> of old held it;
// the rows live in memory for one print, so no table is left in the payroll folder.
enum class WageSheetKind { Card = 1, Tax = 2, Child = 3, Benefit = 4, Note = 5 };

// The sixteen amounts of a month's tax recapitulation, in the order of the printed columns.
enum TaxAmount {
    TaxGross,            // Hruba, module 2
    TaxInKind,           // Naturalni, module 3
    TaxSocialBase,       // module 61
    TaxSocialPremium,    // module 7
    TaxHealthBase,       // module 62
    TaxHealthPremium,    // module 8
    TaxPartialBase,      // Dilci_zaklad, module 63
    TaxEmployerPremiums, // Poj_zam
    TaxRoundedWage,      // Mzda_zaokrouhlena, characters 19-28 of the tax row's note
    TaxBeforeCredits,    // module 64
    TaxCreditTaxpayer,   // module 66
    TaxCreditDisability, // module 67
    TaxCreditStudent,    // module 68
    TaxCreditChildren,   // module 65
    TaxBonus,            // a negative module 9, shown positive
    TaxAfterCredits,     // a module 9 of 0 or more
    TaxAmounts
};

struct WageSheetRow {
    WageSheetKind kind = WageSheetKind::Card;
    int month = 0;  // tax and benefit rows
    int employee = 0;
    QString surname;
    QString first_name;
    // Card
    QString former_surname, title, street, town, postcode, birth_number, birthplace, sex, marital_status;
    DateValue born;
    QString employed_from, employed_to;  // "d.m.yyyy" or empty
    // Tax
    std::array<double, TaxAmounts> tax{};
    QString tax_kind;  // "zál." or "sráž."; empty without a tax row
    // Child: surname (30), first name (20), address (30), birth number (13); twelve 7-character amounts
    QString child_identity;
    QString child_amounts;
    // Benefit
    double days_not_worked = 0;
    double benefit_amount = 0;
    QString benefit_text;
    // Note
    QString note;
    int sequence = 0;  // order of writing, the last key of both orders
};

// Sex and marital status in words from the card's CSSZ102 and CSSZ103; blank for a code not known.
QString sex_in_words(const QString& cssz102);
QString marital_status_in_words(const QString& cssz103, const QString& cssz102);

// The stages of a run, their labels shown as they start; `stopped` is asked before each row read
// ("Přerušit"). A stop ends the current stage at that row and skips the rest.
struct WageSheetProgress {
    std::function<void(const QString& label)> stage = {};
    std::function<bool()> stopped = {};
};

struct WageSheetTable {
    std::vector<WageSheetRow> rows;  // in the order chosen, each employee's rows together
    bool stopped = false;
};

// The rows of the chosen employees: cards (the card's aspects decide) with their notes, the
// months' tax recapitulation and the children claimed (the pay lists' aspects decide), the benefits
// paid (the gross wages' aspects decide; when the employer pays sickness a zero benefit is left out).
// Sorted by number, kind, month, or by surname, first name, number, kind, month when the filter is
// alphabetical. Throws std::runtime_error when a tax row's note holds no rounded wage as a number.
// What the sheet's figures follow: the employer's premiums of a month are its partial tax base
// less the wages and the employee's premiums up to 2020, when that base held them; from 2021 they
// are computed from the month's assessment bases at the employer's rates, as the wage posting does.
struct WageSheetTerms {
    bool employer_pays_sickness = false;
    int year = 0;
    double employer_social_rate = 24.8;
    double employee_health_rate = 4.5;
    double employer_health_rate = 9;
};
WageSheetTable build_wage_sheet_table(store::Database& payroll, const OutputFilter& filter, const WageSheetTerms& terms,
                                      const WageSheetProgress& progress = {});

// The twelve monthly amounts of a child row ("0001267" ... ; "00000-5" reads -5).
std::array<int, 12> child_month_amounts(const QString& child_amounts);

} // namespace morvel::payroll
