/*
 * Writes the blocks of employer and filling-person data that the monthly statements share, and
 * puts a finished statement on disk. Each StatementLines method appends to whatever element the
 * caller has open and closes everything it opened itself, so the caller's order of calls decides
 * the order in the document. Whether an empty optional value vanishes or appears as an empty
 * element is settled once, in the constructor.
 */
#include "payroll/core/submissions/statement_lines.h"

#include "shared/core/dates.h"
#include "shared/core/file_names.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>

namespace morvel::payroll {

// Only a truly empty string is left out; a value of spaces is still written.
void StatementLines::optional_text(const QString& name, const QString& value) {
    if (omit_empty_ && value.isEmpty()) return;
    w_.element(name, value);
}

void StatementLines::district() {
    w_.open(QStringLiteral("okres"));
    w_.element(QStringLiteral("kodOSSZ"), s_.district_code);
    optional_text(QStringLiteral("nazevOSSZ"), s_.district_name);
    w_.close();
}

void StatementLines::period(int month, int year) {
    w_.open(QStringLiteral("obdobi"));
    w_.element(QStringLiteral("mesic"), month);
    w_.element(QStringLiteral("rok"), year);
    w_.close();
}

void StatementLines::employer(std::optional<int> rate_code) {
    w_.open(QStringLiteral("zamestnavatel"));
    w_.element(QStringLiteral("vs"), s_.variable_symbol);
    optional_text(QStringLiteral("IC"), s_.company_id);
    w_.element(QStringLiteral("nazev"), s_.name);
    w_.open(QStringLiteral("adresa"));
    optional_text(QStringLiteral("ulice"), s_.street);
    optional_text(QStringLiteral("cisloDomu"), s_.house_number);
    w_.element(QStringLiteral("obec"), s_.town);
    w_.element(QStringLiteral("PSC"), s_.postcode);
    w_.element(QStringLiteral("stat"), s_.country);
    w_.close();
    // adresa is closed by now, so sazba becomes a child of zamestnavatel itself; moving this above
    // the close would put it into the address.
    if (rate_code) w_.element(QStringLiteral("sazba"), *rate_code);
    w_.close();
}

void StatementLines::bank_account() {
    // The surrounding element is written even when the account is omitted, and then has no
    // content.
    w_.open(QStringLiteral("platebniUdaje"));
    optional_text(QStringLiteral("bankaCisloUctu"), s_.bank_account);
    w_.close();
}

void StatementLines::filling_person(bool with_email, std::optional<QDate> filled_inside) {
    w_.open(QStringLiteral("pracovnik"));
    optional_text(QStringLiteral("jmeno"), s_.first_name);
    optional_text(QStringLiteral("prijmeni"), s_.surname);
    optional_text(QStringLiteral("telefon"), s_.phone);
    if (with_email) optional_text(QStringLiteral("email"), s_.email);
    if (filled_inside) w_.element(QStringLiteral("datumVyplneni"), statement_day(*filled_inside));
    w_.close();
}

QString missing_pay_list_text(int month, int year) {
    return QStringLiteral("Výplatní listina za měsíc %1 nebyla nalezena.").arg(month_name(month, year));
}

QString save_statement(const QString& outputs_folder, const QString& file_name, const QByteArray& bytes,
                       const xml::XmlStructure& structure) {
    // The name is settled before saving and may differ from file_name, so callers must use the
    // returned path.
    const QString path = unique_file_name(QDir(outputs_folder).filePath(file_name));
    xml::save_structured_xml_file(path, bytes, structure);
    return path;
}

// An invalid date gives an empty string, so callers check the date beforehand.
QString statement_day(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QString short_day(const QDate& day) { return day.toString(QStringLiteral("d.M.yyyy")); }

} // namespace morvel::payroll
