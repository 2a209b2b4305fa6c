#pragma once
#include "platform/report/report_document.h"

namespace morvel::test {

// Every printed text of the report laid out to its end, joined by "|".
inline QString printed_text(const report::Report& report, const report::DataSources& sources) {
    report::ReportDocument doc(report, sources);
    doc.run_to_end();
    QString text;
    for (const report::BandInstance& band : doc.instances())
        for (int i = 0; i < int(band.items.size()); ++i) text += doc.item_text(band, i) + '|';
    return text;
}

} // namespace morvel::test
