/*
 * Holds the fixed table of the thirteen fields with their journal columns and Czech captions, and
 * the two lookups into it. universal_code reads a box and checks the number through
 * universal_field, so both accept the same range of codes. The rows of kFields must stay in code
 * order, because a field is found by position and its code member is not compared.
 */
#include "ledger/core/outputs/universal_output_fields.h"

namespace morvel::ledger {

namespace {

// clang-format off
constexpr UniversalField kFields[universal_field_count] = {
    {1, "Mesic_zuctovani", "měsíc zúčtování  -  ", "měsíc zúčtování  -  ", "Součet za měsíc zúčtování:", "měsíc  zúčtování", "měsíc "},
    {2, "Doklad", "doklad  -  ", "doklad  -  ", "Součet za doklad:", "doklad", "doklad "},
    {3, "Datum_zuctovani", "datum zúčtování  -  ", "datum zúčtování  -  ", "Součet za datum zúčtování:", "datum  zúčtování", "datum zúčtování "},
    {4, "Kcs", "Kč  -  ", "Kč  -  ", "Součet za koruny:", "koruny", "Kč "},
    {5, "Su", "SU  -  ", "SU  -  ", "Součet za SU:", "SU", "účet "},
    {6, "Au", "AU  -  ", "AU  -  ", "Součet za AU:", "AU", "účet "},
    {7, "St", "středisko  -  ", "středisko  -  ", "Součet za středisko:", "středisko", "středisko "},
    {8, "Vykon", "výkon  -  ", "výkon  -  ", "Součet za výkon:", "výkon", "výkon "},
    {9, "Kalk_jed", "kalk.jed.  -  ", "kalk.jednotka  -  ", "Součet za kalkulační jednotku:", "kalk.jednotka", "kalk.jed. "},
    {10, "NJ1", "NJ1  -  ", "NJ1  -  ", "Součet za NJ1:", "NJ1", "NJ1 "},
    {11, "NJ2", "NJ2  -  ", "NJ2  -  ", "Součet za NJ2:", "NJ2", "NJ2 "},
    {12, "Cfa", "Cfa  -  ", "Cfa  -  ", "Součet za číslo faktury:", "Cfa", "Cfa "},
    {13, "Dod_odb", "Dod./odb.  -  ", "dod./odb.  -  ", "Součet za dodavatele / odběratele:", "dod/odb.", "dod.-odb. "},
};
// clang-format on

} // namespace

const UniversalField* universal_field(int code) {
    // Points into the constant table, so the result stays valid for the whole run; code 5 is row
    // 4.
    return code >= 1 && code <= universal_field_count ? &kFields[code - 1] : nullptr;
}

int universal_code(const QString& box) {
    bool ok = false;
    const int code = box.trimmed().toInt(&ok);
    // "05" and " 5 " give 5; "14", "x" and a blank box give 0.
    return ok && universal_field(code) ? code : 0;
}

} // namespace morvel::ledger
