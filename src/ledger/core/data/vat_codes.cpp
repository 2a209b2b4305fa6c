/*
 * Translates a numeric VAT code into its Czech description by a lookup in a fixed table.
 */
#include "ledger/core/data/vat_codes.h"

#include <QHash>

namespace morvel::ledger {

// Does not fail on an unlisted code: the caller gets a fixed text for it, so the result is never
// empty and cannot be used as a test by emptiness. The numbering has gaps, for example between 11
// and 25.
QString vat_code_description(int code) {
    // Built once, on the first call, and only read afterwards. Each code must appear once, since a
    // later entry would silently replace an earlier one. The plain literals are converted to
    // QString as UTF-8, so the source has to stay in that encoding. Codes from 130 up are the
    // reduced deductions and equal the matching full deduction plus 100: 40 is the full one at the
    // basic rate, 140 the reduced one. Code 42 has no such partner, so 142 is unknown. The second
    // reduced rate does not follow its group in number: domestic supply has 1, 2 and 35.
    static const QHash<int, QString> descriptions{
        {1, "Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - základní sazba"},
        {2, "Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - první snížená sazba"},
        {3, "Pořízení zboží z jiného členského státu EU - základní sazba"},
        {4, "Pořízení zboží z jiného členského státu EU - první snížená sazba"},
        {5, "Přijetí služby s místem plnění podle § 9 odst. 1 od osoby registrované k dani v jiném členském státě "
            "EU - základní sazba"},
        {6, "Přijetí služby s místem plnění podle § 9 odst. 1 od osoby registrované k dani v jiném členském státě "
            "EU - první snížená sazba"},
        {7, "Dovoz zboží (§ 23)- základní sazba"},
        {8, "Dovoz zboží (§ 23)- první snížená sazba"},
        {9, "Pořízení nového dopravního prostředku (§ 19 odst. 4)"},
        {10, "Režim přenesení daňové povinnosti (§ 92a) odběratel zboží nebo příjemce služeb - základní sazba"},
        {11, "Režim přenesení daňové povinnosti (§ 92a) odběratel zboží nebo příjemce služeb - první snížená sazba"},
        {25, "Režim přenesené daňové povinnosti (§ 92a) - dodavatel zboží nebo poskytovatel služeb"},
        {30, "Odpočet daně z přijatých zdanitelných plnění od plátců - druhá snížená sazba"},
        {31, "Odpočet daně ze zdanitelných plnění vykázaných na řádcích 3 až 13 - druhá snížená sazba"},
        {35, "Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - druhá snížená sazba"},
        {36, "Pořízení zboží z jiného členského státu EU - druhá snížená sazba"},
        {37, "Přijetí služby s místem plnění podle § 9 odst. 1 od osoby registrované k dani v jiném členském státě "
             "EU - druhá snížená sazba"},
        {38, "Dovoz zboží (§ 23)- druhá snížená sazba"},
        {39, "Režim přenesení daňové povinnosti (§ 92a) odběratel zboží nebo příjemce služeb - druhá snížená sazba"},
        {40, "Odpočet daně z přijatých zdanitelných plnění od plátců - základní sazba"},
        {41, "Odpočet daně z přijatých zdanitelných plnění od plátců - první snížená sazba"},
        {42, "Odpočet daně při dovozu zboží, kdy je správcem daně celní úřad"},
        {43, "Odpočet daně ze zdanitelných plnění vykázaných na řádcích 3 až 13 - základní sazba"},
        {44, "Odpočet daně ze zdanitelných plnění vykázaných na řádcích 3 až 13 - první snížená sazba"},
        {130, "Krácený odpočet daně z přijatých zdanitelných plnění od plátců - druhá snížená sazba"},
        {131, "Krácený odpočet daně ze zdanitelných plnění vykázaných na řádcích 3 až 13 - druhá snížená sazba"},
        {140, "Krácený odpočet daně z přijatých zdanitelných plnění od plátců - základní sazba"},
        {141, "Krácený odpočet daně z přijatých zdanitelných plnění od plátců - první snížená sazba"},
        {143, "Krácený odpočet daně ze zdanitelných plnění vykázaných na řádcích 3 až 13 - základní sazba"},
        {144, "Krácený odpočet ze zdanitelných plnění vykázaných na řádcích 3 až 13 - první snížená sazba"},
    };
    // value() with a default leaves the table unchanged, where operator[] on a non-const hash
    // would insert an empty entry.
    return descriptions.value(code, QStringLiteral("Neznámý kód DPH"));
}

} // namespace morvel::ledger
