#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct FirmSetup;

// "roční uzávěrka": the protocol of the last year-end transfer, one line per entry text and its
// summed amount, by block and paragraph.
report::Report year_end_protocol_report();

struct ProtocolPrintInput {
    int year = 0;
    QDate opening_date;     // as the year-end window shows it when printing
    QStringList changes;    // the account change list of the window
    QString state_text;     // the window's line of the last transfer
    QDateTime printed;
};

// The data of one printing, from `Protokol` of `ledger_db`.
report::DataSources year_end_protocol_sources(store::Database& ledger_db, const FirmSetup& firm,
                                              const ProtocolPrintInput& input);

} // namespace morvel::ledger
