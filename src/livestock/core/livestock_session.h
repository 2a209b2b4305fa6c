#pragma once
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/control/livestock_control_record.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"

#include <QString>
#include <memory>

namespace morvel::livestock {

// The firm the livestock program works on: folders, the control record, the three code lists in
// memory and the livestock folder's connection. The main window owns it; every window reads it.
struct LivestockSession {
    QString firm;             // firm folder name under the data root; empty when none is chosen
    QString firmFolder;
    QString ledgerFolder;     // firmFolder/Ucet
    QString livestockFolder;  // firmFolder/Zodoziv
    QString mainComputerFolder;  // the ledger folder the monthly posting writes into
    int year = 2000;
    QString firmLabel;        // "ADR1  |  2026  |  FARMA26"
    LivestockControlRecord control;
    LivestockCodeLists lists;
    std::unique_ptr<store::Database> db;  // the livestock folder

    bool isOpen() const { return db != nullptr; }
    store::Database& database() const { return *db; }
    QString controlPath() const { return livestock_control_path(livestockFolder); }
    // Caption of a task window: "<title> - <firm label>".
    QString caption(const QString& title) const { return window_caption(title, firmLabel); }
    // Accounting lies on this computer when the main computer's folder is the local one.
    bool ledgerIsLocal() const;
};

} // namespace morvel::livestock
