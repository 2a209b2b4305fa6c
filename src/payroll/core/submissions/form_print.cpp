#include "payroll/core/submissions/form_print.h"

#include "platform/report/dataset.h"

#include <memory>

namespace morvel::payroll {

report::DataSources form_print_sources() {
    auto form = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("strana")});
    form->add_row({1});
    report::DataSources sources;
    sources.add(QStringLiteral("prehled"), form);
    return sources;
}

} // namespace morvel::payroll
