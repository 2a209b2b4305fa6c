#pragma once
#include "assets/core/control/asset_control_record.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace morvel::assets {

// The firm the fixed-assets program works on: folders, the control record, the outputs list and
// the assets folder's connection. The main window owns it; every asset window reads it.
struct AssetSession {
    QString firm;          // firm folder name under the data root; empty when none is chosen
    QString firmFolder;
    QString ledgerFolder;  // firmFolder/Ucet
    QString assetsFolder;  // firmFolder/Inv_maj
    int year = 2000;
    QString firmLabel;     // "ADR1  |  2026  |  FIRMA26"
    AssetControlRecord control;
    QStringList outputLines;  // the ledger's outputs with their cost centres, for the asset card
    std::unique_ptr<store::Database> db;  // the assets folder

    bool isOpen() const { return db != nullptr; }
    store::Database& database() const { return *db; }
    QString controlPath() const { return asset_control_path(assetsFolder); }
    QString caption(const QString& title) const { return window_caption(title, firmLabel); }
};

} // namespace morvel::assets
