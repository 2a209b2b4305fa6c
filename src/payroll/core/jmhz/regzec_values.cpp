#include "payroll/core/jmhz/regzec_values.h"

#include <map>

namespace morvel::payroll {

const CsszField* regzec_field(int id) {
    using K = CsszKind;
    const auto f = [](const char* label, K kind, int most_chars, int least_chars = 0) {
        return CsszField{.label = QString::fromUtf8(label), .kind = kind, .max_length = most_chars,
                         .min_length = least_chars};
    };
    const auto number = [](const char* label, qint64 least, qint64 most, bool code = false) {
        return CsszField{.label = QString::fromUtf8(label), .kind = K::Number, .least = least, .most = most,
                         .drop_leading_zeros = code};
    };
    static const std::map<int, CsszField> fields{
        {10057, {.label = QStringLiteral("rodné číslo"), .kind = K::Digits, .max_length = 10, .min_length = 9,
                 .drop_blanks = true}},
        {10051, f("identifikátor MPSV", K::Digits, 10, 10)},
        {10053, f("příjmení", K::Name, 50)},
        {10054, f("jméno", K::Name, 50)},
        {10055, f("titul", K::Name, 30)},
        {10063, f("rodné příjmení", K::Name, 50)},
        {10066, f("místo narození", K::Address, 50)},
        {10065, f("stát narození", K::Letters, 2, 2)},
        {10059, f("pohlaví", K::Letters, 1, 1)},
        {10067, f("státní občanství", K::Letters, 2, 2)},
        {10077, f("ulice adresy", K::Address, 50)},
        {10078, f("číslo domu adresy", K::NoBlanks, 12)},
        {10082, {.label = QStringLiteral("PSČ adresy"), .kind = K::NoBlanks, .max_length = 11, .drop_blanks = true}},
        {10080, f("obec adresy", K::Town, 50)},
        {10083, f("stát adresy", K::Letters, 2, 2)},
        {10228, f("identifikátor pracovněprávního vztahu", K::Digits, 22)},
        {10239, f("druh činnosti", K::LettersDigits, 2)},
        {10502, number("bližší určení vztahu", 1, 9)},
        {10243, f("zaměstnání malého rozsahu", K::Flag, 1)},
        {10407, f("dohoda o pracovní činnosti", K::Flag, 1)},
        {10249, number("vztah ke zdravotnímu pojištění", 1, 99999)},
        {10255, number("režim práce", 1, 9)},
        {10527, f("místo výkonu práce", K::Text, 200)},
        {10528, f("obec výkonu práce", K::Address, 50)},
        {10529, f("kód obce výkonu práce", K::Digits, 6, 6)},
        {10234, f("klasifikace zaměstnání", K::Digits, 5, 3)},
        {10248, f("vzdělání", K::Letters, 1, 1)},
        {10235, f("název pozice", K::Text, 100)},
        {10238, f("vedoucí pozice", K::Flag, 1)},
        {10113, f("druh důchodu", K::LettersDigits, 1, 1)},
        {10115, f("předčasný důchod", K::Flag, 1)},
        {10504, f("snížený důchodový věk", K::Flag, 1)},
        {10102, number("kód zdravotní pojišťovny", 100, 999, true)},
        {10091, f("nejvyšší vzdělání", K::Letters, 1, 1)},
    };
    const auto it = fields.find(id);
    return it == fields.end() ? nullptr : &it->second;
}

} // namespace morvel::payroll
