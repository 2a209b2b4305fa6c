#include "invoicing/core/catalogue/non_stock_items_report.h"

#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

report::DataSources non_stock_items_sources(const QList<NonStockItem>& items, int year) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{"Text", "MJ", "Mnozstvi", "CenaBez", "CelkemBez", "Sleva", "ProcDph"});
    for (const NonStockItem& i : items)
        rows->add_row({i.text, i.unit, format_number_auto(i.quantity), format_number_auto(i.price),
                       format_number_auto(i.total), format_number_auto(i.discount), format_number_auto(i.vatRate)});
    report::DataSources sources;
    sources.add(QStringLiteral("FNeskladovePolozky"), rows);
    sources.set(QStringLiteral("roro"), QString::number(year));
    return sources;
}

report::Report non_stock_items_report() {
    report::ReportBuilder b(QStringLiteral("fv_neskladove_polozky"), QStringLiteral("Neskladové položky"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("FNeskladovePolozky")).variable(QStringLiteral("roro"));
    b.page_header(14);
    b.text(QStringLiteral("Neskladové položky"), 0, 0, 120, 7).size(12).bold();
    b.field(QStringLiteral("roro"), 150, 0, 40, 6).right();
    const struct {
        const char* caption;
        const char* field;
        double x, w;
    } columns[] = {{"Text", "Text", 0, 70},         {"MJ", "MJ", 71, 12},           {"Množství", "Mnozstvi", 84, 18},
                   {"Cena bez DPH", "CenaBez", 103, 24}, {"Celkem bez DPH", "CelkemBez", 128, 26},
                   {"Sleva", "Sleva", 155, 16},    {"DPH %", "ProcDph", 172, 18}};
    for (const auto& c : columns) {
        b.text(QString::fromUtf8(c.caption), c.x, 8, c.w, 5);
        if (c.x > 80) b.right();
    }
    b.line(0, 13.5, 190, 13.5);
    b.detail(5);
    for (const auto& c : columns) {
        b.field(QLatin1String(c.field), c.x, 0, c.w, 5);
        if (c.x > 80) b.right();
    }
    return b.build();
}

} // namespace morvel::invoicing
