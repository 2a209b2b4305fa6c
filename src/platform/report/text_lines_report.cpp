#include "platform/report/text_lines_report.h"

#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

namespace morvel::report {

Report text_lines_report(const QString& name, const QString& title) {
    ReportBuilder b(name, title);
    FontStyle font;
    font.family = QStringLiteral("DejaVu Sans Mono");
    b.default_font(font);
    b.master(QStringLiteral("radky"));
    b.detail(5).field(QStringLiteral("radek"), 0, 0, 190, 5);
    return b.build();
}

DataSources text_lines_sources(const QStringList& lines) {
    auto rows = std::make_shared<MemoryDataset>(QStringList{QStringLiteral("radek")});
    for (const QString& line : lines) rows->add_row({line});
    DataSources sources;
    sources.add(QStringLiteral("radky"), rows);
    return sources;
}

} // namespace morvel::report
