#pragma once
#include "platform/report/report_builder.h"

namespace morvel::invoicing {

// Invoices printed one after another, each from a new page, may run over several pages. Every
// further page of an invoice opens with "POKRAČOVÁNÍ  FAKTURY č. …  -  strana  n" and every page the
// invoice goes on from ends with "Konec stránky n - pokračování na straně n+1 .", n counting the
// pages of that invoice alone.

// Adds the page header and page footer that carry both texts; call before any other page band.
void add_invoice_page_bands(report::ReportBuilder& b);

// Numbers the pages of each invoice: `key_field` changes from one invoice to the next,
// `number_field` holds the bare invoice number and `foot_band` is the band that closes an invoice.
void number_invoice_pages(report::Report& report, const QString& key_field, const QString& number_field,
                          const QString& foot_band);

} // namespace morvel::invoicing
