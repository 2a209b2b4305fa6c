#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;

// What 0 (or an empty field) stands for in a statutory value.
enum class ZeroMeaning {
    NotGiven,         // the law never sets 0: refused
    Zero,             // a 0 the law itself sets (no student credit, nothing for the first sick days)
    NoMaximum,        // the law sets no maximum
    FromAverageWage,  // from 2025 the small-scope limit, a tenth of the average wage; refused before
};

// One statutory value: where Nastaveni.ini keeps it (no section: the settings record), the
// control of the wage settings window that shows it (empty: only the file holds it), the name a
// refusal gives it, whether it takes whole numbers only, and what 0 means.
struct StatutoryValueRule {
    const char* section;
    const char* key;
    const char* control;
    const char* label;
    bool whole;
    ZeroMeaning zero;
    double (*value)(const StatutoryParameters&, const PayrollSettingsRecord&);
};

const std::vector<StatutoryValueRule>& statutory_value_rules();
const StatutoryValueRule* statutory_rule_of_control(const QString& control);
const StatutoryValueRule* statutory_rule_of_key(const QString& section, const QString& key);

// The refusal of a typed text that is no number, or not a whole one for a whole value; the
// number it stands for otherwise (an empty text stands for 0).
struct ParsedNumber {
    std::optional<double> value;
    QString refusal;
};
ParsedNumber parse_typed_number(const QString& text, const QString& label, bool whole);

// Why the value cannot be computed with, naming the field; nothing when it can. `year` decides
// what 0 means for the withholding limit.
std::optional<QString> statutory_value_refusal(const StatutoryValueRule& rule, double value, int year);

// Every refusal of the values a computation of `year` would use: what the file holds that is no
// number first, then each negative value and each 0 the law does not know (the values of the year
// that are not given are named together, by missing_statutory_values_of). Empty when none.
QStringList statutory_value_refusals(const StatutoryParameters& statutory, const PayrollSettingsRecord& settings,
                                     int year);

// The refusals above as one message that says where they are mended; nothing when none.
std::optional<QString> statutory_refusal_message(const StatutoryParameters& statutory,
                                                 const PayrollSettingsRecord& settings, int year);

// What the wage settings window says beside a statutory value whose 0 means something
// ("0 = bez maxima"); empty where 0 is refused or says nothing of the law.
QString zero_meaning_hint(const StatutoryValueRule& rule);

// The values in force: a 0 that means no maximum as no maximum, a 0 withholding limit from 2025 as
// the small-scope limit of the average wage.
int health_maximum_in_force(const StatutoryParameters& statutory);
int maximum_bonus_in_force(const StatutoryParameters& statutory);
int withholding_limit_in_force(const StatutoryParameters& statutory, int year);

} // namespace morvel::payroll
