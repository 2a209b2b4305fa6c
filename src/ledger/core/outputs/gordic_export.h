#pragma once
#include "platform/report/data_sources.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

inline const QString gordic_turnovers_template = QStringLiteral("uc_gordic_obraty.fr3");

// What the export takes from its window.
struct GordicEntries {
    QString processing_ico;  // of the organisation that processes the data
    QString accounting_ico;  // of the organisation that keeps the books
    QChar input_identifier = QLatin1Char('0');  // how the receiving program treats existing data
    int month_from = 1;
    int month_to = 12;
    bool opening_balances = true;  // with month 0 and all earlier years
};

// The debits and credits written for one account.
struct GordicTurnover {
    int su = 0;
    int au = 0;
    double debit = 0;
    double credit = 0;
};

// The fixed-width 56Gg text of the journal rows: a file header, a document header for each
// document of a month, an entry line per row; every line ended by CR LF.
struct GordicExport {
    QByteArray bytes;
    int lines = 0;
    std::vector<GordicTurnover> turnovers;  // in order of account and analytic
};
GordicExport gordic_export(store::Database& ledger, int year, const GordicEntries& entries, const QDate& today);

// An amount of an entry line: the absolute value in hundredths (halves away from zero), 18 digits.
QString gordic_amount(double x);
// "56Gg_20250305_142907.txt"
QString gordic_file_name(const QDateTime& now);
// The subject of the e-mail that carries the file: "WinUCR21 03/2025 5.3.2025 14:29:07 00012345".
QString gordic_subject(int month_from, int year, const QDateTime& now, const QString& firm_ico);

// Creates the folder with its missing parents and puts the file in it whole (a temporary file
// renamed when complete); gives its path. Throws FileError; nothing is left then.
QString save_gordic_export(const QString& folder, const QString& file_name, const GordicExport& exported);

// The dataset "obraty" (SU, AU, MD, DAL) of the check turnovers' template.
report::DataSources gordic_turnover_sources(const std::vector<GordicTurnover>& turnovers, const QString& firm, int year);

} // namespace morvel::ledger
