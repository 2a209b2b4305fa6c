#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The departmental statement of costs and revenues (TForm54): the cost and revenue balances of
// the main activity's cost centres, coded by the rules of `MUZO.TXT` and appended once to the
// MÚZO statement file that the ledger wrote on the diskette.

// One rule of MUZO.TXT: a key with '*' wildcards and its codes.
struct DepartmentalRule {
    QString key;  // positions 1-14: "SSS/AAA-CC VVV"
    QString oddil, paragraf, polozka;
};

// The rules of the file's text; every non-blank line that breaks the layout is listed in
// `faults` as "řádek <n>:   <line>".
QList<DepartmentalRule> departmental_rules(const QStringList& lines, QStringList* faults);

// The first rule whose key matches "SSS/AAA-CC VVV".
std::optional<DepartmentalRule> departmental_rule_for(const QList<DepartmentalRule>& rules, const QString& key);

enum class DepartmentalRounding { None, Crowns, Thousands, ThousandsOneDecimal, ThousandsTwoDecimals };
double round_departmental(double amount, DepartmentalRounding rounding);

struct DepartmentalRequest {
    QString ico;
    int year = 0;
    int month = 12;
    QList<int> centres;  // of the main activity, one to three
    DepartmentalRounding rounding = DepartmentalRounding::None;
};

struct DepartmentalRecords {
    QStringList records;  // 75 characters each
    QStringList missing;  // "Nebyl nalezen kód: <key>"
};

// The records of the journal's accounts 501-699 of the year up to the month on the centres.
DepartmentalRecords departmental_records(store::Database& ledger, const QList<DepartmentalRule>& rules,
                                         const DepartmentalRequest& request);

// The record of one balance (after rounding); account 599 and 699 are reported as 549.
QString departmental_record(const DepartmentalRequest& request, int su, const DepartmentalRule& rule, double amount);

// Appends the records to "<IČO>.10" in `diskette_folder` (written whole under a temporary name).
// Gives the message for the user: the refusals of a missing file or of one that holds the
// departmental records already, else "Soubor je nahraný na disketě.". `appended` tells which.
QString append_departmental_records(const QString& diskette_folder, const QString& ico, const QStringList& records,
                                    bool* appended = nullptr);

} // namespace morvel::service
