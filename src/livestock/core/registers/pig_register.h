#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

inline const QString pig_archive_folder = QStringLiteral("UE_PRAS");

// What the clerk typed, as texts of the edits; `folder_exists` tells whether the folder typed
// (resolved by the caller) is there.
struct PigReportInput {
    QString month_from, month_to, category_from, category_to, sows;
    std::array<QString, 5> movements;
    QString folder;
    bool folder_exists = false;
};

struct PigReportChoice {
    int month_from = 0, month_to = 0, category_from = 0, category_to = 0, sows = 0;
    QList<int> movements;  // the non-blank ones, reported even without a source or destination
    QString fault, field;
    bool ok() const { return fault.isEmpty(); }
};
PigReportChoice check_pig_report(const PigReportInput& input);

// The register list: lines keyed by holding (8), month (2), kind (1), event code (2) and source
// or destination (8), in ascending order of the key, equal keys summed.
enum PigLineKind { OpeningStock = 1, PigEvent = 2, SowsAtMonthEnd = 3 };
using PigRegisterList = QMap<QString, int>;
PigRegisterList pig_register_list(store::Database& db, const LivestockCodeLists& lists, const PigReportChoice& choice);

// The holding's 8 digits of a stable's register number, and a source's 8 digits ("00000000" for none).
QString pig_holding_digits(double stable_register_number);
QString pig_partner_digits(double partner);

// One register file: its holding, the pig-register code that names it and its 44-character lines.
struct PigRegisterFile {
    QString holding;
    QString code;      // empty when no stable of the holding has a 4-character code
    QStringList lines; // without line ends
    QString fault;     // a count or stock the lines cannot hold
};
// The files of the list, one per holding in the list's order; `month_to` names them.
QList<PigRegisterFile> pig_register_files(store::Database& db, const PigRegisterList& list, int year);

// "LH010326.txt": the code, the "to" month and the year.
QString pig_register_file_name(const QString& code, int month_to, int year);

// The run's result: files written, the messages of holdings left unwritten and failed archive copies.
struct PigWriteResult {
    QStringList written;
    QStringList refused;
    QStringList failed_copies;
};
// Writes each file with a code whole into `folder`, then copies it into UE_PRAS/DDMMYY of the
// livestock folder. A holding without a code gets its message and no file. Throws FileError when
// a file cannot be written; the files already written stay.
PigWriteResult write_pig_register_files(const QString& livestock_folder, const QString& folder,
                                        const QList<PigRegisterFile>& files, int month_to, int year, const QDate& today);

} // namespace morvel::livestock
