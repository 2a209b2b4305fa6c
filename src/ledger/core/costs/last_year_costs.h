#pragma once
#include <QString>

#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

// "Vytvořit nový soubor" of "Náklady minulého roku".
struct LastYearCostsRequest {
    QString ledger_folder;     // this year's
    QString data_root;
    QString firm;              // this year's firm folder name
    // Asked before an existing table with rows is replaced; false keeps it.
    std::function<bool(const QString& question)> confirm;
};

struct LastYearCostsOutcome {
    QString message;  // a refusal; empty when the table was rebuilt
    int rows = 0;     // rows written
    bool kept = false;  // the user kept the existing table
    bool rebuilt() const { return message.isEmpty() && !kept; }
};

inline QString last_year_overwrite_question() { return QStringLiteral("Data minulého roku již existují. Přepsat?"); }

// Rebuilds `Min_rok` from the previous year's journal: the costs and revenues on next year's
// outputs, renumbered into this year's output range. The old table stays until the new one is
// whole, also when the previous year's journal is missing.
LastYearCostsOutcome rebuild_last_year_costs(store::Database& ledger_db, const LedgerControlRecord& control,
                                              const LastYearCostsRequest& request);

// Creates an empty `Min_rok` when the ledger folder has none.
void ensure_last_year_costs_table(store::Database& ledger_db);

} // namespace morvel::ledger
