#pragma once
#include "ledger/core/run_progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The deletion of a block of journal rows (TForm7, TForm8): the rows outside the block are
// copied into the work table `Uc_prac`, renumbered from 1; the user compares both and the work
// table then takes the journal's place, the old journal kept in the backup folder.
inline const QString block_work_table = QStringLiteral("Uc_prac");

// The fields "od bloku" and "po blok": both not 0 and the upper not below the lower.
bool block_deletion_ready(int lower, int upper);

// What the journal held when the work table was built: the replacement refuses a journal that
// another program changed meanwhile, whose changes the work table would lose. The digest is of
// every value of every row, so a change that keeps the count and the totals is seen too.
struct JournalState {
    qint64 rows = 0;
    qint64 last = 0;  // highest `Pocitadlo`
    double debit = 0, credit = 0;
    QByteArray digest;
    bool operator==(const JournalState&) const = default;
};
JournalState journal_state(store::Database& ledger);

// Builds `Uc_prac` anew with every journal row whose `Pocitadlo` lies outside lower-upper, in
// counter order. `progress` hears every 25th row read. The journal is not touched.
JournalState build_journal_without_block(store::Database& ledger, int lower, int upper,
                                         const ledger::RunProgress& progress = {});

// The overview's label over the work table.
QString block_overview_label(int lower, int upper);

// "Smazat": the journal is copied into `backup_folder` as "<firm> Uctovano <date time>.db" and the
// work table is renamed over it in one step, so the firm has its old journal or the new one at
// every moment. Throws ActionError when the journal changed since `built` or the work table is
// gone, StoreError when a file cannot be written; the journal is left as it was then. Gives the
// path of the kept journal.
QString replace_journal_by_work_table(store::Database& ledger, const QString& backup_folder, const QString& firm,
                                      const JournalState& built, const QDateTime& now = QDateTime::currentDateTime());

// "Storno": the work table is dropped; the journal stays.
void drop_block_work_table(store::Database& ledger);

} // namespace morvel::service
