#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One employee card of the identifier import, with the identifiers it has or is given.
struct IdentifierRow {
    int number = 0;
    QString full_name;      // surname, a blank, first name
    QString birth_number;   // rc as stored
    QString activity;       // Cssz_druh_cinnosti
    QString activity_text;  // its description in druh_cinnosti
    QString employment_id;  // attribute 10228
    QString oic;            // attribute 10051
};

// Every card by surname, first name and type of activity, with its stored identifiers.
QList<IdentifierRow> identifier_rows(store::Database& payroll);

// The administration's list of the employer's employees (";" fields, a header line; the birth
// number without its slash in field 1, type of activity 6, employment identifier 9, OIČ 10)
// put into the rows whose birth number and type of activity match, case ignored. A line with
// fewer than ten fields or an empty one of the four is skipped. Gives the rows changed.
int apply_identifier_csv(QList<IdentifierRow>& rows, const QString& text);
// The file's text as the platform loads it (a byte-order mark honoured, else UTF-8).
QString read_identifier_csv(const QString& path);

// The non-blank identifiers stored as attributes 10051 and 10228; blank ones change nothing.
void save_identifiers(store::Database& payroll, const QList<IdentifierRow>& rows);

} // namespace morvel::payroll
