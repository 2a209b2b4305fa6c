#pragma once
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

#include <memory>

namespace morvel::ledger {

struct FirmSetup;

// The head of a ledger print's title band: the firm's name, address and IČ on the left (dataset
// "firma"), "Datum: ", "Čas: " and "Rok: " on the right (variables "datum", "cas" and `year`), from
// `right_x` mm.
void add_firm_print_header(report::ReportBuilder& b, const QString& year, double right_x = 140);

// The dataset "firma" of that head.
std::shared_ptr<report::MemoryDataset> firm_print_dataset(const FirmSetup& firm);

} // namespace morvel::ledger
