#pragma once
#include "platform/report/data_sources.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

inline const QString movements_template = QStringLiteral("uc_pohyby_na_uctu.fr3");
inline const QString turnovers_template = QStringLiteral("uc_obraty_na_uctu.fr3");

// An analytic account with postings in months 1-12 of the year, with its turnovers.
struct MovementAccount {
    int su = 0, au = 0;
    double md = 0, dal = 0;
    QString nazev;
};
QList<MovementAccount> movement_accounts(store::Database& db, int year);

enum class MovementOrder { Batch, Document, Date, Centre, Output };

struct MovementRequest {
    int year = 0, su = 0, au = 0;
    QString month_from, month_to;  // as typed
    MovementOrder order = MovementOrder::Date;
    bool with_opening = false;  // "Včetně počátečních stavů"
    QString firm_folder;
};

// "Pohyby": every journal column of the account's rows of the months (with the opening states
// when asked) as the dataset "Pohyby na uctu", and the values "filtr", "firma",
// "vcetne_poc_stavu". Throws ActionError when a month box is not a number.
report::DataSources movement_sources(store::Database& db, const MovementRequest& request);

// The month boxes' fault for "Obraty a zůstatky": the message, or empty.
QString turnover_months_fault(const QString& month_from, const QString& month_to);

// "Obraty a zůstatky": one row per month of the account with postings in the months, its debit
// and credit turnover and its balances before and at the end of the month, as the dataset
// "Obraty na uctu" (a balance with no row before it is blank).
report::DataSources turnover_sources(store::Database& db, const MovementRequest& request);

} // namespace morvel::ledger
