#include "payroll/core/control/statutory_parameters.h"

#include "payroll/core/compensation/reduction_limits.h"
#include "payroll/core/control/statutory_defaults.h"
#include "payroll/core/control/statutory_value_rules.h"
#include "payroll/core/statutory/payroll_year_amounts.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

#include <QLocale>
#include <cmath>

namespace morvel::payroll {

namespace {

const QString kLegislation = QStringLiteral("Legislativa2009");
const QString kExcluded = QStringLiteral("Nejde_do_pojisteni");

QString excluded_key(int row, int column) { return QStringLiteral("hodnota_%1_%2").arg(row + 1).arg(column + 1); }

class IniReader {
public:
    explicit IniReader(const QString& path, QStringList* refusals = nullptr)
        : doc_(IniDocument::load(path)), refusals_(refusals) {}

    int integer(const QString& section, const QString& key, int fallback) const {
        if (const auto number = statutory(section, key)) return static_cast<int>(number->value_or(fallback));
        bool ok = false;
        const int value = doc_.value(section, key, QString()).toInt(&ok);
        return ok ? value : fallback;
    }
    double real(const QString& section, const QString& key, double fallback) const {
        if (const auto number = statutory(section, key)) return number->value_or(fallback);
        return parse_ini_real(doc_.value(section, key, QString())).value_or(fallback);
    }
    bool boolean(const QString& section, const QString& key, bool fallback) const {
        return integer(section, key, fallback ? 1 : 0) != 0;
    }
    QString text(const QString& section, const QString& key, const QString& fallback) const {
        return doc_.value(section, key, fallback);
    }

private:
    // A statutory key the file holds: its number (empty is 0), or none when the text is no number
    // for it, which is then refused naming the key. Nothing for a key missing or not statutory.
    std::optional<std::optional<double>> statutory(const QString& section, const QString& key) const {
        if (!refusals_) return std::nullopt;
        const StatutoryValueRule* rule = statutory_rule_of_key(section, key);
        const std::optional<QString> text = doc_.value(section, key);
        if (!rule || !text) return std::nullopt;
        const ParsedNumber parsed = parse_typed_number(*text, QString::fromUtf8(rule->label), rule->whole);
        if (!parsed.value)
            *refusals_ << QStringLiteral("%1 [%2] %3: %4").arg(statutory_file_name, section, key, parsed.refusal);
        return parsed.value;
    }

    IniDocument doc_;
    QStringList* refusals_;
};

// The (key, value) pairs of one section in the order the file has always been written.
struct IntKey {
    const char* key;
    int StatutoryParameters::*field;
};

constexpr IntKey credits_and_limits[] = {
    {"SlevaNaDani_Mesicni_Zakladni", &StatutoryParameters::taxpayer_credit},
    {"SlevaNaDani_Mesicni_Manzelka", &StatutoryParameters::spouse_credit},
    {"SlevaNaDani_Mesicni_CastecneInvalidni", &StatutoryParameters::partial_invalidity_credit},
    {"SlevaNaDani_Mesicni_PlneInvalidni", &StatutoryParameters::full_invalidity_credit},
    {"SlevaNaDani_Mesicni_ZTPP", &StatutoryParameters::ztpp_credit},
    {"SlevaNaDani_Mesicni_Student", &StatutoryParameters::student_credit},
    {"BonusMaximalni_Mesicni", &StatutoryParameters::maximum_bonus},
    {"RedukcniHranice1", &StatutoryParameters::reduction_limit_1},
    {"RedukcniHranice2", &StatutoryParameters::reduction_limit_2},
    {"max_vz_soc", &StatutoryParameters::social_maximum_base},
    {"max_vz_zdr", &StatutoryParameters::health_maximum_base},
    {"limit_prijmu_manzela_rocni", &StatutoryParameters::spouse_income_limit},
    {"NahradaNemocSloupec", &StatutoryParameters::sickness_compensation_column},
    {"NahradaKarantenaSloupec", &StatutoryParameters::quarantine_compensation_column},
    {"NahradaOCRSloupec", &StatutoryParameters::care_compensation_column},
    {"NahradaPPMSloupec", &StatutoryParameters::maternity_compensation_column},
    {"KodSazbyPojistneho", &StatutoryParameters::insurance_rate_code},
};

struct RealKey {
    const char* key;
    double StatutoryParameters::*field;
};

constexpr RealKey rates[] = {
    {"SazbaNemocenskeho_1az3", &StatutoryParameters::sickness_rate_days_1_3},
    {"SazbaNemocenskeho_4az30", &StatutoryParameters::sickness_rate_days_4_30},
    {"SazbaNemocenskeho_31az60", &StatutoryParameters::sickness_rate_days_31_60},
    {"SazbaNemocenskeho_61vice", &StatutoryParameters::sickness_rate_from_day_61},
    {"SazbaOCR", &StatutoryParameters::care_rate},
};

// The values of the firm's year that a file without the key falls back on.
StatutoryParameters year_values(int year) {
    const StatutoryDefaults d = statutory_defaults(year);
    StatutoryParameters p;
    p.minimum_wage = d.minimum_wage;
    p.taxpayer_credit = d.taxpayer_credit;
    p.spouse_credit = d.spouse_credit;
    p.partial_invalidity_credit = d.partial_invalidity_credit;
    p.full_invalidity_credit = d.full_invalidity_credit;
    p.ztpp_credit = d.ztpp_credit;
    p.student_credit = d.student_credit;
    p.maximum_bonus = d.maximum_bonus;
    p.social_maximum_base = d.social_maximum_base;
    p.spouse_income_limit = d.spouse_income_limit;
    p.withholding_earnings_limit = d.withholding_earnings_limit;
    p.average_wage = built_in_average_wage(year);
    p.hourly_reduction_limits = {0, 0, 0};
    if (reduction_limits_known(year)) {
        const ReductionLimits l = reduction_limits(year);
        p.hourly_reduction_limits = {l.first, l.second, l.third};
    }
    // A year after the tables takes none of the newest year's amounts as its own.
    if (year > newest_statutory_year()) {
        p.minimum_wage = 0;
        p.social_maximum_base = 0;
        p.withholding_earnings_limit = 0;
    }
    return p;
}

const char* const hourly_limit_keys[3] = {"RedukcniHraniceHod1", "RedukcniHraniceHod2", "RedukcniHraniceHod3"};

} // namespace

QString statutory_file_path(const QString& payroll_folder) {
    return resolve_path(payroll_folder + QLatin1Char('/') + statutory_file_name);
}

std::optional<double> parse_ini_real(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString ini_real_text(double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

StatutoryParameters read_statutory_parameters(const QString& payroll_folder, int year, double record_employer_rate) {
    StatutoryParameters p = year_values(year);
    const IniReader ini(statutory_file_path(payroll_folder), &p.file_refusals);
    if (year < 2019) {
        p.employer_social_rate = ini.real(QStringLiteral("Legislativa"), QStringLiteral("proc_soc2"), record_employer_rate);
    } else {
        const double rate =
            ini.real(QStringLiteral("Legislativa"), QStringLiteral("proc_soc2"), employer_social_rate_from_2019);
        p.employer_social_rate = std::floor(rate * 10 + 0.5) / 10;
    }
    p.minimum_wage = ini.integer(kLegislation, QStringLiteral("MinimalniMzda"), p.minimum_wage);
    for (const RealKey& k : rates) p.*k.field = ini.real(kLegislation, QLatin1String(k.key), p.*k.field);
    p.maternity_rate = ini.integer(kLegislation, QStringLiteral("SazbaPPM"), p.maternity_rate);
    for (const IntKey& k : credits_and_limits) p.*k.field = ini.integer(kLegislation, QLatin1String(k.key), p.*k.field);
    p.withholding_earnings_limit =
        ini.integer(kLegislation, QStringLiteral("limit_vydelku_srazkova"), p.withholding_earnings_limit);
    p.average_wage = ini.integer(kLegislation, QStringLiteral("PrumernaMzda"), p.average_wage);
    for (int i = 0; i < 3; ++i)
        p.hourly_reduction_limits[i] = ini.real(kLegislation, QLatin1String(hourly_limit_keys[i]), p.hourly_reduction_limits[i]);
    // From 2025 a 0 withholding limit is the small-scope limit, a tenth of the average wage.
    p.withholding_earnings_limit = withholding_limit_in_force(p, year);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 8; ++j)
            p.excluded_columns[i][j] = static_cast<std::int16_t>(ini.integer(kExcluded, excluded_key(i, j), 0));
    return p;
}

StatutoryParameters built_in_statutory_parameters(int year) { return year_values(year); }

WageIniSettings read_wage_ini_settings(const QString& payroll_folder) {
    const IniReader ini(statutory_file_path(payroll_folder));
    WageIniSettings s;
    s.holiday_weeks = ini.integer(QStringLiteral("dovolena"), QStringLiteral("tydnu_dovolene"), 5);
    s.closed_months_entry = ini.boolean(QStringLiteral("System"), QStringLiteral("VstupDoUzavrenychMesicu"), false);
    s.district_code = ini.text(QStringLiteral("CSSZ"), QStringLiteral("cssz_okres"), QString());
    s.variable_symbol = ini.text(QStringLiteral("CSSZ"), QStringLiteral("cssz_vs"), QString());
    s.notification_email = ini.text(QStringLiteral("CSSZ"), QStringLiteral("EmailNotifikace"), QStringLiteral("@"));
    return s;
}

bool closed_months_entry_allowed(const QString& payroll_folder) {
    return read_wage_ini_settings(payroll_folder).closed_months_entry;
}

void write_wage_settings_ini(const QString& payroll_folder, const StatutoryParameters& p, const WageIniSettings& s) {
    update_ini(statutory_file_path(payroll_folder), [&](IniDocument& doc) {
        const auto set_int = [&doc](const QString& section, const char* key, int value) {
            doc.set_value(section, QLatin1String(key), QString::number(value));
        };
        doc.set_value(QStringLiteral("Legislativa"), QStringLiteral("proc_soc2"), ini_real_text(p.employer_social_rate));
        set_int(kLegislation, "MinimalniMzda", p.minimum_wage);
        for (const RealKey& k : rates) doc.set_value(kLegislation, QLatin1String(k.key), ini_real_text(p.*k.field));
        set_int(kLegislation, "SazbaPPM", p.maternity_rate);
        for (const IntKey& k : credits_and_limits) set_int(kLegislation, k.key, p.*k.field);
        set_int(QStringLiteral("dovolena"), "tydnu_dovolene", s.holiday_weeks);
        set_int(QStringLiteral("System"), "VstupDoUzavrenychMesicu", s.closed_months_entry ? 1 : 0);
        doc.set_value(QStringLiteral("CSSZ"), QStringLiteral("cssz_okres"), s.district_code.left(3));
        doc.set_value(QStringLiteral("CSSZ"), QStringLiteral("cssz_vs"), s.variable_symbol);
        doc.set_value(QStringLiteral("CSSZ"), QStringLiteral("EmailNotifikace"), s.notification_email);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 8; ++j) doc.set_value(kExcluded, excluded_key(i, j), QString::number(p.excluded_columns[i][j]));
        set_int(kLegislation, "limit_vydelku_srazkova", p.withholding_earnings_limit);
        set_int(kLegislation, "PrumernaMzda", p.average_wage);
        for (int i = 0; i < 3; ++i)
            doc.set_value(kLegislation, QLatin1String(hourly_limit_keys[i]), ini_real_text(p.hourly_reduction_limits[i]));
        return true;
    });
}

QStringList missing_statutory_values_of(const StatutoryParameters& p) {
    QStringList missing;
    if (p.minimum_wage <= 0) missing << QStringLiteral("Minimální mzda");
    if (p.social_maximum_base <= 0) missing << QStringLiteral("Max. VZ roční pro soc. poj.");
    if (p.average_wage <= 0) missing << QStringLiteral("Průměrná mzda");
    for (int i = 0; i < 3; ++i)
        if (p.hourly_reduction_limits[i] <= 0) missing << QStringLiteral("%1. redukční hranice").arg(i + 1);
    return missing;
}

bool renumber_ini_columns(IniDocument& doc, const std::function<int(int)>& move, StatutoryParameters& values) {
    bool changed = false;
    const auto renumber = [&](const QString& section, const QString& key) {
        bool ok = false;
        const int column = doc.value(section, key, QString()).toInt(&ok);
        if (!ok || column == 0) return 0;
        const int next = move(column);
        if (next != column) {
            doc.set_value(section, key, QString::number(next));
            changed = true;
        }
        return next;
    };
    for (const IntKey& k : credits_and_limits)
        if (QLatin1String(k.key).endsWith(QLatin1String("Sloupec"))) values.*k.field = renumber(kLegislation, QLatin1String(k.key));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 8; ++j)
            values.excluded_columns[i][j] = static_cast<std::int16_t>(renumber(kExcluded, excluded_key(i, j)));
    return changed;
}

} // namespace morvel::payroll
