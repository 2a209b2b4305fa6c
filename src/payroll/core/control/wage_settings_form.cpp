#include "payroll/core/control/wage_settings_form.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/control/statutory_value_rules.h"
#include "platform/grouped_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvel::payroll {

namespace {

using K = FieldKind;
using P = WagePage;

constexpr const char* credit_names[6] = {"Zakladni", "Manzelka", "CastecneInvalidni", "PlneInvalidni", "ZTPP", "Student"};

QString number_text(long long value) { return QString::number(value); }
QString blank_if_zero(long long value) { return value == 0 ? QString() : QString::number(value); }

std::optional<long long> parse_integer(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const long long value = t.toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

std::optional<double> parse_decimal(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Values of a checked form: every numeric text is known to parse.
struct Reader {
    const WageForm& form;
    QString text(const QString& name) const { return form.value(name); }
    long long integer(const QString& name) const { return parse_integer(text(name)).value_or(0); }
    int int32(const QString& name) const {
        return static_cast<int>(std::clamp<long long>(integer(name), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    }
    std::int16_t int16(const QString& name) const {
        return static_cast<std::int16_t>(std::clamp<long long>(integer(name), -32768, 32767));
    }
    std::int8_t int8(const QString& name) const { return static_cast<std::int8_t>(std::clamp<long long>(integer(name), -128, 127)); }
    double decimal(const QString& name) const { return parse_decimal(text(name)).value_or(0); }
    bool filled(const QString& name) const { return !text(name).trimmed().isEmpty(); }
};

QString excluded_name(int row, int column) { return QStringLiteral("scNejdou%1%2").arg(row + 7).arg(column + 1); }
QString indexed(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i + 1); }

} // namespace

const std::vector<WageField>& wage_fields() {
    static const std::vector<WageField> fields = [] {
        std::vector<WageField> f{
            {"scMinimalniMzda", "Minimální mzda", P::Legislation, "", K::Crowns, 6},
            {"scSazbaOCR", "Sazba OČR", P::Legislation, "", K::Decimal, 6},
            {"scSazbaPPM", "Sazba PPM", P::Legislation, "", K::Integer, 3},
            {"scBonusMaximalni_Mesicni", "Bonus maximální měsíční", P::Legislation, "", K::Crowns, 6, true},
            {"scMaxVzSoc", "Max. VZ roční pro soc. poj.", P::Legislation, "", K::Crowns, 9},
            {"scMaxVzZdr", "Max. VZ roční pro zdr. poj.", P::Legislation, "", K::Crowns, 9},
            {"scLimitPrijmuManzelaRocni", "Limit příjmu manžela/ky roční", P::Legislation, "", K::Crowns, 7},
            {"scLimitVydelkuSrazkova", "Limit výdělků pro srážkovou daň", P::Legislation, "", K::Crowns, 6},
            {"scKodSazbyPojistneho", "Kód sazby pojistného (ČSSZ)", P::Legislation, "", K::Choice},
            {"scSlevaNaDani_Mesicni_Zakladni", "Základní", P::Legislation, "Slevy na dani", K::Crowns, 5},
            {"scSlevaNaDani_Mesicni_Manzelka", "Manželka", P::Legislation, "Slevy na dani", K::Crowns, 5},
            {"scSlevaNaDani_Mesicni_CastecneInvalidni", "Částečně invalidní", P::Legislation, "Slevy na dani", K::Crowns, 5},
            {"scSlevaNaDani_Mesicni_PlneInvalidni", "Plně invalidní", P::Legislation, "Slevy na dani", K::Crowns, 5},
            {"scSlevaNaDani_Mesicni_ZTPP", "Držitel ZTP/P", P::Legislation, "Slevy na dani", K::Crowns, 5},
            {"scSlevaNaDani_Mesicni_Student", "Student", P::Legislation, "Slevy na dani", K::Crowns, 5},
            {"scSocZamestnanec", "Sociální - zaměstnanec", P::Legislation, "Pojištění", K::Decimal, 5},
            {"scProcSoc2", "Sociální - zaměstnavatel", P::Legislation, "Pojištění", K::Decimal, 5},
            {"scZdrZamestnanec", "Zdravotní - zaměstnanec", P::Legislation, "Pojištění", K::Decimal, 5},
            {"scZdrZamestnavatel", "Zdravotní - zaměstnavatel", P::Legislation, "Pojištění", K::Decimal, 5},
            {"scDuchodceCastka", "Částka, ze které důchodce neplatí zdr. poj.", P::Legislation, "Pojištění", K::Crowns, 4},
            {"scPrumernaMzda", "Průměrná mzda", P::Legislation, "Průměrná mzda a redukční hranice", K::Crowns, 6},
            {"scRedukcniHranice1", "1. redukční hranice", P::Legislation, "Průměrná mzda a redukční hranice", K::Decimal, 7, false, 2},
            {"scRedukcniHranice2", "2. redukční hranice", P::Legislation, "Průměrná mzda a redukční hranice", K::Decimal, 7, false, 2},
            {"scRedukcniHranice3", "3. redukční hranice", P::Legislation, "Průměrná mzda a redukční hranice", K::Decimal, 7, false, 2},

            {"scStalyPlat", "Stálý plat započítat do sloupce", P::Basic, "", K::Integer, 2},
            {"cbNemocenskeDavky", "Organizace proplácí nemocenské dávky", P::Basic, "", K::Check},
        };
        static const char* evaluation_labels[5] = {"Sloupec 1", "Sloupec 2", "Sloupec 3", "Sloupec 4", "Sloupec 5"};
        static const char* text_labels[5] = {"Text 1", "Text 2", "Text 3", "Text 4", "Text 5"};
        for (int i = 0; i < 5; ++i) {
            f.push_back({indexed("scOsOhSloupec", i), evaluation_labels[i], P::Basic, "Osobní ohodnocení", K::Integer, 2});
            f.push_back({indexed("scOsOhText", i), text_labels[i], P::Basic, "Osobní ohodnocení", K::Text, 20});
        }
        const std::vector<WageField> middle{
            {"scDovolenaDny", "Dovolená ve dnech", P::Basic, "Sledované sloupce", K::Integer, 2},
            {"scDovolenaHodiny", "Dovolená v hodinách", P::Basic, "Sledované sloupce", K::Integer, 2},
            {"scNeplaceneVolno", "Neplacené volno", P::Basic, "Sledované sloupce", K::Integer, 2},
            {"scPrescasySloupec", "Přesčasy - sloupec", P::Basic, "Přesčasy a noční práce", K::Integer, 2},
            {"scPrescasyHodiny", "Přesčasy - kolikáté v pořadí jsou hodiny?", P::Basic, "Přesčasy a noční práce", K::Integer, 1},
            {"scNocniSloupec", "Noční práce - sloupec", P::Basic, "Přesčasy a noční práce", K::Integer, 2},
            {"scNocniHodiny", "Noční práce - kolikáté v pořadí jsou hodiny?", P::Basic, "Přesčasy a noční práce", K::Integer, 1},
            {"scOdboryOd1", "Interval 1 od", P::Basic, "Příspěvek odborovému svazu", K::Integer, 6},
            {"scOdboryDo1", "až", P::Basic, "Příspěvek odborovému svazu", K::Integer, 6},
            {"scOdborySazba1", "Sazba", P::Basic, "Příspěvek odborovému svazu", K::Decimal, 8},
            {"scOdboryOd2", "Interval 2 od", P::Basic, "Příspěvek odborovému svazu", K::Integer, 6},
            {"scOdboryDo2", "až", P::Basic, "Příspěvek odborovému svazu", K::Integer, 6},
            {"scOdborySazba2", "Sazba", P::Basic, "Příspěvek odborovému svazu", K::Decimal, 8},
        };
        f.insert(f.end(), middle.begin(), middle.end());
        static const char* aspect_labels[10] = {"Popis 1", "Popis 2", "Popis 3", "Popis 4", "Popis 5",
                                                "Popis 6", "Popis 7", "Popis 8", "Popis 9", "Popis 10"};
        for (int i = 0; i < 10; ++i)
            f.push_back({indexed("scVolitelne", i), aspect_labels[i], P::Basic, "Volitelná hlediska", K::Text, 20});
        const std::vector<WageField> rest{
            {"scNahradaNemoc", "Nemoc", P::Basic, "Sloupce náhrad prac. nesch.", K::Integer, 2},
            {"scNahradaKarantena", "Karanténa", P::Basic, "Sloupce náhrad prac. nesch.", K::Integer, 2},
            {"scNahradaOCR", "OČR", P::Basic, "Sloupce náhrad prac. nesch.", K::Integer, 2},
            {"scNahradaPPM", "PPM", P::Basic, "Sloupce náhrad prac. nesch.", K::Integer, 2},
            {"cbVstupUzavrene", "Vstup do uzavřených měsíců", P::Basic, "", K::Check},
            {"scTydnuDovolene", "Týdnů dovolené", P::Basic, "", K::Integer, 2},
        };
        f.insert(f.end(), rest.begin(), rest.end());
        static const char* row_groups[3] = {"Nejdou do sociálního pojištění", "Nejdou do zdravotního pojištění",
                                            "Nejdou do daně"};
        static const char* column_labels[8] = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 8; ++c)
                f.push_back({excluded_name(r, c), column_labels[c], P::InsuranceTax, row_groups[r], K::Integer, 2});
        const std::vector<WageField> last{
            {"scPenzeDavky", "Sloupec výplatní listiny pro platbu DÁVEK (modul 5)", P::InsuranceTax, "Penzijní připojištění", K::Integer, 2},
            {"scPenzeSrazky", "Sloupec výplatní listiny pro platbu SRÁŽEK (modul 10)", P::InsuranceTax, "Penzijní připojištění", K::Integer, 2},
            {"cbOkres", "Číslo okresu (org. jednotky)", P::Cssz, "Atributy ČSSZ", K::Combo, 60},
            {"scCsszVs", "Variabilní symbol", P::Cssz, "Atributy ČSSZ", K::Text, 10},
            {"scEmailNotifikace", "Email pro notifikace", P::Cssz, "Atributy ČSSZ", K::Text, 80},
        };
        f.insert(f.end(), last.begin(), last.end());
        return f;
    }();
    return fields;
}

const WageField* find_wage_field(const QString& name) {
    for (const WageField& f : wage_fields())
        if (name == f.name) return &f;
    return nullptr;
}

QString decimal_text(double value) {
    QString text = QString::number(value, 'g', 12);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString missing_year_values_note(int year, const StatutoryParameters& held, const StatutoryParameters& last_year) {
    const QStringList missing = missing_statutory_values_of(held);
    if (missing.isEmpty()) return {};
    const auto crowns = [](int v) {
        return v > 0 ? grouped_number(QString::number(v)) + QStringLiteral(" Kč") : QStringLiteral("nezadáno");
    };
    const auto& l = last_year.hourly_reduction_limits;
    const QString limits = l[0] > 0 && l[1] > 0 && l[2] > 0
                               ? QStringLiteral("%1 / %2 / %3 Kč").arg(grouped_number(QString::number(l[0], 'f', 2)), grouped_number(QString::number(l[1], 'f', 2)),
                                          grouped_number(QString::number(l[2], 'f', 2)))
                               : QStringLiteral("nezadáno");
    return QStringLiteral("Zákonné hodnoty roku %1 nejsou známy, zadejte je: %2.\n"
                          "Hodnoty roku %3 (nepřebírají se): minimální mzda %4, max. VZ roční pro soc. poj. %5, "
                          "průměrná mzda %6, redukční hranice %7.")
        .arg(year)
        .arg(missing.join(QStringLiteral(", ")))
        .arg(year - 1)
        .arg(crowns(last_year.minimum_wage), crowns(last_year.social_maximum_base), crowns(last_year.average_wage), limits);
}

QString closed_months_entry_warning() {
    return QStringLiteral("Povolujete vstup do uzavřených měsíců a jste zodpovědní za korektnost prováděných akcí!");
}

WageForm fill_wage_form(const PayrollSettingsRecord& r, const StatutoryParameters& s, const WageIniSettings& ini,
                        const QStringList& districts) {
    WageForm f;
    // A value of the year not yet given shows blank, never as 0 or as last year's.
    f[QStringLiteral("scMinimalniMzda")] = blank_if_zero(s.minimum_wage);
    f[QStringLiteral("scSazbaOCR")] = decimal_text(s.care_rate);
    f[QStringLiteral("scSazbaPPM")] = number_text(s.maternity_rate);
    f[QStringLiteral("scBonusMaximalni_Mesicni")] = number_text(s.maximum_bonus);
    f[QStringLiteral("scMaxVzSoc")] = blank_if_zero(s.social_maximum_base);
    f[QStringLiteral("scPrumernaMzda")] = blank_if_zero(s.average_wage);
    for (int i = 0; i < 3; ++i)
        f[indexed("scRedukcniHranice", i)] =
            s.hourly_reduction_limits[i] > 0 ? decimal_text(s.hourly_reduction_limits[i]) : QString();
    f[QStringLiteral("scMaxVzZdr")] = number_text(s.health_maximum_base);
    f[QStringLiteral("scLimitPrijmuManzelaRocni")] = number_text(s.spouse_income_limit);
    f[QStringLiteral("scLimitVydelkuSrazkova")] = number_text(s.withholding_earnings_limit);
    f[QStringLiteral("scKodSazbyPojistneho")] = number_text(s.insurance_rate_code - 1);
    const int credits[6] = {s.taxpayer_credit, s.spouse_credit, s.partial_invalidity_credit,
                            s.full_invalidity_credit, s.ztpp_credit, s.student_credit};
    for (int i = 0; i < 6; ++i)
        f[QStringLiteral("scSlevaNaDani_Mesicni_") + QLatin1String(credit_names[i])] = number_text(credits[i]);
    f[QStringLiteral("scSocZamestnanec")] = decimal_text(r.employee_social_rate);
    f[QStringLiteral("scProcSoc2")] = decimal_text(s.employer_social_rate);
    f[QStringLiteral("scZdrZamestnanec")] = decimal_text(r.employee_health_rate);
    f[QStringLiteral("scZdrZamestnavatel")] = decimal_text(r.employer_health_rate);
    f[QStringLiteral("scDuchodceCastka")] = number_text(r.pensioner_health_exempt_amount);

    f[QStringLiteral("scStalyPlat")] = blank_if_zero(r.fixed_salary_column);
    f[QStringLiteral("cbNemocenskeDavky")] = r.employer_pays_sickness_benefits ? "1" : "0";
    for (int i = 0; i < 5; ++i) {
        f[indexed("scOsOhSloupec", i)] = blank_if_zero(r.evaluation_columns[i]);
        f[indexed("scOsOhText", i)] = r.evaluation_texts[i];
    }
    f[QStringLiteral("scDovolenaDny")] = blank_if_zero(r.holiday_days_column);
    f[QStringLiteral("scDovolenaHodiny")] = blank_if_zero(r.holiday_hours_column);
    f[QStringLiteral("scNeplaceneVolno")] = blank_if_zero(r.unpaid_leave_column);
    f[QStringLiteral("scPrescasySloupec")] = blank_if_zero(r.overtime_column);
    f[QStringLiteral("scPrescasyHodiny")] = blank_if_zero(r.overtime_hours_value);
    f[QStringLiteral("scNocniSloupec")] = blank_if_zero(r.night_work_column);
    f[QStringLiteral("scNocniHodiny")] = blank_if_zero(r.night_work_hours_value);
    f[QStringLiteral("scOdboryOd1")] = number_text(r.union_range1_from);
    f[QStringLiteral("scOdboryDo1")] = number_text(r.union_range1_to);
    f[QStringLiteral("scOdboryOd2")] = number_text(r.union_range2_from);
    f[QStringLiteral("scOdboryDo2")] = number_text(r.union_range2_to);
    f[QStringLiteral("scOdborySazba1")] = std::abs(r.union_rate1) <= 0.001 ? QString() : decimal_text(r.union_rate1);
    f[QStringLiteral("scOdborySazba2")] = std::abs(r.union_rate2) <= 0.001 ? QString() : decimal_text(r.union_rate2);
    for (int i = 0; i < 10; ++i) f[indexed("scVolitelne", i)] = r.optional_aspect_names[i];
    f[QStringLiteral("scNahradaNemoc")] = number_text(s.sickness_compensation_column);
    f[QStringLiteral("scNahradaKarantena")] = number_text(s.quarantine_compensation_column);
    f[QStringLiteral("scNahradaOCR")] = number_text(s.care_compensation_column);
    f[QStringLiteral("scNahradaPPM")] = number_text(s.maternity_compensation_column);
    f[QStringLiteral("cbVstupUzavrene")] = ini.closed_months_entry ? "1" : "0";
    f[QStringLiteral("scTydnuDovolene")] = number_text(ini.holiday_weeks);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 8; ++c) f[excluded_name(row, c)] = blank_if_zero(s.excluded_columns[row][c]);
    f[QStringLiteral("scPenzeDavky")] = blank_if_zero(r.pension_benefit_column);
    f[QStringLiteral("scPenzeSrazky")] = blank_if_zero(r.pension_deduction_column);
    QString district = ini.district_code;
    const QString code = ini.district_code.left(3);
    if (!code.isEmpty())
        for (const QString& line : districts)
            if (line.startsWith(code)) {
                district = line;
                break;
            }
    f[QStringLiteral("cbOkres")] = district;
    f[QStringLiteral("scCsszVs")] = ini.variable_symbol;
    f[QStringLiteral("scEmailNotifikace")] = ini.notification_email;
    return f;
}

std::optional<WageRefusal> check_wage_form(const WageForm& form, const PayrollSettingsRecord& record, int year) {
    for (const WageField& field : wage_fields()) {
        const QString& name = field.name;
        const QString text = form.value(name);
        if (const StatutoryValueRule* rule = statutory_rule_of_control(name)) {
            const ParsedNumber parsed = parse_typed_number(text, QString::fromUtf8(rule->label), rule->whole);
            if (!parsed.value) return WageRefusal{parsed.refusal, name};
            continue;
        }
        const bool bad = ((field.kind == K::Integer || field.kind == K::Crowns) && !parse_integer(text)) ||
                         (field.kind == K::Decimal && !parse_decimal(text));
        if (bad)
            return WageRefusal{QStringLiteral("Hodnota \"%1\" v poli \"%2\" není číslo.")
                                   .arg(text.trimmed(), QString::fromUtf8(field.label)),
                               name};
    }
    const Reader in{form};
    const auto outside = [&](const QString& name, int module) {
        const long long column = in.integer(name);
        return in.filled(name) && column != 0 && (column > 255 || !record.in_module_range(module, static_cast<int>(column)));
    };
    if (outside(QStringLiteral("scStalyPlat"), 1))
        return WageRefusal{QStringLiteral("Sloupec pro stálý plat neodpovídá modulu č. 1."), QStringLiteral("scStalyPlat")};
    for (int i = 0; i < 5; ++i)
        if (outside(indexed("scOsOhSloupec", i), 1))
            return WageRefusal{QStringLiteral("Sloupec pro OSOH %1 neodpovídá modulu č. 1.").arg(i + 1),
                               indexed("scOsOhSloupec", i)};
    const std::pair<const char*, const char*> required[] = {
        {"scSocZamestnanec", "Nezadali jste procento pro sociální pojištění u pracovníka."},
        {"scProcSoc2", "Nezadali jste aktuální procento sociálního pojištění placené zaměstnavatelem."},
        {"scZdrZamestnanec", "Nezadali jste procento pro zdravotní pojištění u pracovníka."},
        {"scZdrZamestnavatel", "Nezadali jste procento pro zdravotní pojištění za organizaci."},
    };
    for (const auto& [name, message] : required)
        if (!in.filled(QLatin1String(name))) return WageRefusal{QString::fromUtf8(message), QLatin1String(name)};
    for (const WageField& field : wage_fields())
        if (const StatutoryValueRule* rule = statutory_rule_of_control(field.name))
            if (const auto refusal = statutory_value_refusal(*rule, in.decimal(field.name), year))
                return WageRefusal{*refusal, field.name};
    const bool benefit = in.integer(QStringLiteral("scPenzeDavky")) != 0;
    const bool deduction = in.integer(QStringLiteral("scPenzeSrazky")) != 0;
    if (benefit != deduction)
        return WageRefusal{QStringLiteral("U platby pro penzijní fond musíte zadat obě hodnoty nebo žádnou."),
                           benefit ? QStringLiteral("scPenzeSrazky") : QStringLiteral("scPenzeDavky")};
    if (outside(QStringLiteral("scPenzeDavky"), 5))
        return WageRefusal{QStringLiteral("Sloupec v oblasti dávek neodpovídá modulu 5."), QStringLiteral("scPenzeDavky")};
    if (outside(QStringLiteral("scPenzeSrazky"), 10))
        return WageRefusal{QStringLiteral("Sloupec v oblasti srážek neodpovídá modulu 10."), QStringLiteral("scPenzeSrazky")};
    for (int c = 0; c < 8; ++c) {
        const QString name = excluded_name(2, c);
        const long long column = in.integer(name);
        if (column != 0 && column <= 255 && record.in_module_range(3, static_cast<int>(column)))
            return WageRefusal{QStringLiteral("Sloupec pro naturální mzdu nemůže být vyloučen z daně."), name};
    }
    return std::nullopt;
}

void apply_wage_form(const WageForm& form, PayrollSettingsRecord& r, StatutoryParameters& s, WageIniSettings& ini) {
    const Reader in{form};
    s.minimum_wage = in.int32(QStringLiteral("scMinimalniMzda"));
    s.care_rate = in.decimal(QStringLiteral("scSazbaOCR"));
    s.maternity_rate = in.int32(QStringLiteral("scSazbaPPM"));
    s.maximum_bonus = in.int32(QStringLiteral("scBonusMaximalni_Mesicni"));
    s.social_maximum_base = in.int32(QStringLiteral("scMaxVzSoc"));
    s.average_wage = in.int32(QStringLiteral("scPrumernaMzda"));
    for (int i = 0; i < 3; ++i) s.hourly_reduction_limits[i] = in.decimal(indexed("scRedukcniHranice", i));
    s.health_maximum_base = in.int32(QStringLiteral("scMaxVzZdr"));
    s.spouse_income_limit = in.int32(QStringLiteral("scLimitPrijmuManzelaRocni"));
    s.withholding_earnings_limit = in.int32(QStringLiteral("scLimitVydelkuSrazkova"));
    s.insurance_rate_code = in.int32(QStringLiteral("scKodSazbyPojistneho")) + 1;
    int* credits[6] = {&s.taxpayer_credit, &s.spouse_credit, &s.partial_invalidity_credit,
                       &s.full_invalidity_credit, &s.ztpp_credit, &s.student_credit};
    for (int i = 0; i < 6; ++i)
        *credits[i] = in.int32(QStringLiteral("scSlevaNaDani_Mesicni_") + QLatin1String(credit_names[i]));
    s.employer_social_rate = in.decimal(QStringLiteral("scProcSoc2"));
    s.sickness_compensation_column = in.int32(QStringLiteral("scNahradaNemoc"));
    s.quarantine_compensation_column = in.int32(QStringLiteral("scNahradaKarantena"));
    s.care_compensation_column = in.int32(QStringLiteral("scNahradaOCR"));
    s.maternity_compensation_column = in.int32(QStringLiteral("scNahradaPPM"));
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 8; ++c) s.excluded_columns[row][c] = in.int16(excluded_name(row, c));

    r.employee_social_rate = in.decimal(QStringLiteral("scSocZamestnanec"));
    r.employee_health_rate = in.decimal(QStringLiteral("scZdrZamestnanec"));
    r.employer_health_rate = in.decimal(QStringLiteral("scZdrZamestnavatel"));
    r.pensioner_health_exempt_amount = in.int32(QStringLiteral("scDuchodceCastka"));
    r.fixed_salary_column = in.int8(QStringLiteral("scStalyPlat"));
    r.employer_pays_sickness_benefits = in.text(QStringLiteral("cbNemocenskeDavky")) == QLatin1String("1");
    for (int i = 0; i < 5; ++i) {
        r.evaluation_columns[i] = in.int8(indexed("scOsOhSloupec", i));
        r.evaluation_texts[i] = in.text(indexed("scOsOhText", i)).left(20);
    }
    r.holiday_days_column = in.int16(QStringLiteral("scDovolenaDny"));
    r.holiday_hours_column = in.int16(QStringLiteral("scDovolenaHodiny"));
    r.unpaid_leave_column = in.int16(QStringLiteral("scNeplaceneVolno"));
    r.overtime_column = in.int16(QStringLiteral("scPrescasySloupec"));
    r.overtime_hours_value = in.int16(QStringLiteral("scPrescasyHodiny"));
    r.night_work_column = in.int16(QStringLiteral("scNocniSloupec"));
    r.night_work_hours_value = in.int16(QStringLiteral("scNocniHodiny"));
    r.union_range1_from = in.int32(QStringLiteral("scOdboryOd1"));
    r.union_range1_to = in.int32(QStringLiteral("scOdboryDo1"));
    r.union_range2_from = in.int32(QStringLiteral("scOdboryOd2"));
    r.union_range2_to = in.int32(QStringLiteral("scOdboryDo2"));
    r.union_rate1 = in.decimal(QStringLiteral("scOdborySazba1"));
    r.union_rate2 = in.decimal(QStringLiteral("scOdborySazba2"));
    for (int i = 0; i < 10; ++i) r.optional_aspect_names[i] = in.text(indexed("scVolitelne", i)).left(20);
    r.pension_benefit_column = in.int16(QStringLiteral("scPenzeDavky"));
    r.pension_deduction_column = in.int16(QStringLiteral("scPenzeSrazky"));

    ini.holiday_weeks = in.int32(QStringLiteral("scTydnuDovolene"));
    ini.closed_months_entry = in.text(QStringLiteral("cbVstupUzavrene")) == QLatin1String("1");
    ini.district_code = in.text(QStringLiteral("cbOkres")).left(3);
    ini.variable_symbol = in.text(QStringLiteral("scCsszVs"));
    ini.notification_email = in.text(QStringLiteral("scEmailNotifikace"));
}

} // namespace morvel::payroll
