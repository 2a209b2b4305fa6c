#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;
struct WageIniSettings;

// The four pages of the wage settings window.
enum class WagePage { Legislation, Basic, InsuranceTax, Cssz };

enum class FieldKind {
    Integer,  // digits; empty is 0
    Crowns,   // whole crowns: digits, shown grouped; empty is 0
    Decimal,  // digits and one decimal comma; empty is 0
    Text,
    Check,    // "1" ticked, "0" not
    Choice,   // a list: the text is the chosen entry's index ("0", "1")
    Combo,    // a list that also takes typed text
};

// One control of the window: its object name, Czech label, page, group box (empty = none) and
// what it takes.
struct WageField {
    QString name;
    const char* label;
    WagePage page;
    const char* group;
    FieldKind kind;
    int max_length = 0;  // characters; 0 = no limit
    bool read_only = false;
    int decimals = 0;  // of a Decimal field; 0 = four for a field longer than 5 characters, else two
};
const std::vector<WageField>& wage_fields();
const WageField* find_wage_field(const QString& name);

// The window's texts by control name.
using WageForm = QHash<QString, QString>;

// The texts the window shows for the record, the statutory values and the file's settings.
// `districts` are the lines of the district list (C_COKR.txt): the stored code selects the first
// line that begins with it, otherwise the code shows as typed text.
WageForm fill_wage_form(const PayrollSettingsRecord& record, const StatutoryParameters& statutory,
                        const WageIniSettings& settings, const QStringList& districts);

// Why the window refuses to save: the message, and the control to put the focus into.
struct WageRefusal {
    QString message;
    QString field;
};

// Every check of the save, in the order the user meets them; nothing when the form can be saved.
// A text that is not a number is refused before anything else, so nothing is half applied; a
// statutory value of `year` is then refused when negative or 0 where the law knows no 0.
std::optional<WageRefusal> check_wage_form(const WageForm& form, const PayrollSettingsRecord& record, int year);

// Takes a checked form into the record, the statutory values and the file's settings.
void apply_wage_form(const WageForm& form, PayrollSettingsRecord& record, StatutoryParameters& statutory,
                     WageIniSettings& settings);

// What the window says while values of `year` are not given: which, and last year's as last
// year's; empty when none is missing.
QString missing_year_values_note(int year, const StatutoryParameters& held, const StatutoryParameters& last_year);

// The note shown when entry into closed months gets allowed.
QString closed_months_entry_warning();

// The shortest decimal text with a comma ("6,5", "25"); a union rate of at most 0,001 is blank.
QString decimal_text(double value);

} // namespace morvel::payroll
