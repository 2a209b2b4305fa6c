#pragma once
#include "platform/store/record.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <array>
#include <functional>

namespace morvel::assets {

// How the next year's accounting depreciation is found ("Při převodu požaduji u účetních odpisů").
enum class YearEndAccounting {
    NewRate,   // "změnit procento, přepočítat": the year's placings go from first-year to further-years rates
    SameRate,  // "procento neměnit, přepočítat"
    TakeOver,  // "odpisy převzít z převáděného roku"
};

// The accounting months of the next year for an asset row of this year, and their sum.
struct CarriedAccounting {
    double percent = 0;
    double accumulated = 0;  // at 1 January of the next year
    std::array<double, 12> months{};
    double annual = 0;
};
CarriedAccounting carried_accounting(const store::Record& row, YearEndAccounting how, int year);

// The next year's tax values of an asset row.
struct CarriedTax {
    double entry_price = 0;
    double accumulated = 0;  // at 1 January of the next year
    double percent = 0;
    int accelerated_year = 0;
    double annual = 0;
};
CarriedTax carried_tax(const store::Record& row, double accounting_annual, int year);

// The row the next year's register gets for an asset held at the end of `year`.
QVariantHash carried_asset_row(const store::Record& row, YearEndAccounting how, int year);
// The row of the next year's small assets for a line with pieces left.
QVariantHash carried_small_asset_row(const store::Record& row);

struct AssetYearEndRequest {
    QString data_root;
    QString firm;           // this year's firm folder name
    QString assets_folder;  // this year's
    int year = 0;
    YearEndAccounting accounting = YearEndAccounting::NewRate;
    QString install_root;  // the program's: its opening's defaults are the next year's missing ones
};

struct AssetYearEndResult {
    bool ledger_missing = false;  // the next year has no ledger yet: nothing was written
    bool copy_failed = false;  // then nothing was written
    bool carried = false;      // something was written into the next year
    int assets = 0;        // register rows carried
    int small_assets = 0;  // small-asset lines carried
};

// Carries the register and the small assets into the next year's assets folder, with the posting
// rules, code lists and control record the next year lacks, all in one whole step: killed or
// failed, the next year's folder stays as it was. What the next year holds only as its opening
// writes it (empty tables, the default control record) is carried; anything more is kept, and the
// log names it and ends without success. `step` gets each line of the progress list as it is
// done; the success line only when everything was carried.
// Throws on a store fault, after which no success line has been given.
AssetYearEndResult carry_assets_into_next_year(const AssetYearEndRequest& request,
                                               const std::function<void(const QString&)>& step);

} // namespace morvel::assets
