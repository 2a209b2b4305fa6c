#include "shared/core/control_statement.h"

#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace morvel {
namespace {

template <typename Codes> bool contains_code(const Codes& codes, int code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

bool one_of(int code, std::initializer_list<int> codes) {
    return contains_code(codes, code);
}

// What each section requires of an entry.
struct SectionRules {
    const char* name;
    bool needs_partner; // DIČ of 10 characters and a VAT document
    std::vector<int> allowed;
    const char* allowed_message;
    bool tax_must_be_zero;
    bool subject_required; // else the subject must be 00
    int max_regime;
    bool ratio_allowed;
    bool section44_allowed;
};

// clang-format off
const SectionRules kSections[] = {
    {"A.1.", true, {25}, "Platný je pouze kód 25", true, true, 0, false, false},
    {"A.2.", true, {3, 4, 36, 5, 6, 37, 9, 12, 13}, "Platné jsou pouze kódy 3,4,36,5,6,37,9,12,13",
     false, false, 0, false, false},
    {"A.4.", true, {1, 2, 35}, "Platné jsou pouze kódy 1,2,35", false, false, 2, false, true},
    {"A.5.", false, {1, 2, 35}, "Platné jsou pouze kódy 1,2,35", false, false, 0, false, false},
    {"B.1.", true, {10, 11, 39}, "Platné jsou pouze kódy 10,11,39", false, true, 0, false, false},
    {"B.2.", true, {40, 41, 30, 140, 141, 130}, "Platné jsou pouze kódy 40,41,30,140,141,130",
     false, false, 0, true, true},
    {"B.3.", false, {40, 41, 30, 140, 141, 130}, "Platné jsou pouze kódy 40,41,30,140,141,130",
     false, false, 0, false, false},
};
// clang-format on

QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

QString control_statement_section(const QString& code1, const QString& code2, const QString& code3,
                                  bool section44, double amount) {
    int deciding = 0;
    for (const QString* text : {&code1, &code2, &code3}) {
        const int code = std::max(str_to_int_or_zero(*text), 0);
        if (code != 0) {
            deciding = code;
            break;
        }
    }
    const bool small = std::abs(amount) <= 10000 && !section44;
    if (one_of(deciding, {1, 2, 35})) return small ? QStringLiteral("A.5.") : QStringLiteral("A.4.");
    if (one_of(deciding, {3, 4, 5, 6, 9, 36, 37})) return QStringLiteral("A.2.");
    if (one_of(deciding, {10, 11, 39})) return QStringLiteral("B.1.");
    if (deciding == 25) return QStringLiteral("A.1.");
    if (one_of(deciding, {30, 40, 41, 130, 140, 141}))
        return small ? QStringLiteral("B.3.") : QStringLiteral("B.2.");
    return QStringLiteral("???");
}

bool control_statement_section_required(const QString& code1, const QString& code2, const QString& code3) {
    bool some_code = false;
    for (const QString* text : {&code1, &code2, &code3}) {
        const int code = str_to_int_or_zero(*text);
        if (code == 0) continue;
        if (one_of(code, {7, 8, 9, 12, 13, 43, 44, 45})) return false;
        some_code = true;
    }
    return some_code;
}

QStringList check_control_statement_entry(const ControlStatementEntry& entry) {
    int codes[3];
    double taxes[3];
    double bases[3];
    for (int i = 0; i < 3; ++i) {
        codes[i] = str_to_int_or_zero(entry.codes[i]);
        taxes[i] = str_to_float_or_zero(entry.taxes[i]);
        bases[i] = str_to_float_or_zero(entry.bases[i]);
    }
    auto any_set = [&](auto&& test) {
        for (int i = 0; i < 3; ++i)
            if (codes[i] != 0 && test(i)) return true;
        return false;
    };
    QStringList faults;
    const bool some_code = any_set([](int) { return true; });
    if (control_statement_section_required(entry.codes[0], entry.codes[1], entry.codes[2]) &&
        trim_text(entry.section).isEmpty())
        faults << u("Není vybrána sekce");

    const auto rules = std::find_if(std::begin(kSections), std::end(kSections), [&](const SectionRules& r) {
        return entry.section == QLatin1String(r.name);
    });
    if (rules == std::end(kSections)) return faults;

    if (rules->needs_partner && trim_text(entry.dic).size() < 10)
        faults << u("DIČ musí mít alespoň 10 znaků");
    if (rules->needs_partner && trim_text(entry.vat_document).isEmpty())
        faults << u("Musí být vyplněn doklad DPH");
    if (any_set([&](int i) { return !contains_code(rules->allowed, codes[i]); }))
        faults << u(rules->allowed_message);
    if (!some_code) faults << u("Musí být vyplněn kód");
    if (rules->tax_must_be_zero) {
        if (any_set([&](int i) { return compare_amounts(taxes[i], 0) != 0; }))
            faults << u("Daň musí být = 0");
    } else if (any_set([&](int i) { return compare_amounts(taxes[i], 0) == 0; })) {
        faults << u("Daň nesmí být 0");
    }
    if (any_set([&](int i) { return compare_amounts(bases[i], 0) == 0; })) faults << u("Základ nesmí být 0");
    if (rules->subject_required && entry.subject == 0) faults << u("Předmět plnění musí být vybrán");
    if (!rules->subject_required && entry.subject != 0) faults << u("Předmět plnění musí být 00");
    if (rules->max_regime == 0 && entry.regime != 0) faults << u("Režim plnění musí být 0 (běžné plnění)");
    if (rules->max_regime > 0 && (entry.regime < 0 || entry.regime > rules->max_regime))
        faults << u("Režim plnění musí být 0 až 2");
    if (!rules->ratio_allowed && entry.ratio) faults << u("Nesmí být použito poměru");
    if (!rules->section44_allowed && entry.section44) faults << u("Nesmí být zaškrtnut §44 ZDPH");
    return faults;
}

} // namespace morvel
