#pragma once
#include "platform/store/query.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// Rows below which a part is not worth its connection and thread.
inline constexpr qint64 journal_rows_for_a_part = 100000;

// The journal rows whose `Pocitadlo` lies from `first` to `last`.
struct JournalPart {
    qint64 first = 0, last = 0;
};

// A large journal read in parts on several cores, each part on a thread of its own through a
// read-only connection of its own. While the object lives, an open statement on `db` holds the
// journal's read lock (the store keeps SQLite's rollback journal), so no other program commits
// between the parts. There are no parts where the journal is to be read at once: fewer than two
// parts of `rows_for_a_part` rows, one core, a journal in memory, or a write transaction of `db`'s
// own (rows the other connections cannot see yet).
class JournalParts {
public:
    JournalParts(store::Database& db, qint64 rows_for_a_part);

    const std::vector<JournalPart>& parts() const { return parts_; }
    // " AND Pocitadlo BETWEEN ? AND ?" for a statement's WHERE, and its values.
    static QString condition();
    static QVariantList values(const JournalPart& part);

    using ReadPart = std::function<bool(store::Database& part_db, const JournalPart& part, size_t index)>;
    // Runs `read` for every part at once; `waiting` is called on this thread at once and then about
    // every 50 ms until they have ended. False when a part gave up (its `read` said false) or could not read
    // (another program's pending write): what the parts gathered is then not the journal.
    bool read(const ReadPart& read, const std::function<void()>& waiting = {}) const;

private:
    std::optional<store::Query> lock_;
    QString folder_;
    std::vector<JournalPart> parts_;
};

} // namespace morvel::ledger
