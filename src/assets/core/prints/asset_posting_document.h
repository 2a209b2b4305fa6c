#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// "zúčtování DAZ": exactly the journal rows one posting run wrote (dataset "doklad").
report::DataSources asset_posting_document_sources(store::Database& ledger_db, const QList<qint64>& row_ids);

struct AssetPostingHeading {
    qint64 document = 0;
    int month = 0, year = 0, batch = 0;
    QDateTime printed;
};
report::Report asset_posting_document_report(const ledger::FirmSetup& firm, const AssetPostingHeading& heading);

} // namespace morvel::assets
