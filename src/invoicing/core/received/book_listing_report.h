#pragma once
#include "invoicing/core/received/book_listing.h"
#include "platform/report/report_model.h"

namespace morvel::invoicing {

// The fixed forms of the book listing over its dataset: the full one (TForm28, 380 x 305 mm) and
// the short one (TForm34, 280 x 305 mm), both with 10 mm margins.
report::Report book_listing_report(ListingLayout layout);

} // namespace morvel::invoicing
