#include "ledger/core/statements/previous_year_journal.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"

#include <QFileInfo>

namespace morvel::ledger {

std::unique_ptr<store::Database> open_previous_journal(const QString& ledger_folder) {
    if (ledger_folder.isEmpty()) return nullptr;
    const QString journal = find_entry(ledger_folder, QStringLiteral("Uctovano.db"));
    if (journal.isEmpty()) return nullptr;
    auto db = std::make_unique<store::Database>(store::Database::readOnly(QFileInfo(journal).absolutePath()));
    if (!db->tableExists(QStringLiteral("Uctovano"))) return nullptr;
    return db;
}

} // namespace morvel::ledger
