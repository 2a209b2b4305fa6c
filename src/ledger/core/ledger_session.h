#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace morvel::ledger {

struct VatRates {
    double basic = 21;
    double reduced1 = 15;
    double reduced2 = 10;
};

// Counts and sums of one posting month (0 = opening state) as the monthly posting and the
// recapitulation show them.
struct MonthFigures {
    int rows = 0;
    double debit = 0;
    double credit = 0;
    QString lastEntry;  // time of the newest row, as text
    int highestBatch = 0;     // of the rows with an account
    int rowsWithAccount = 0;  // rows whose account is not 0 (the sums count only these)
};

// The firm the ledger works on. The main window owns it; every ledger task window reads it.
// (Opened by the firm opening of the main window; empty while no firm is chosen.)
struct LedgerSession {
    QString firm;          // firm folder name under the data root
    QString firmFolder;    // data_root/firm
    QString ledgerFolder;  // firmFolder/Ucet
    QString stockFolder;   // firmFolder/Zudodo
    QString invoicingFolder;  // firmFolder/Vuradur
    int year = 0;          // 2000 + last two characters of the firm folder name
    QString firmLabel;     // "ADR1  |  2026  |  FIRMA26"
    LedgerControlRecord control;
    VatRates vat;
    std::unique_ptr<store::Database> db;  // the ledger folder's connection; a firm change replaces it

    // In-memory validation lists read by the journal entry and the full check.
    QStringList chartLines;
    QStringList outputLines;
    QStringList textLines;
    QStringList calculationUnitLines;

    std::array<int, 13> nextBatch{};         // months 0-12: highest batch + 1
    std::array<MonthFigures, 13> months{};

    bool interrupted = false;  // set by the "Přerušit" buttons of long runs
    int journalRows = 0;       // rows of the journal when the month figures were read
    bool foreignCurrency = false;  // a foreign-currency ledger folder ("CM…")

    bool isOpen() const { return db != nullptr; }
    store::Database& database() const { return *db; }
    // The control record however its name is cased in the folder.
    QString controlRecordPath() const { return resolve_path(ledgerFolder + QLatin1Char('/') + ledger_control_file_name); }
};

} // namespace morvel::ledger
