#include "platform/report/page_output.h"

#include "platform/report/output_file.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace morvel::report {

namespace {

// The paper as the device gets it: named sizes for A4 and A3, the exact size otherwise.
QPageLayout page_layout(const PageSetup& page, bool pass_orientation) {
    QPageSize size;
    if (page.paper == PaperSize::A4) size = QPageSize(QPageSize::A4);
    else if (page.paper == PaperSize::A3) size = QPageSize(QPageSize::A3);
    // Other paper goes in upright, so it is the page as laid out (an envelope laid out across).
    else size = QPageSize(QSizeF(page.page_width(), page.page_height()), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    const auto orientation = pass_orientation && page.orientation == Orientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

std::pair<int, int> clip_range(const ReportDocument& doc, PageRange pages) {
    const int first = std::max(1, pages.from);
    const int last = pages.to <= 0 ? doc.page_count() : std::min(pages.to, doc.page_count());
    return {first, last};
}

void paint_pages(const ReportDocument& doc, QPagedPaintDevice& device, PageRange pages) {
    const auto [first, last] = clip_range(doc, pages);
    QPainter painter;
    if (!painter.begin(&device)) throw ReportError(QStringLiteral("Výstup sestavy nelze otevřít."));
    for (int page = first; page <= last; ++page) {
        if (page > first) device.newPage();
        doc.paint_page(painter, page - 1);
    }
    painter.end();
}

void write_pdf(ReportDocument& doc, const QString& path, PageRange pages) {
    doc.run_to_end();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(cannot_write(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(doc.report().title);
        writer.setCreator(QStringLiteral("Morvel"));
        // The page exactly as laid out, orientation included.
        const PageSetup& p = doc.report().page;
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(p.page_width(), p.page_height()), QPageSize::Millimeter,
                                                   QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        paint_pages(doc, writer, pages);
    }
    if (!file.commit()) throw ReportError(cannot_write(path, file.errorString()));
}

void print_report(ReportDocument& doc, const PrintOptions& options) {
    doc.run_to_end();
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!options.printer.isEmpty() && options.output_file.isEmpty()) {
        info = QPrinterInfo::printerInfo(options.printer);
        if (info.isNull())
            throw ReportError(QStringLiteral("Tiskárna „%1“ není k dispozici.").arg(options.printer));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!options.output_file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.output_file);
    }
    const PageSetup& page = doc.report().page;
    printer.setFullPage(true);
    // Only cut sheets of A4 take the chosen orientation; other paper goes in upright.
    printer.setPageLayout(page_layout(page, page.paper == PaperSize::A4));
    printer.setPaperSource(page.source == PaperSource::Tractor ? QPrinter::Tractor : QPrinter::Auto);
    printer.setCopyCount(std::max(1, options.copies));
    printer.setDocName(doc.report().title);
    paint_pages(doc, printer, options.pages);
}

} // namespace morvel::report
