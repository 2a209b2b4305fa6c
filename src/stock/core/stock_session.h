#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"
#include "stock/core/control/stock_control_record.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace morvel::stock {

// The VAT rates of the ledger's settings; stock offers only the first two on cards and movements.
struct StockVatRates {
    double first = 21;
    double second = 15;
    double third = 10;
    // Blank, 0 or one of the first two rates, each within 0.001.
    bool allows(double percent) const;
};

// The firm the stock program works on: folders, both control records, the VAT rates and the
// stock folder's connection. The main window owns it; every stock window reads it.
struct StockSession {
    QString firm;             // firm folder name under the data root; empty when none is chosen
    QString firmFolder;
    QString ledgerFolder;     // firmFolder/Ucet
    QString stockFolder;      // firmFolder/Zudodo
    QString invoicingFolder;  // firmFolder/Vuradur
    QString mainComputerFolder;  // the ledger folder the stock posting writes into
    int year = 2000;
    QString firmLabel;        // "ADR1  |  2026  |  FIRMA26"
    StockControlRecord control;
    ledger::LedgerControlRecord ledgerControl;
    StockVatRates vat;
    std::unique_ptr<store::Database> db;  // the stock folder
    QStringList activityLines;            // built on demand from the ledger's Vykony

    bool isOpen() const { return db != nullptr; }
    store::Database& database() const { return *db; }
    QString controlPath() const { return stock_control_path(stockFolder); }
    // Caption of a task window: "<title> - <firm label>".
    QString caption(const QString& title) const { return window_caption(title, firmLabel); }
};

} // namespace morvel::stock
