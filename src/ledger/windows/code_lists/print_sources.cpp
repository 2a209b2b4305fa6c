#include "ledger/windows/code_lists/print_sources.h"

#include "shared/widgets/grid_helpers/template_print.h"

namespace morvel::ledger {

report::DataSources list_print_sources(const store::TableCursor& cursor, const QString& dataset_name,
                                       int year) {
    report::DataSources sources;
    sources.add(dataset_name, cursor_dataset(cursor));
    sources.set(QStringLiteral("roro"), year);
    return sources;
}

} // namespace morvel::ledger
