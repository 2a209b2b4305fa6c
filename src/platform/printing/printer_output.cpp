#include "platform/printing/printer_output.h"

#include "platform/file_error.h"
#include "platform/report/report_error.h"
#include "platform/save_file.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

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

void print_report(ReportDocument& doc, const PrintOptions& options) {
    doc.run_to_end();
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!options.printer.isEmpty() && options.output_file.isEmpty()) {
        info = QPrinterInfo::printerInfo(options.printer);
        if (info.isNull())
            throw ReportError(QStringLiteral("Tiskárna „%1“ není k dispozici.").arg(options.printer));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    std::optional<SaveFileName> file;
    if (!options.output_file.isEmpty()) {
        try {
            file.emplace(options.output_file);
        } catch (const FileError& e) {
            throw ReportError(e.message());
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file->path());
    }
    const PageSetup& page = doc.report().page;
    printer.setFullPage(true);
    // Only cut sheets of A4 take the chosen orientation; other paper goes in upright.
    printer.setPageLayout(page_layout(page, page.paper == PaperSize::A4));
    printer.setPaperSource(page.source == PaperSource::Tractor ? QPrinter::Tractor : QPrinter::Auto);
    printer.setCopyCount(std::max(1, options.copies));
    printer.setDocName(doc.report().title);
    paint_pages(doc, printer, options.pages);
    QString reason;
    if (file && !file->commit(&reason))
        throw ReportError(QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(options.output_file, reason));
}

} // namespace morvel::report
