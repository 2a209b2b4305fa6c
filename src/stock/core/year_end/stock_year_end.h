#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

inline QString stock_year_end_question() {
    return QStringLiteral("Opravdu chcete převést soubory aktuální agendy do nového roku?");
}

struct StockYearEndRequest {
    QString stockFolder;       // this year's
    QString nextFirmFolder;    // the next year's firm folder ("Složka příštího roku")
    bool onlyNonZero = false;  // "Jen nenulové"
};

struct StockYearEndOutcome {
    QString refusal;       // nothing done and why; empty when the run went through
    QStringList messages;  // the progress list, in order
    bool copied = true;    // every code table and the control record copied
};

// Carries the price list into the next year's stock folder (made when missing) with the cards'
// states as they stand, built whole under a temporary name and renamed into place; an existing
// price list there is left alone. Then copies the material groups, movement types, posting rules
// and the control record wherever the next year lacks them. Needs the next year's ledger
// (`Ucet/Setup.db`). Throws StoreError or FileError when the price list cannot be built.
StockYearEndOutcome transfer_stock_year(store::Database& db, const StockYearEndRequest& request);

} // namespace morvel::stock
