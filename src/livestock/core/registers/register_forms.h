#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// One space between the characters of a text: "123" gives "1 2 3".
QString spaced(const QString& text);

// TForm47 "hlášení pro ÚE skotu": the official form of the cattle report, a page per holding, each
// holding counting its own sheets and every page its own rows.
report::Report cattle_report_form();
// The work table in holding and ear tag order.
report::DataSources cattle_report_form_sources(store::Database& db);

struct PigRegisterFile;

// TForm53, the official form of the pig report: a page per holding with its lines, the sows at
// the end of a month on a line of their own.
report::Report pig_report_form(int month_to, int year);
report::DataSources pig_report_form_sources(const QList<PigRegisterFile>& files);

} // namespace morvel::livestock
