#include "payroll/core/control/statutory_value_rules.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/statutory/payroll_year_amounts.h"

#include <cmath>
#include <limits>

namespace morvel::payroll {

namespace {

using Z = ZeroMeaning;
using S = StatutoryParameters;
using R = PayrollSettingsRecord;

constexpr const char* kLaw = "Legislativa2009";

// The values of the year named together when they are missing, so that a year the tables do not
// know is refused in one message.
bool named_with_the_missing(const StatutoryValueRule& rule) {
    const QLatin1String key(rule.key);
    return key == QLatin1String("MinimalniMzda") || key == QLatin1String("max_vz_soc") ||
           key == QLatin1String("PrumernaMzda") || key.startsWith(QLatin1String("RedukcniHraniceHod"));
}

} // namespace

const std::vector<StatutoryValueRule>& statutory_value_rules() {
    static const std::vector<StatutoryValueRule> rules{
        {"Legislativa", "proc_soc2", "scProcSoc2", "Sociální - zaměstnavatel", false, Z::NotGiven,
         [](const S& s, const R&) { return s.employer_social_rate; }},
        {nullptr, "", "scSocZamestnanec", "Sociální - zaměstnanec", false, Z::NotGiven,
         [](const S&, const R& r) { return r.employee_social_rate; }},
        {nullptr, "", "scZdrZamestnanec", "Zdravotní - zaměstnanec", false, Z::NotGiven,
         [](const S&, const R& r) { return r.employee_health_rate; }},
        {nullptr, "", "scZdrZamestnavatel", "Zdravotní - zaměstnavatel", false, Z::NotGiven,
         [](const S&, const R& r) { return r.employer_health_rate; }},
        {nullptr, "", "scDuchodceCastka", "Částka, ze které důchodce neplatí zdr. poj.", true, Z::Zero,
         [](const S&, const R& r) { return double(r.pensioner_health_exempt_amount); }},
        {kLaw, "MinimalniMzda", "scMinimalniMzda", "Minimální mzda", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.minimum_wage); }},
        {kLaw, "SazbaNemocenskeho_1az3", "", "Sazba nemocenského 1. až 3. den", false, Z::Zero,
         [](const S& s, const R&) { return s.sickness_rate_days_1_3; }},
        {kLaw, "SazbaNemocenskeho_4az30", "", "Sazba nemocenského 4. až 30. den", false, Z::NotGiven,
         [](const S& s, const R&) { return s.sickness_rate_days_4_30; }},
        {kLaw, "SazbaNemocenskeho_31az60", "", "Sazba nemocenského 31. až 60. den", false, Z::NotGiven,
         [](const S& s, const R&) { return s.sickness_rate_days_31_60; }},
        {kLaw, "SazbaNemocenskeho_61vice", "", "Sazba nemocenského od 61. dne", false, Z::NotGiven,
         [](const S& s, const R&) { return s.sickness_rate_from_day_61; }},
        {kLaw, "SazbaOCR", "scSazbaOCR", "Sazba OČR", false, Z::NotGiven,
         [](const S& s, const R&) { return s.care_rate; }},
        {kLaw, "SazbaPPM", "scSazbaPPM", "Sazba PPM", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.maternity_rate); }},
        {kLaw, "SlevaNaDani_Mesicni_Zakladni", "scSlevaNaDani_Mesicni_Zakladni", "Sleva na dani základní", true,
         Z::NotGiven, [](const S& s, const R&) { return double(s.taxpayer_credit); }},
        {kLaw, "SlevaNaDani_Mesicni_Manzelka", "scSlevaNaDani_Mesicni_Manzelka", "Sleva na dani na manželku", true,
         Z::NotGiven, [](const S& s, const R&) { return double(s.spouse_credit); }},
        {kLaw, "SlevaNaDani_Mesicni_CastecneInvalidni", "scSlevaNaDani_Mesicni_CastecneInvalidni",
         "Sleva na dani částečně invalidní", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.partial_invalidity_credit); }},
        {kLaw, "SlevaNaDani_Mesicni_PlneInvalidni", "scSlevaNaDani_Mesicni_PlneInvalidni", "Sleva na dani plně invalidní",
         true, Z::NotGiven, [](const S& s, const R&) { return double(s.full_invalidity_credit); }},
        {kLaw, "SlevaNaDani_Mesicni_ZTPP", "scSlevaNaDani_Mesicni_ZTPP", "Sleva na dani držitel ZTP/P", true,
         Z::NotGiven, [](const S& s, const R&) { return double(s.ztpp_credit); }},
        // No student credit since 2024 (income tax act § 35ba as amended by act 349/2023).
        {kLaw, "SlevaNaDani_Mesicni_Student", "scSlevaNaDani_Mesicni_Student", "Sleva na dani student", true, Z::Zero,
         [](const S& s, const R&) { return double(s.student_credit); }},
        {kLaw, "BonusMaximalni_Mesicni", "scBonusMaximalni_Mesicni", "Bonus maximální měsíční", true, Z::NoMaximum,
         [](const S& s, const R&) { return double(s.maximum_bonus); }},
        {kLaw, "RedukcniHranice1", "", "Redukční hranice 1 (denní)", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.reduction_limit_1); }},
        {kLaw, "RedukcniHranice2", "", "Redukční hranice 2 (denní)", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.reduction_limit_2); }},
        {kLaw, "max_vz_soc", "scMaxVzSoc", "Max. VZ roční pro soc. poj.", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.social_maximum_base); }},
        {kLaw, "max_vz_zdr", "scMaxVzZdr", "Max. VZ roční pro zdr. poj.", true, Z::NoMaximum,
         [](const S& s, const R&) { return double(s.health_maximum_base); }},
        {kLaw, "limit_prijmu_manzela_rocni", "scLimitPrijmuManzelaRocni", "Limit příjmu manžela/ky roční", true,
         Z::NotGiven, [](const S& s, const R&) { return double(s.spouse_income_limit); }},
        {kLaw, "NahradaNemocSloupec", "scNahradaNemoc", "Sloupec náhrady za nemoc", true, Z::Zero,
         [](const S& s, const R&) { return double(s.sickness_compensation_column); }},
        {kLaw, "NahradaKarantenaSloupec", "scNahradaKarantena", "Sloupec náhrady za karanténu", true, Z::Zero,
         [](const S& s, const R&) { return double(s.quarantine_compensation_column); }},
        {kLaw, "NahradaOCRSloupec", "scNahradaOCR", "Sloupec náhrady za OČR", true, Z::Zero,
         [](const S& s, const R&) { return double(s.care_compensation_column); }},
        {kLaw, "NahradaPPMSloupec", "scNahradaPPM", "Sloupec náhrady za PPM", true, Z::Zero,
         [](const S& s, const R&) { return double(s.maternity_compensation_column); }},
        {kLaw, "KodSazbyPojistneho", "", "Kód sazby pojistného (ČSSZ)", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.insurance_rate_code); }},
        {kLaw, "limit_vydelku_srazkova", "scLimitVydelkuSrazkova", "Limit výdělků pro srážkovou daň", true,
         Z::FromAverageWage, [](const S& s, const R&) { return double(s.withholding_earnings_limit); }},
        {kLaw, "PrumernaMzda", "scPrumernaMzda", "Průměrná mzda", true, Z::NotGiven,
         [](const S& s, const R&) { return double(s.average_wage); }},
        {kLaw, "RedukcniHraniceHod1", "scRedukcniHranice1", "1. redukční hranice", false, Z::NotGiven,
         [](const S& s, const R&) { return s.hourly_reduction_limits[0]; }},
        {kLaw, "RedukcniHraniceHod2", "scRedukcniHranice2", "2. redukční hranice", false, Z::NotGiven,
         [](const S& s, const R&) { return s.hourly_reduction_limits[1]; }},
        {kLaw, "RedukcniHraniceHod3", "scRedukcniHranice3", "3. redukční hranice", false, Z::NotGiven,
         [](const S& s, const R&) { return s.hourly_reduction_limits[2]; }},
    };
    return rules;
}

const StatutoryValueRule* statutory_rule_of_control(const QString& control) {
    if (control.isEmpty()) return nullptr;
    for (const StatutoryValueRule& r : statutory_value_rules())
        if (control == QLatin1String(r.control)) return &r;
    return nullptr;
}

const StatutoryValueRule* statutory_rule_of_key(const QString& section, const QString& key) {
    for (const StatutoryValueRule& r : statutory_value_rules())
        if (r.section && section.compare(QLatin1String(r.section), Qt::CaseInsensitive) == 0 &&
            key.compare(QLatin1String(r.key), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

ParsedNumber parse_typed_number(const QString& text, const QString& label, bool whole) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {0.0, {}};
    QString dotted = t;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = dotted.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {std::nullopt, QStringLiteral("Hodnota \"%1\" v poli \"%2\" není číslo.").arg(t, label)};
    if (!whole) return {value, {}};
    const long long integer = t.toLongLong(&ok);
    if (!ok) return {std::nullopt, QStringLiteral("Hodnota \"%1\" v poli \"%2\" není celé číslo.").arg(t, label)};
    if (integer > std::numeric_limits<int>::max() || integer < std::numeric_limits<int>::min())
        return {std::nullopt, QStringLiteral("Hodnota \"%1\" v poli \"%2\" je mimo rozsah.").arg(t, label)};
    return {double(integer), {}};
}

std::optional<QString> statutory_value_refusal(const StatutoryValueRule& rule, double value, int year) {
    const QString label = QString::fromUtf8(rule.label);
    if (value < 0) return QStringLiteral("Hodnota v poli \"%1\" nesmí být záporná.").arg(label);
    if (std::abs(value) >= 0.0001) return std::nullopt;
    const bool refused = rule.zero == ZeroMeaning::NotGiven || (rule.zero == ZeroMeaning::FromAverageWage && year < 2025);
    if (refused) return QStringLiteral("Pole \"%1\" nesmí být 0 ani prázdné.").arg(label);
    return std::nullopt;
}

QStringList statutory_value_refusals(const StatutoryParameters& statutory, const PayrollSettingsRecord& settings,
                                     int year) {
    QStringList refusals = statutory.file_refusals;
    for (const StatutoryValueRule& rule : statutory_value_rules()) {
        const double value = rule.value(statutory, settings);
        if (value >= 0 && named_with_the_missing(rule)) continue;
        if (const auto refusal = statutory_value_refusal(rule, value, year)) refusals << *refusal;
    }
    return refusals;
}

std::optional<QString> statutory_refusal_message(const StatutoryParameters& statutory,
                                                 const PayrollSettingsRecord& settings, int year) {
    const QStringList refusals = statutory_value_refusals(statutory, settings, year);
    if (refusals.isEmpty()) return std::nullopt;
    return refusals.join(QLatin1Char('\n')) + QStringLiteral("\nOpravte je v okně Nastavení mezd.");
}

QString zero_meaning_hint(const StatutoryValueRule& rule) {
    switch (rule.zero) {
    case ZeroMeaning::NoMaximum: return QStringLiteral("0 = bez maxima");
    case ZeroMeaning::FromAverageWage: return QStringLiteral("0 = desetina průměrné mzdy (od 2025)");
    case ZeroMeaning::Zero:
        if (QLatin1String(rule.key).startsWith(QLatin1String("SlevaNaDani"))) return QStringLiteral("0 = bez slevy");
        break;
    case ZeroMeaning::NotGiven: break;
    }
    return {};
}

int health_maximum_in_force(const StatutoryParameters& s) {
    return s.health_maximum_base > 0 ? s.health_maximum_base : std::numeric_limits<int>::max();
}

int maximum_bonus_in_force(const StatutoryParameters& s) {
    return s.maximum_bonus > 0 ? s.maximum_bonus : std::numeric_limits<int>::max();
}

int withholding_limit_in_force(const StatutoryParameters& s, int year) {
    if (s.withholding_earnings_limit == 0 && year >= 2025 && s.average_wage > 0)
        return small_scope_limit_of(s.average_wage);
    return s.withholding_earnings_limit;
}

} // namespace morvel::payroll
