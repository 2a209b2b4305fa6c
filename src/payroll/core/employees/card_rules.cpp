#include "payroll/core/employees/card_rules.h"

#include "payroll/core/control/statutory_parameters.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <cmath>

namespace morvel::payroll {

int sex_item_of_birth_number(const QString& birth_number) {
    switch (sex_of_birth_number(keep_digits(birth_number))) {
    case 1: return 0;
    case 2: return 1;
    default: return 2;
    }
}

QString ddmmyy_of(DateValue date) {
    if (date.isNull()) return {};
    return date.date().toString(QStringLiteral("ddMMyy"));
}

int holiday_entitlement_hours(double weekly_hours, DateValue from, DateValue to, int year, int holiday_weeks) {
    const DateValue year_start = DateValue::fromYmd(year, 1, 1);
    DateValue start = from.isNull() ? year_start : from;
    DateValue end = to.isNull() ? DateValue::fromYmd(year, 12, 31) : to;
    if (start < year_start) start = year_start;
    if (end < year_start) end = year_start;
    const int weeks = (end.days() - start.days() + 1) / 7;
    const double hours = weekly_hours * weeks / 52.0 * holiday_weeks;
    // Noise of the division must not add an hour.
    return static_cast<int>(std::ceil(std::round(hours * 1e6) / 1e6));
}

int disability_credit(int item, const StatutoryParameters& statutory) {
    switch (item) {
    case 1: return statutory.partial_invalidity_credit;
    case 2: return statutory.full_invalidity_credit;
    case 3: return statutory.ztpp_credit;
    case 4: return statutory.full_invalidity_credit + statutory.ztpp_credit;
    default: return 0;
    }
}

QString shortest_number(double value) {
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QStringList social_insurance_items(double employee_social_rate) {
    return {QStringLiteral("platí %1 % dle zadání").arg(shortest_number(employee_social_rate)),
            QStringLiteral("neplatí při výdělku < 4500"), QStringLiteral("neplatí při výdělku < 12000 Kč (dohody)"),
            QStringLiteral("neplatí nikdy"), QStringLiteral("pracující důchodce")};
}

QStringList health_insurance_items(double employee_health_rate, double employer_health_rate, int minimum_wage) {
    const double minimum = std::nearbyint(minimum_wage * (employee_health_rate + employer_health_rate) / 100 + 0.499);
    const QString rate = shortest_number(employee_health_rate);
    return {QStringLiteral("platí %1 % dle zadání").arg(rate),
            QStringLiteral("platí %1 %, min. %2 Kč").arg(rate).arg(static_cast<long long>(minimum)),
            QStringLiteral("neplatí při výdělku < 4500"), QStringLiteral("neplatí při výdělku < 12000 Kč (dohody)"),
            QStringLiteral("neplatí nikdy")};
}

QStringList tax_items(int withholding_limit) {
    return {QStringLiteral("platí zálohu měsíční sazbou dle zadání"),
            QStringLiteral("15% < 12000 Kč srážková, jinak zálohová"),
            QStringLiteral("autoři - 15 % do 7.000 Kč srážková, jinak nic"),
            QStringLiteral("15% do %1 Kč srážková, jinak zálohová (statutární orgán)").arg(withholding_limit),
            QStringLiteral("neplatí nikdy")};
}

const QStringList& activity_kind_items() {
    static const QStringList items{
        QStringLiteral("1 první pracovní poměr"),
        QStringLiteral("2 druhý pracovní poměr u téhož zaměstnavatele"),
        QStringLiteral("3 třetí pracovní poměr u téhož zaměstnavatele"),
        QStringLiteral("4 čtvrtý pracovní poměr u téhož zaměstnavatele"),
        QStringLiteral("5 pátý pracovní poměr u téhož zaměstnavatele"),
        QStringLiteral("6 šestý pracovní poměr u téhož zaměstnavatele"),
        QStringLiteral("A dohoda o pracovní činnosti"),
        QStringLiteral("B druhá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("C třetí dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("D čtvrtá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("E pátá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("F šestá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("G sedmá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("H osmá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("I devátá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("J desátá dohoda o pracovní činnosti u téhož zaměstnavatele"),
        QStringLiteral("K dobrovolný pracovník pečovatelské služby"),
        QStringLiteral("L domácký zaměstnanec"),
        QStringLiteral("M pěstouni ve zvláštních případech"),
        QStringLiteral("N smluvní zaměstnanec"),
        QStringLiteral("O člen družstva - (§5 písm. a) b. 4 ZNP)"),
        QStringLiteral("P prokuristé"),
        QStringLiteral("Q členové kolektivních orgánů právnických osob"),
        QStringLiteral("R likvidátoři"),
        QStringLiteral("S společník, jednatel, komandista, ředitel obecně prospěšné společnosti"),
        QStringLiteral("T první dohoda o provedení práce u téhož zaměstnavatele"),
        QStringLiteral("U druhá dohoda o provedení práce u téhož zaměstnavatele"),
        QStringLiteral("V třetí dohoda o provedení práce u téhož zaměstnavatele"),
        QStringLiteral("W čtvrtá dohoda o provedení práce u téhož zaměstnavatele"),
        QStringLiteral("X pátá dohoda o provedení práce u téhož zaměstnavatele"),
        QStringLiteral("Y šestá dohoda o provedení práce u téhož zaměstnavatele"),
        QStringLiteral("Z sedmá dohoda o provedení práce u téhož zaměstnavatele"),
    };
    return items;
}

const QStringList& pension_items() {
    static const QStringList items{
        QStringLiteral("0 žádný, nepobírá"),          QStringLiteral("1 starobní"),
        QStringLiteral("2 invalidní plný"),           QStringLiteral("3 invalidní částečný"),
        QStringLiteral("4 vdovský/vdovecký"),         QStringLiteral("5 sirotčí"),
        QStringLiteral("A cizí charakteru starobního"), QStringLiteral("B cizí charakteru inv. plného"),
        QStringLiteral("C cizí charakteru část. inv."),
    };
    return items;
}

QString activity_kind_text(const QString& code) {
    if (code.trimmed().isEmpty()) return QStringLiteral("---");
    for (const QString& item : activity_kind_items())
        if (item.startsWith(code.trimmed() + QLatin1Char(' '))) return item;
    return QStringLiteral("---");
}

} // namespace morvel::payroll
