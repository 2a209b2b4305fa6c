#include "invoicing/core/issued/invoice_logos.h"

#include <QDir>

#include <algorithm>

namespace morvel::invoicing {

namespace {

constexpr double logo_h = 9;
constexpr double wide_logo_w = 60, tall_logo_w = 20, title_w = 190;

// The picture at its own proportions inside the box, against its left or right edge.
void add_logo(report::ReportBuilder& b, const QImage& image, double x, double w, bool right) {
    const double ratio = double(image.width()) / std::max(1, image.height());
    double width = std::min(w, logo_h * ratio);
    double height = std::min(logo_h, width / ratio);
    b.image(image, right ? x + w - width : x, 0, width, height);
}

} // namespace

InvoiceLogos InvoiceLogos::load(const QString& ledger_folder) {
    const QDir dir(ledger_folder);
    InvoiceLogos logos;
    // A picture that does not load prints as no picture rather than stopping the invoice.
    logos.wide.load(dir.filePath(QStringLiteral("logo_sir.bmp")));
    logos.tall.load(dir.filePath(QStringLiteral("logo_vys.bmp")));
    return logos;
}

void add_invoice_title(report::ReportBuilder& b, const InvoiceLogos& logos, const QString& title_expression) {
    double x = 0, w = title_w;
    if (!logos.wide.isNull()) {
        add_logo(b, logos.wide, 0, wide_logo_w, false);
        x = wide_logo_w + 2;
        w -= x;
    }
    if (!logos.tall.isNull()) {
        add_logo(b, logos.tall, title_w - tall_logo_w, tall_logo_w, true);
        w -= tall_logo_w + 2;
    }
    b.field(title_expression, x, 0, w, 8).size(logos.wide.isNull() ? 13 : 11).bold();
}

} // namespace morvel::invoicing
