#pragma once
#include "platform/report/data_sources.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

inline const QString pig_stable_template = QStringLiteral("zv_stajovy_registr_prasat.fr3");

// The distinct tattoo marks of the stables, in table order.
QStringList pig_tattoo_marks(store::Database& db);

// The stables of a mark: their numbers, the lines shown ("04 Vepřín (stáj ÚE 61234567)") and the
// holdings, one per stable.
struct PigMarkStables {
    QList<int> stables;
    QStringList lines, holdings;
};
PigMarkStables pig_mark_stables(store::Database& db, const QString& mark);

// One line of the register: opening stock, or a day's entries or removals per source and code.
struct PigStableLine {
    QString kind;  // H0, H+, H-, P0, P+, P-
    int stable = 0;
    QDate date;
    QString code, partner;
    int count = 0;
    int stock = 0;  // running over all lines of the holding, in register order
};
// The lines of the stables from `from` to `to`, in the register's order with their running stock.
QList<PigStableLine> pig_stable_lines(store::Database& db, const QList<int>& stables, const QDate& from, const QDate& to);

// The data set "frxDBDataset1" and the variables staje, nazev_hospodarstvi, adresa_hospodarstvi.
report::DataSources pig_stable_register_sources(const QList<PigStableLine>& lines, const QStringList& holdings,
                                                const QString& adr1, const QString& adr2, const QString& adr3);

} // namespace morvel::livestock
