#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One row of epodani.db: a file written for an employee.
struct SubmissionLogRow {
    qint64 id = 0;          // Pocitadlo
    int employee = 0;       // CISLO_PRACOVNIKA
    int type = 0;           // TYP_PODANI
    QDateTime sent;         // ODESLANO
    QDate valid_on;         // PLATNOST_KE_DNI
    QString file;           // SOUBOR, without folder and ".xml"
    QString kind;           // DRUH_PODANI ("ONZ", "ELDP" ...)
};

// Adds the rows in one transaction: all or none. Gives the id of the last.
qint64 add_submission_log_rows(store::Database& payroll, const QList<SubmissionLogRow>& rows);
// The employee's rows, newest first.
QList<SubmissionLogRow> submission_log_of(store::Database& payroll, int employee);
// Deletes the row alone; the file it names stays where it is.
void delete_submission_log_row(store::Database& payroll, qint64 id);

} // namespace morvel::payroll
