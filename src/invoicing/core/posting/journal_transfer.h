#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/posting/journal_row.h"
#include "platform/date_value.h"

#include <QMap>
#include <QString>

namespace morvel::store {
class Record;
}

namespace morvel::invoicing {

// Rows waiting in the provisional journal of the invoicing folder; 0 when it does not exist.
bool provisional_journal_exists(const QString& invoicing_folder);
int provisional_journal_rows(const QString& invoicing_folder);

// The ledger row a provisional row becomes: amounts, units and dates only where they are not 0,
// the partner only on the twenty open-item accounts of `control`, the VAT and control-statement
// data only on a row that carries a VAT code. Batch and moment of writing come with the posting.
ledger::JournalRow transferred_row(const store::Record& provisional, const ledger::LedgerControlRecord& control);

struct TransferRequest {
    QString invoicingFolder;     // holds the provisional journal
    QString ledgerFolder;        // this computer's ledger folder
    QString targetLedgerFolder;  // the main computer's ledger folder (the same when local)
    int year = 0;
    DateValue now;
};

struct TransferOutcome {
    enum class Status { Transferred, MissingFiles, Refused, Failed };
    Status status = Status::Failed;
    QString message;         // for the user; empty when transferred
    int rows = 0;            // rows appended to the journal
    QMap<int, int> batches;  // month -> its batch
    bool transferred() const { return status == Status::Transferred; }
};

// Moves every provisional row into the journal of the target folder through the posting call:
// each month's rows under the month's highest batch of rows with an account + 1, all of them or
// none, and the provisional journal emptied in the same transaction over both files (its empty
// file is removed afterwards). A closed month refuses the whole transfer. When the ledger lies
// on another computer, its files are checked and its control record copied over the local one
// first.
TransferOutcome transfer_provisional_journal(const TransferRequest& request);

} // namespace morvel::invoicing
