#include "platform/report/page_output.h"

#include "platform/private_files.h"
#include "platform/report/output_file.h"
#include "platform/report/report_error.h"
#include "platform/save_file.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <malloc.h>

namespace morvel::report {

namespace {

// The PDF engine compresses each page through two buffers of 16 MiB that it allocates and frees
// page by page. By default the C library maps such blocks afresh and hands them back each time
// (or trims its heap after them), so every page paid for setting up and tearing down the mapping:
// about half the time of a long print. Served from the heap and kept, they cost nothing.
void keep_freed_page_buffers() {
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)kept;
}

} // namespace

std::pair<int, int> clip_range(const ReportDocument& doc, PageRange pages) {
    const int first = std::max(1, pages.from);
    const int last = pages.to <= 0 ? doc.page_count() : std::min(pages.to, doc.page_count());
    return {first, last};
}

void paint_pages(const ReportDocument& doc, QPagedPaintDevice& device, PageRange pages) {
    const auto [first, last] = clip_range(doc, pages);
    keep_freed_page_buffers();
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
    SaveFile file(path);
    if (!open_private_for_writing(file))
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

} // namespace morvel::report
