#pragma once
#include "ledger/core/parameter_statements/parameter_table.h"
#include "ledger/core/parameter_statements/statement_rounding.h"
#include "ledger/core/parameter_statements/statement_values.h"
#include "ledger/core/run_progress.h"

#include <QList>
#include <functional>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct StatementCompilation {
    StatementLayout layout = StatementLayout::Full;
    int year = 0;
    int month = 12;                     // the statements are made at the end of this month
    QList<int> main_activity_centres;   // contributory: cost centres of the main activity
    StatementRounding rounding = StatementRounding::None;
    QString previous_ledger_folder;     // business: the year before; no journal there leaves zeros
};

struct CompiledStatements {
    StatementValues values;
    // "311001       1 200,00       1 350,00": each account of the year with its opening state and
    // its state at the month's end, as the conditional items read them.
    QStringList account_states;
};

// What the compilation is doing, for the line above its progress bar.
using CompilationStatus = std::function<void(const QString& text)>;

// Reads the journal of the year (and for a business the previous year's), distributes every
// account's sums into the rows whose parameters admit it, then finishes and rounds the statements.
// Nothing when stopped by "Přerušit".
std::optional<CompiledStatements> compile_parameter_statements(store::Database& journal,
                                                            const std::vector<ParameterLine>& lines,
                                                            const StatementCompilation& request,
                                                            const CompilationStatus& status = {},
                                                            const RunProgress& progress = {});

} // namespace morvel::ledger
