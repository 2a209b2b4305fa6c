#include "payroll/core/submissions/employee/submission_cssz_values.h"

#include "payroll/core/submissions/employee/submission_values.h"

namespace morvel::payroll {

namespace {

struct CardField {
    const char* column;
    const char* label;
    CsszKind kind;
    int max_length;
    bool required = false;
};

} // namespace

SubmissionEmployee cssz_submission_card(const SubmissionEmployee& typed, CsszValues& v) {
    using K = CsszKind;
    SubmissionEmployee e = typed;
    const QString who = cssz_employee(typed.text(QStringLiteral("Jmeno")), typed.text(QStringLiteral("Prijmeni")), typed.number);
    const auto set = [&e](const char* column, const QString& value) {
        const QString key = QString::fromLatin1(column).toLower();
        if (e.card.contains(key)) e.card.insert(key, value);
    };
    static const CardField fields[] = {
        {"Prijmeni", "příjmení", K::Name, 100, true},
        {"Jmeno", "jméno", K::Name, 100, true},
        {"Titul", "titul", K::Name, 30},
        {"Prijmeni_puvodni", "rodné příjmení", K::Name, 50},
        {"CSSZ113", "jiné příjmení", K::Name, 50},
        {"Misto_narozeni", "místo narození", K::Address, 50},
        {"Ulice", "ulice trvalého pobytu", K::Address, 0},
        {"Bydliste", "obec trvalého pobytu", K::Address, 50},
        {"Posta", "pošta trvalého pobytu", K::Address, 50},
        {"CSSZ101", "stát trvalého pobytu", K::Letters, 2},
        {"CSSZ105", "státní občanství", K::Letters, 2},
        {"CSSZ121", "ulice kontaktní adresy", K::Address, 50},
        {"CSSZ122", "obec kontaktní adresy", K::Address, 50},
        {"CSSZ123", "číslo domu kontaktní adresy", K::NoBlanks, 12},
        {"CSSZ132", "ulice zahraničního zaměstnavatele", K::Address, 50},
        {"CSSZ133", "obec zahraničního zaměstnavatele", K::Address, 50},
        {"CSSZ134", "číslo domu zahraničního zaměstnavatele", K::NoBlanks, 12},
        {"CSSZ136", "stát zahraničního zaměstnavatele", K::Letters, 2},
    };
    for (const CardField& f : fields) {
        const int exact = f.kind == K::Letters ? f.max_length : 0;
        set(f.column, v.take(typed.text(QLatin1String(f.column)),
                             {.label = QString::fromUtf8(f.label), .kind = f.kind, .max_length = f.max_length,
                              .required = f.required, .min_length = exact},
                             who));
    }
    // A Czech address has a five-digit PSČ; a foreign one any code without blanks.
    const QString country = e.text(QStringLiteral("CSSZ101"));
    const bool czech = country.isEmpty() || country == QLatin1String("CZ");
    set("PSC", v.take(typed.text(QStringLiteral("PSC")),
                      {.label = QStringLiteral("PSČ trvalého pobytu"), .kind = czech ? K::Postcode : K::NoBlanks,
                       .max_length = 11, .drop_blanks = true},
                      who));
    set("CSSZ124", v.take(typed.text(QStringLiteral("CSSZ124")),
                          {.label = QStringLiteral("PSČ kontaktní adresy"), .kind = K::NoBlanks, .max_length = 11,
                           .drop_blanks = true},
                          who));
    set("CSSZ135", v.take(typed.text(QStringLiteral("CSSZ135")),
                          {.label = QStringLiteral("PSČ zahraničního zaměstnavatele"), .kind = K::NoBlanks,
                           .max_length = 11, .drop_blanks = true},
                          who));
    set("rc", v.take(birth_number_without_separators(typed.text(QStringLiteral("rc"))),
                     {.label = QStringLiteral("rodné číslo"), .kind = K::Digits, .max_length = 10, .min_length = 9,
                      .drop_blanks = true},
                     who));
    return e;
}

SubmissionContext cssz_submission_context(const SubmissionContext& typed, CsszValues& v, bool variable_symbol_required) {
    using K = CsszKind;
    SubmissionContext c = typed;
    const QString employer = QStringLiteral("zaměstnavatele");
    c.cssz.district_code = v.take(typed.cssz.district_code,
                                  {.label = QStringLiteral("kód OSSZ"), .kind = K::Number, .required = true, .least = 100,
                                   .most = 999, .drop_leading_zeros = true, .key = QStringLiteral("scKod")},
                                  {});
    c.cssz.variable_symbol = v.take(typed.cssz.variable_symbol,
                                    {.label = QStringLiteral("variabilní symbol"), .kind = K::VariableSymbol,
                                     .required = variable_symbol_required, .key = QStringLiteral("scVS")},
                                    employer);
    c.firm.adr1 = v.take(typed.firm.adr1, {.label = QStringLiteral("název"), .max_length = 144, .required = true},
                         employer);
    c.firm.ico = v.take(typed.firm.ico, {.label = QStringLiteral("IČ"), .kind = K::NoBlanks, .max_length = 35,
                                         .drop_blanks = true},
                        employer);
    c.cssz.notification_email = v.take(typed.cssz.notification_email,
                                       {.label = QStringLiteral("e-mail pro oznámení"), .kind = K::Email,
                                        .max_length = 250},
                                       employer);
    return c;
}

} // namespace morvel::payroll
