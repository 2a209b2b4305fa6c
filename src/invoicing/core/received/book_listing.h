#pragma once
#include "ledger/core/run_progress.h"
#include "platform/report/data_sources.h"
#include "platform/store/record.h"

#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The listing window's inputs as typed; blank means no limit. Dates are DDMMYY.
struct ListingCriteria {
    QString book;
    QString order_from, order_to, year;
    QString invoice_from, invoice_to;
    QString delivered_from, delivered_to;
    QString due_from, due_to;
    QString invoiced_from, invoiced_to;
    QString remainder_from, remainder_to;
    QString supplier, account, bank_code, variable, constant, specific;
    QString month_from, month_to;
    QString paid_date_from, paid_date_to;
    QString paid_amount_from, paid_amount_to;
    int which = 0;  // 0 all, 1 unpaid, 2 unpaid unblocked, 3 unpaid blocked, 4 paid
    std::array<QString, 3> sort{QStringLiteral("1"), QStringLiteral("2"), QString()};
};

QStringList listing_choice_names();  // the "which invoices" combo

// The first input fault: the message and the field to focus ("sort1", "order_from", ...).
struct CriteriaFault {
    QString message;
    QString field;
};
std::optional<CriteriaFault> criteria_fault(const ListingCriteria& criteria);
// A DDMMYY field when it is left: blank, or a real day.
bool listing_date_valid(const QString& text);

struct Range {
    double low = 0, high = 0;
    bool holds(double value) const;  // within a thousandth of a limit counts
};
struct ListingLimits {
    Range order, invoice, delivered, due, invoiced, remainder, month, paid_date, paid_amount;
    bool payments_limited = false;
    bool paid_dates_given = false;
};
ListingLimits listing_limits(const ListingCriteria& criteria);
// Whether a book row belongs in the listing.
bool listing_wants_row(const store::Record& row, const ListingCriteria& criteria, const ListingLimits& limits);

QString sort_text(const std::array<QString, 3>& sort);
QString restriction_text(const ListingCriteria& criteria, const ListingLimits& limits);

// A listing ready for the preview: the rows copied into the work table K<n>, read back in the
// order of its sort index and dropped. Nothing when stopped.
enum class ListingLayout { Full, Short };  // TForm28 "úplná", TForm34 "zkrácená"
struct BookListing {
    report::DataSources sources;
    int rows = 0;
};
std::optional<BookListing> build_book_listing(store::Database& invoicing, store::Database& ledger,
                                              const ListingCriteria& criteria, ListingLayout layout, int firm_year,
                                              const ledger::RunProgress& progress = {});

} // namespace morvel::invoicing
