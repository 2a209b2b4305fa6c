#include "payroll/core/employees/minimum_base_waiver.h"

namespace morvel::payroll {

QStringList minimum_base_waiver_items() {
    return {QStringLiteral("ne, minimum se uplatní"),
            QStringLiteral("pojištěnec, za kterého platí pojistné i stát"),
            QStringLiteral("osoba s těžkým tělesným, smyslovým nebo mentálním postižením"),
            QStringLiteral("celodenní péče o dítě do 7 let nebo o dvě děti do 15 let"),
            QStringLiteral("důchodový věk bez nároku na starobní důchod"),
            QStringLiteral("péče o osobu závislou na péči"),
            QStringLiteral("z minima odvádí jiný zaměstnavatel (potvrzení)")};
}

int waiver_from_marks(bool pensioner, bool student, int invalidity) {
    if (pensioner || student || invalidity == 1 || invalidity == 2) return StateInsuresToo;
    if (invalidity == 3 || invalidity == 4) return SevereDisability;
    return NoWaiver;
}

} // namespace morvel::payroll
