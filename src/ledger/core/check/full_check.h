#pragma once
#include "ledger/core/run_progress.h"

#include <QStringList>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

// The full check of the current year's journal ("Úplná kontrola"): accounts, cost centres and
// outputs against the code lists, double entry per document, the posting date of open items
// against their month, and calculation units. It lists what it finds and changes nothing.

enum class AccountCheck { Summarised, ItemByItem, None };

struct FullCheckOptions {
    AccountCheck accounts = AccountCheck::Summarised;
    bool doubleEntry = true;    // "Podvojnost podle dokladů"
    bool openItemDates = true;  // "Měsíc zúčtování a datum v saldokontu"
    bool calcUnits = true;      // "Kalkulační jednotky"
};

// What the check reads: the control record's account classes and the main window's validation
// lists (chart, outputs, calculation units), never the code-list tables.
struct FullCheckRules {
    const LedgerControlRecord& control;
    const QStringList& chart;
    const QStringList& outputs;
    const QStringList& calcUnits;
    int year = 0;
};

// The four result lists in the order of the options above.
struct FullCheckLists {
    QStringList accounts, doubleEntry, openItemDates, calcUnits;
};

// Runs the checks the options ask for; nothing when the user stopped the run.
std::optional<FullCheckLists> run_full_check(store::Database& ledger, const FullCheckRules& rules,
                                             const FullCheckOptions& options, const RunProgress& progress = {});

// `celkove_zhodnoceni`: an empty list gets an empty line and "BEZ  CHYBY" when its check ran,
// else "NEKONTROLOVÁNO".
void add_final_lines(FullCheckLists& lists, const FullCheckOptions& options);

// The lines of the direct print: headings, each list's lines indented by five blanks.
QStringList direct_print_lines(const FullCheckLists& lists, const FullCheckOptions& options);

// The database check: journal rows with a blank debit or credit amount, and their repair to 0
// (one transaction). The repair returns the number of rows it changed.
int count_blank_amounts(store::Database& ledger);
int fill_blank_amounts(store::Database& ledger);

} // namespace morvel::ledger
