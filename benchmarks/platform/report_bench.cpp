#include "platform/report/page_output.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_document.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace morvel::report;

namespace {

// 2 000 pages of 40 detail lines: header 12 mm, footer 10 mm, 40 lines of 6.35 mm.
constexpr int lines_per_page = 40;
constexpr int pages = 2000;

std::shared_ptr<MemoryDataset> rows() {
    static auto ds = [] {
        auto d = std::make_shared<MemoryDataset>(QStringList{"doklad", "text", "ucet", "castka"});
        for (int i = 0; i < lines_per_page * pages; ++i)
            d->add_row({i + 1, QStringLiteral("Řádek deníku %1").arg(i + 1), 311 + i % 7, (i % 1000) * 1.25});
        return d;
    }();
    return ds;
}

Report big_report() {
    ReportBuilder b("bench", "Zkouška rychlosti");
    b.master("t").page_header(12).text("Účetní deník", 0, 0, 100, 8).bold().size(12);
    b.detail(6.35).field("doklad", 0, 0, 20, 5).right();
    b.field("text", 25, 0, 80, 5).field("ucet", 110, 0, 20, 5);
    b.field("castka", 135, 0, 40, 5).format("# ##0.00").right();
    b.page_footer(10).field("SUM(castka)", 135, 0, 40, 5).format("# ##0.00").right();
    b.field("'strana ' + PAGE + ' z ' + PAGES", 0, 0, 60, 5);
    return b.build();
}

void BM_FirstPageOf2000(benchmark::State& state) {
    for (auto _ : state) {
        ReportDocument doc(big_report(), DataSources().add("t", rows()));
        doc.run_to_end();
        QImage image = doc.page_image(0, 96);
        benchmark::DoNotOptimize(image.bits());
        if (doc.page_count() != pages) state.SkipWithError("unexpected page count");
    }
}
BENCHMARK(BM_FirstPageOf2000)->Unit(benchmark::kMillisecond);

void BM_WholePdfOf2000(benchmark::State& state) {
    const QString path = QDir::temp().filePath("morvel-report-bench.pdf");
    for (auto _ : state) {
        ReportDocument doc(big_report(), DataSources().add("t", rows()));
        write_pdf(doc, path);
    }
    QFile::remove(path);
}
BENCHMARK(BM_WholePdfOf2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
