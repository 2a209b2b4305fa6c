#pragma once
#include "platform/report/report_builder.h"

#include <QImage>

namespace morvel::invoicing {

// The firm's own pictures on its invoices, kept in its ledger folder: a wide one (logo_sir.bmp)
// beside the title at the top left and a tall one (logo_vys.bmp) at the top right.
struct InvoiceLogos {
    QImage wide, tall;

    static InvoiceLogos load(const QString& ledger_folder);
    bool any() const { return !wide.isNull() || !tall.isNull(); }
};

// Places the logos in the first 9 mm of the band being built and adds the invoice title
// (`title_expression`) in the room they leave; smaller beside a logo, as it has less room.
void add_invoice_title(report::ReportBuilder& b, const InvoiceLogos& logos, const QString& title_expression);

} // namespace morvel::invoicing
