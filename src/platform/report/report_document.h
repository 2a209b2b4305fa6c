#pragma once
#include "platform/report/band_event.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QFont>
#include <QImage>

#include <memory>
#include <vector>

class QPainter;

namespace morvel::report {

// One printing of a band: where it stands and what its items hold.
struct BandInstance {
    int band = 0;        // index into Report::bands
    int page = 0;        // 0-based
    double y = 0;        // mm from the top of the paper
    double height = 0;   // mm
    std::vector<ItemState> items;
};

class Paginator;

// A report run over its data: pages are laid out (fast, without painting) by step() or
// run_to_end(), and any laid-out page is painted on demand.
class ReportDocument {
public:
    // Binds the report to its data and compiles its expressions; throws ReportError when a named
    // dataset is missing or an expression is wrong.
    ReportDocument(Report report, DataSources sources);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // Lays out up to max_rows further detail rows; true when the whole report is laid out.
    bool step(int max_rows = 2000);
    void run_to_end();
    bool finished() const { return !paginator_; }
    int percent_done() const;  // 0-100

    const Report& report() const { return report_; }
    int page_count() const { return int(page_first_.size()); }
    // Pages that will not change any more (all of them once finished).
    int complete_pages() const { return finished() ? page_count() : std::max(0, page_count() - 1); }
    const std::vector<BandInstance>& instances() const { return instances_; }
    // Instances [first, last) of a 0-based page.
    std::pair<int, int> page_instances(int page) const;

    // The text an item of an instance prints, formatted, page numbers filled in; a markup item's
    // without its tags.
    QString item_text(const BandInstance& instance, int item) const;
    // A markup item's text as the text document draws it (markup_html).
    QString item_markup(const BandInstance& instance, int item) const;
    // Paints a 0-based page with the paper's top left corner at the painter's origin, scaled by the
    // painter device's resolution.
    void paint_page(QPainter& painter, int page) const;
    // A page as an image at the given resolution (dots per inch).
    QImage page_image(int page, double dpi) const;
    const QFont& item_font(int band, int item) const { return fonts_[size_t(band)][size_t(item)]; }

private:
    friend class Paginator;
    QString formatted_text(const BandInstance& instance, int item) const;

    Report report_;
    DataSources sources_;
    std::vector<std::vector<QFont>> fonts_;
    std::vector<BandInstance> instances_;
    std::vector<int> page_first_;
    std::unique_ptr<Paginator> paginator_;
};

// QFont of a font def.
QFont make_font(const FontStyle& def);

} // namespace morvel::report
