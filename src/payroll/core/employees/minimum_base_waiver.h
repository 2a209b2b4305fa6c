#pragma once
#include <QString>
#include <QStringList>

namespace morvel::payroll {

// The card's mark "Minimální vyměřovací základ se neuplatní" (Os_karty.Min_vz_neuplatni): the
// reason the health-insurance act gives for paying from the actual pay below the minimum base;
// 0 when the minimum applies. The structure upgrade adds the column.
inline const QString minimum_base_waiver_column = QStringLiteral("Min_vz_neuplatni");

enum MinimumBaseWaiver : int {
    NoWaiver = 0,
    StateInsuresToo = 1,        // the state pays for the person as well (pensioners, students, parents, job seekers …)
    SevereDisability = 2,       // severe bodily, sensory or mental disability
    CaresForYoungChildren = 3,  // whole-day care of a child under 7 or of two children under 15
    PensionAgeWithoutPension = 4,
    CaresForDependant = 5,      // care of a person dependent on care (degree I) or of a dependent child under 10
    OtherEmployerPaysMinimum = 6,  // another employer pays from at least the minimum (its confirmation)
};
constexpr int minimum_base_waiver_count = 7;

// The texts of the card's list, the index being the reason.
QStringList minimum_base_waiver_items();

// The reason the card's other marks already give: a pensioner or a student is insured by the
// state too, and so is anyone drawing an invalidity pension; the ZTP/P card is a severe disability.
int waiver_from_marks(bool pensioner, bool student, int invalidity);

} // namespace morvel::payroll
