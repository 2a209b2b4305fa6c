#include "platform/report/report_model.h"

#include <algorithm>

namespace morvel::report {

Band* Report::band(const QString& name) {
    for (auto& b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

Item* Report::item(const QString& name) {
    for (auto& b : bands)
        for (auto& i : b.items)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

QColor color_named(const QString& name) {
    const QString n = name.trimmed();
    return n.isEmpty() ? QColor() : QColor::fromString(n);
}

void set_report_dataset(Report& report, const QString& dataset) {
    report.master = dataset;
    if (!report.datasets.contains(dataset, Qt::CaseInsensitive)) report.datasets.prepend(dataset);
}

int Report::group_levels() const {
    int levels = 0;
    for (const auto& b : bands)
        if (b.kind == BandKind::GroupHeader) levels = std::max(levels, b.level + 1);
    return levels;
}

} // namespace morvel::report
