#include "ledger/core/tables/journal_parts.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace morvel::ledger {

namespace {

constexpr unsigned kMostParts = 4;

} // namespace

JournalParts::JournalParts(store::Database& db, qint64 rows_for_a_part) {
    const unsigned cores = std::min(std::thread::hardware_concurrency(), kMostParts);
    if (db.isMemory() || db.inTransaction() || cores < 2 || !db.tableExists(journal_table_name)) return;
    // Kept open, not stepped to its end: its read transaction is the lock.
    lock_.emplace(db.query(QStringLiteral("SELECT (SELECT min(Pocitadlo) FROM Uctovano), "
                                          "(SELECT max(Pocitadlo) FROM Uctovano)")));
    if (!lock_->next()) return;
    const qint64 first = lock_->int64(0), rows = lock_->int64(1) - first + 1;
    const qint64 count = std::min<qint64>(cores, rows / std::max<qint64>(1, rows_for_a_part));
    if (count < 2) return;
    folder_ = db.folder();
    for (qint64 p = 0; p < count; ++p) parts_.push_back({first + rows * p / count, first + rows * (p + 1) / count - 1});
}

QString JournalParts::condition() {
    return QStringLiteral(" AND Pocitadlo BETWEEN ? AND ?");
}

QVariantList JournalParts::values(const JournalPart& part) {
    return {part.first, part.last};
}

bool JournalParts::read(const ReadPart& read, const std::function<void()>& waiting) const {
    std::vector<std::future<bool>> running;
    for (size_t i = 0; i < parts_.size(); ++i)
        running.push_back(std::async(std::launch::async, [this, &read, i] {
            store::Database part_db = store::Database::readOnly(folder_);
            return read(part_db, parts_[i], i);
        }));
    bool whole = true;
    for (std::future<bool>& part : running) {
        if (waiting) {
            waiting();
            while (part.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) waiting();
        }
        try {
            whole = part.get() && whole;
        } catch (const store::StoreError&) {
            whole = false;
        }
    }
    return whole;
}

} // namespace morvel::ledger
