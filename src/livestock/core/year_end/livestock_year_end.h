#pragma once
#include "platform/store/record.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <array>
#include <functional>

namespace morvel::livestock {

class LivestockCodeLists;

// What an item row holds at the end of the year.
struct YearEndValues {
    double asset_value = 0;  // kcs_0 + kcs_1 .. kcs_12
    double accumulated = 0;  // opravky_0 + odpis_1 .. odpis_12
    double weight = 0;       // kg_0 + kg_1 .. kg_12 + the weight corrections
    double value = 0;        // an animal not held as an asset: koruny_0 + the months + their corrections
};
YearEndValues year_end_values(const store::Record& row);

// The next year's accounting depreciation of a breeding animal: the first-year rate of an animal
// that entered the herd in `year` becomes the further years' one (an older animal keeps its plan),
// the months come from the shared straight-line schedule.
struct CarriedAnimalAccounting {
    double percent = 0;
    std::array<double, 12> months{};
};
CarriedAnimalAccounting carried_animal_accounting(const store::Record& row, const YearEndValues& values, int year);

// The next year's tax values of a breeding animal.
struct CarriedAnimalTax {
    double entry_price = 0;  // the increase of the price is now inside it
    double accumulated = 0;  // at 1 January of the next year
    double percent = 0;
    double annual = 0;
    int accelerated_year = 0;
    bool without_coefficient = false;  // accelerated in a group that has no coefficients: nothing depreciated
};
CarriedAnimalTax carried_animal_tax(const store::Record& row, int year);

// The row an animal still in the herd at the end of `year` opens the next year with.
QVariantHash carried_animal_row(const store::Record& row, int record_kind, int year);

struct LivestockYearEndRequest {
    QString data_root;
    QString firm;              // this year's firm folder name
    QString livestock_folder;  // this year's
    int year = 0;
    // Called after each animal carried, with the count done and the count to do.
    std::function<void(int done, int total)> progress;
    QString install_root;  // the program's: its opening's defaults are the next year's missing ones
};

struct LivestockYearEndResult {
    bool ledger_missing = false;  // the next year has no ledger yet: nothing was written
    bool copy_failed = false;  // then nothing was written
    bool carried = false;      // something was written into the next year
    int groups = 0;   // opening rows of the group records
    int animals = 0;  // item rows carried
};

// Carries the group and item records into the next year's livestock folder, with the code lists,
// posting rules and control record the next year lacks, all in one whole step: killed or failed,
// the next year's folder stays as it was. What the next year holds only as its opening writes it
// (empty tables, the four compulsory movements, the default control record) is carried; anything
// more is kept, and the log names it and ends without success. `step` gets each line of the
// run's log as it is done, an animal whose tax depreciation cannot be computed among them. Throws on a store fault,
// after which no success line has been given; this year's folder is only read.
LivestockYearEndResult carry_livestock_into_next_year(const LivestockYearEndRequest& request,
                                                      const LivestockCodeLists& lists,
                                                      const std::function<void(const QString&)>& step);

} // namespace morvel::livestock
