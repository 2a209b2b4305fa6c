#include "invoicing/core/issued/invoice_pages.h"

#include <memory>

namespace morvel::invoicing {

namespace {

const QString continuation_band = QStringLiteral("pokracovani");
const QString page_foot_band = QStringLiteral("konec_stranky");

// Shared by the three hooks of one report; reset on the first page, since the pages are laid out
// again whenever the preview prints.
struct InvoicePages {
    QVariant key;
    int first_page = 1;
    bool ended = false;
};

} // namespace

void add_invoice_page_bands(report::ReportBuilder& b) {
    b.page_header(10, continuation_band);
    b.text(QString(), 0, 1, 190, 6).name(continuation_band).size(11).bold();
    b.page_footer(6, page_foot_band);
    b.text(QString(), 60, 1, 130, 5).name(page_foot_band).right();
}

void number_invoice_pages(report::Report& report, const QString& key_field, const QString& number_field,
                          const QString& foot_band) {
    auto pages = std::make_shared<InvoicePages>();
    report.band(continuation_band)->before_print = [pages, key_field, number_field](report::BandEvent& e) {
        const QVariant key = e.value_of(key_field);
        // A page starting another invoice gets that invoice's own header instead.
        if (e.page() == 1 || key != pages->key) {
            *pages = InvoicePages{key, e.page(), false};
            e.set_band_visible(false);
            return;
        }
        e.set_text(continuation_band, QStringLiteral("POKRAČOVÁNÍ  FAKTURY č. ") + e.value_of(number_field).toString() +
                                          QStringLiteral("  -  strana  ") +
                                          QString::number(e.page() - pages->first_page + 1));
    };
    // Set once the foot stands on its page: a foot pushed over to the next page still leaves the
    // invoice going on from this one.
    report.band(foot_band)->after_print = [pages] { pages->ended = true; };
    report.band(page_foot_band)->before_print = [pages](report::BandEvent& e) {
        if (pages->ended) {
            e.set_band_visible(false);
            return;
        }
        const int n = e.page() - pages->first_page + 1;
        e.set_text(page_foot_band, QStringLiteral("Konec stránky %1 - pokračování na straně %2 .").arg(n).arg(n + 1));
    };
}

} // namespace morvel::invoicing
