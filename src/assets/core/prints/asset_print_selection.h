#pragma once
#include "platform/store/record.h"

#include <QList>
#include <QString>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// The ranges of "Tiskové výstupy" in the order of its rows; each is typed as two texts, a blank
// end taking the widest bound.
enum class AssetRange {
    Skp,
    AccountingGroup,
    DepreciationGroup,
    Centre,
    Output,
    Room,
    Machine,
    Rate,
    MonthDepreciation,
    Price,
    Accumulated,
    NetValue,
    PlacedYear,
    AccountSu,
    AccountAu,
};
inline constexpr int asset_range_count = 15;

// Which assets by their depreciation: "odepsané i neodepsané", "jen neodepsané", "jen odepsané".
enum class WrittenOff { Both, NotWrittenOff, WrittenOff };
// "Filtr účetních odpisů v měsíci": "vše", "jen odpisované", "jen neodpisované".
enum class DepreciatedInYear { All, Depreciated, NotDepreciated };

struct AssetPrintFilter {
    int month = 12;
    QString number;  // text the inventory number must contain, exact characters
    struct Range {
        QString from, to;
    };
    std::array<Range, asset_range_count> ranges;
    WrittenOff writtenOff = WrittenOff::Both;
    DepreciatedInYear depreciated = DepreciatedInYear::All;
    std::array<QString, 3> sortBy;  // row codes as typed, first key first
    std::array<QString, 3> sumBy;   // level 1 (innermost) to 3
    QString title;                  // blank for the print's own title

    Range& range(AssetRange r) { return ranges[size_t(r)]; }
    const Range& range(AssetRange r) const { return ranges[size_t(r)]; }
};

// The row code 1-14 a sort or sum field holds; 0 for anything else.
int asset_row_code(const QString& typed);

// "V políčku 1 a 2 je zadaná stejná položka\npro třídění - nepřípustné." and the like (the texts
// compared as typed); empty when no two sort fields repeat.
QString repeated_asset_sort_field(const AssetPrintFilter& filter);

// The texts of the list headers: "OMEZENÍ:  ..." / "BEZ  OMEZENÍ", "TŘÍDĚNO:  ..." / "NETŘÍDĚNO",
// "SOUČTY  ZA:  ..." / "BEZ  SOUČTŮ". Throw ActionError when a range holds no number.
QString asset_restriction_text(const AssetPrintFilter& filter);
QString asset_sort_text(const AssetPrintFilter& filter);
QString asset_sum_text(const AssetPrintFilter& filter);
// The caption of a level's subtotal ("Součet za účetní skupinu:") and the summary's column heading.
QString asset_sum_caption(int code);
QString asset_sum_column(int code);

// A number as the restriction text and the group keys write it: up to 15 significant digits,
// no trailing zeros, a decimal comma.
QString general_number(double x);

// One register row with its values at the end of the chosen month.
struct AssetAtMonth {
    store::Record row;
    qint64 counter = 0;
    double monthDepreciation = 0;
    double sinceYearStart = 0;
    double price = 0;
    double accumulated = 0;
    double net = 0;
    std::array<QString, 3> keys;  // group key of sum levels 1-3, at most 15 characters
    QString text(const char* column) const { return row.text(QLatin1String(column)); }
    int whole(const char* column) const { return row.integer(QLatin1String(column)); }
    double number(const char* column) const { return row.number(QLatin1String(column)); }
};

AssetAtMonth asset_at_month(const store::Record& row, int month);


// The register's assets that pass, in the chosen sort (then in the register's order), with their
// group keys. `progress` is told the rows read out of all and answers false to stop; a stopped
// pass gives nothing. Throws ActionError for a range that holds no number.
struct AssetSelection {
    QList<AssetAtMonth> assets;
    bool interrupted = false;
};
AssetSelection select_assets(store::Database& db, const AssetPrintFilter& filter, int year,
                             const std::function<bool(int, int)>& progress = {});

} // namespace morvel::assets
