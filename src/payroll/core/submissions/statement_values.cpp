/*
 * Turns the typed settings of a statement into normalised ones by passing each field, together
 * with its rule, to the collector in `v`, and supplies two helpers for the statement's figures.
 * The rule of a field travels as a CsszField, and what take returns is what goes into the result.
 * The fields may be taken in any order but one: the country comes before the postcode, because its
 * normalised value picks the postcode's rule. The figure helpers work apart from the settings: one
 * builds the rule of an overwritable amount, the other tests the total made of such amounts.
 */
#include "payroll/core/submissions/statement_values.h"

namespace morvel::payroll {

StatementSettings cssz_statement_settings(const StatementSettings& t, CsszValues& v) {
    using K = CsszKind;
    // Whose value a field is, handed to take as its last argument; the two district fields pass an
    // empty one.
    const QString employer = QStringLiteral("zaměstnavatele");
    const QString filler = QStringLiteral("vyplňující osoby");
    StatementSettings s;
    // The bounds 100 and 999 admit three-digit codes only.
    s.district_code = v.take(t.district_code,
                             {.label = QStringLiteral("kód OSSZ"), .kind = K::Number, .required = true, .least = 100,
                              .most = 999, .drop_leading_zeros = true, .key = QStringLiteral("scOsszKod")},
                             {});
    s.district_name = v.take(t.district_name, {.label = QStringLiteral("název OSSZ"), .max_length = 200}, {});
    s.name = v.take(t.name, {.label = QStringLiteral("název"), .max_length = 144, .required = true,
                             .key = QStringLiteral("scNazev")},
                    employer);
    s.company_id = v.take(t.company_id, {.label = QStringLiteral("IČ"), .kind = K::NoBlanks, .max_length = 35,
                                         .drop_blanks = true, .key = QStringLiteral("scIc")},
                          employer);
    s.variable_symbol = v.take(t.variable_symbol, {.label = QStringLiteral("variabilní symbol"), .kind = K::VariableSymbol,
                                                   .required = true, .key = QStringLiteral("scVS")},
                               employer);
    s.street = v.take(t.street, {.label = QStringLiteral("ulice"), .kind = K::Address, .max_length = 50,
                                 .key = QStringLiteral("scUlice")},
                      employer);
    // The structure takes any text of 12 characters for a house number.
    s.house_number = v.take(t.house_number, {.label = QStringLiteral("číslo domu"), .max_length = 12,
                                             .key = QStringLiteral("scCP")},
                            employer);
    s.town = v.take(t.town, {.label = QStringLiteral("obec"), .kind = K::Address, .max_length = 50, .required = true,
                             .key = QStringLiteral("scObec")},
                    employer);
    s.country = v.take(t.country, {.label = QStringLiteral("stát"), .kind = K::Letters, .max_length = 2, .required = true,
                                   .min_length = 2, .key = QStringLiteral("scStat")},
                       employer);
    // Compares the normalised country, not the typed one. Every result other than "CZ", an empty
    // one included, gives the postcode the looser rule: no blanks and at most 11 characters.
    const bool czech = s.country == QLatin1String("CZ");
    s.postcode = v.take(t.postcode, {.label = QStringLiteral("PSČ"), .kind = czech ? K::Postcode : K::NoBlanks,
                                     .max_length = 11, .required = true, .drop_blanks = true,
                                     .key = QStringLiteral("scPsc")},
                        employer);
    s.bank_account = v.take(t.bank_account, {.label = QStringLiteral("bankovní spojení"), .kind = K::NoBlanks,
                                             .max_length = 34, .drop_blanks = true,
                                             .key = QStringLiteral("scBankovniSpojeni")},
                            employer);
    s.surname = v.take(t.surname, {.label = QStringLiteral("příjmení"), .kind = K::Name, .max_length = 100,
                                   .key = QStringLiteral("scPrijmeni")},
                       filler);
    s.first_name = v.take(t.first_name, {.label = QStringLiteral("jméno"), .kind = K::Name, .max_length = 100,
                                         .key = QStringLiteral("scJmeno")},
                          filler);
    s.phone = v.take(t.phone, {.label = QStringLiteral("telefon"), .kind = K::Phone, .max_length = 33,
                               .key = QStringLiteral("scTelefon")},
                     filler);
    s.email = v.take(t.email, {.label = QStringLiteral("e-mail"), .kind = K::Email, .max_length = 250,
                             .key = QStringLiteral("scEmail")},
                     filler);
    return s;
}

// The label starts in lower case so that it reads like the labels of the settings above; only its
// first character changes, and an empty label stays empty. The `edit` name becomes the field's
// key.
CsszField statement_amount(const QString& label, const QString& edit, int max_length) {
    return {.label = label.left(1).toLower() + label.mid(1), .kind = CsszKind::Digits, .max_length = max_length,
            .required = true, .drop_blanks = true, .key = edit};
}

// A total can outgrow the limit although each of its figures keeps to it: 999999999999 + 1 already
// has 13 digits. The excess is noted and the total itself is left as it is.
void check_statement_total(qint64 total, CsszValues& values) {
    if (total > 999'999'999'999LL)
        values.note(QStringLiteral("pojistné celkem %1 má víc než 12 číslic; opravte částky pojistného.").arg(total));
}

} // namespace morvel::payroll
