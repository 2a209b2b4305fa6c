#pragma once
#include <QString>
#include <QStringList>

#include "shared/core/xml/xml_writer.h"

namespace morvel::payroll {

// What a value of a file for the social security administration may hold. The administration
// refuses the whole file over one character outside its sets.
enum class CsszKind {
    Text,           // anything XML can carry
    Letters,        // letters only: a country code, a class letter (written in capitals)
    LettersDigits,  // letters and digits, no blank (a data box)
    NoBlanks,       // letters, digits and - , . ' + / \ with no blank anywhere (an IČ, a house number)
    Name,           // words of letters and - , . ' (first names, surnames, titles)
    Address,        // words of letters, digits and - , . ' + / \ (streets, towns, places)
    Town,           // as Address but without / and \ (the registration's town)
    Phone,          // as Address; brackets around the prefix are dropped
    Flag,           // A or N
    Number,         // a whole number without leading zeros, within least..most
    Digits,         // digits only, leading zeros kept
    Decimal,        // digits with an optional sign and one decimal comma or point
    VariableSymbol, // ten digits, the first 1-9
    Postcode,       // a Czech PSČ: five digits, blanks removed
    Email,          // empty, or some@domain.tld; "@" alone is empty
};

// One field as the window labels it, with its length in characters (0 = no limit) and, for a
// number, its range. `required` refuses an empty value; an optional empty one is left out.
struct CsszField {
    QString label;
    CsszKind kind = CsszKind::Text;
    int max_length = 0;
    bool required = false;
    int min_length = 0;
    qint64 least = 0;
    qint64 most = 0;
    bool drop_leading_zeros = false;  // a count or a code number, never a symbol
    bool drop_blanks = false;         // an IČ, an account, a birth number
    QString key{};                    // the window's edit to correct, if one
};

// The values of one document, each normalised where its meaning is certain (composed accents,
// blanks at the ends and inside runs, the blanks of a PSČ or an account, typographic apostrophes
// and dashes, capitals of codes), every other fault noted with the field, whose value it is and
// the offending characters. Nothing is written unless `settle` finds no fault.
class CsszValues {
public:
    // An empty form gives bare messages, each on a line of its own, for a list of faults.
    explicit CsszValues(QString form) : form_(std::move(form)) {}

    // `whose`: "zaměstnavatele", "vyplňující osoby", "pracovníka Novák Jan (č. 3)".
    QString take(const QString& typed, const CsszField& field, const QString& whose);

    // A value the form requires that is empty where it comes from.
    void missing(const QString& label, const QString& whose);
    // A fault of a rule of the form's own (text as it follows "nelze vytvořit: ").
    void note(const QString& text, const QString& key = {});

    // StatementError listing every fault (the first one's edit as its field); nothing when clean.
    void settle() const;
    const QStringList& faults() const { return faults_; }

private:
    void fault(const CsszField& field, const QString& text);

    QString form_;
    QStringList faults_;
    QString first_key_;
};

// The value normalised as CsszValues does before it checks it, for a caller that only wants the
// clean form (e.g. to compare).
QString cssz_normalised(const QString& typed, CsszKind kind, bool drop_blanks = false);

// A typed e-mail without the field's empty state: "@" (the settings' default) and blanks give none.
QString cssz_email(const QString& typed);

// The SENDER element's attributes: the notification e-mail only when there is an address (a
// delivery address that is no address would be refused), then the form's own.
xml::XmlAttributes cssz_sender(const QString& email, const xml::XmlAttributes& rest);

// True for a letter of the administration's set (the letters of the Central-European code page).
bool is_cssz_letter(QChar c);

// "Muñoz José (č. 12)" as a message names an employee.
QString cssz_employee(const QString& first_name, const QString& surname, int number);

} // namespace morvel::payroll
