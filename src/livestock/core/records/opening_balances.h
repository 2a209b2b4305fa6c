#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class EntryStamp;
class LivestockCodeLists;

// The opening stock of the year as typed into its two windows; amounts as the fields hold them.
struct OpeningInput {
    QString category, stable, pieces, kg, crowns;
    // Item records only.
    QString accumulated{}, tax_accumulated{};  // accounting and tax depreciation written off, per animal
    QString month{};                       // the month the animal is depreciated from
    QStringList numbers{};                 // one inventory number a piece
};

enum class OpeningField { Category, Stable, Pieces, Kg, Crowns, Accumulated, TaxAccumulated, Month, Numbers };

// The first fault of an input and the field it concerns; empty message when it may be saved.
struct OpeningRefusal {
    QString message;
    OpeningField field = OpeningField::Category;
    bool refused() const { return !message.isEmpty(); }
};
OpeningRefusal group_opening_refusal(const OpeningInput& in, const LivestockCodeLists& lists);
OpeningRefusal item_opening_refusal(const OpeningInput& in, const LivestockCodeLists& lists);

// Crowns a piece, or a kilogram for a category priced by weight, to the haller; 0 without a quantity.
double opening_price(const OpeningInput& in, const LivestockCodeLists& lists);

// One opening row of a group-record category; the caller has checked the input.
void save_group_opening(store::Database& db, const OpeningInput& in, const LivestockCodeLists& lists,
                        EntryStamp& stamp);
// One row an animal, all of them or none; the breeding herd depreciated from the typed month.
// `progress` gets the number of animals written so far.
void save_item_opening(store::Database& db, const OpeningInput& in, const LivestockCodeLists& lists,
                       EntryStamp& stamp, const std::function<void(int)>& progress = {});

// The inventory numbers 1..pieces, each followed by the code suffix.
QStringList inventory_number_lines(int pieces, const QString& suffix);
// The code suffix as kept: three digits, filled with zeros in front.
QString padded_code_suffix(const QString& suffix);
// The lines after `line` continue the number on it (its suffix set aside) one by one.
QStringList continue_number_series(QStringList lines, int line, const QString& suffix);

} // namespace morvel::livestock
