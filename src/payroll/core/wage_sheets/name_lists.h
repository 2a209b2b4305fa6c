#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "payroll/core/wage_sheets/sheet_lines.h"
#include "platform/date_value.h"

#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// "Pracovali v měsíci" as typed: blank is no test, 0-12 a month (0 keeps those employed before
// the year who had not left before it); anything else is refused with "Zadali jste chybný měsíc.".
struct EmploymentMonth {
    bool valid = true;
    std::optional<int> month;
};
EmploymentMonth employment_month(const QString& typed);

// The employment lasted in `month` of `year`: it did not start after that month and did not end
// before it; a blank start or end is open.
bool employed_in_month(const std::optional<int>& month, int year, DateValue from, DateValue to);

struct NameListCard {
    int number = 0;
    QString surname, first_name, title, street, town, postcode, birth_number;
    DateValue born, from, to;
    double personal_class_rate = 0;  // Sazba_OT
};

// The cards of the range and aspects employed in the month, by number or alphabetically.
std::vector<NameListCard> read_name_list_cards(store::Database& payroll, const OutputFilter& filter,
                                               const std::optional<int>& month, int year);

enum class NameList { Employees, Signatures, PersonalData, PersonalClassRates };

struct NameListOptions {
    bool show_number = false;    // "Uvádět číslo pracovníka"
    bool show_end_month = false; // "Uvádět měsíc ukončení prac. poměru"
    std::array<QString, 3> introduction;  // "Uvozující text" of the signature list
};

// The list's default title ("J M E N N Ý     S E Z N A M" ...), used when "Nadpis sestavy" is blank.
QString name_list_default_title(NameList list);

// TForm82, TForm83, TForm84 and TForm115: the form depends on the list and its number option.
SheetForm name_list_form(NameList list, const NameListOptions& options);
SheetLines name_list_lines(NameList list, const std::vector<NameListCard>& cards, const NameListOptions& options);

} // namespace morvel::payroll
