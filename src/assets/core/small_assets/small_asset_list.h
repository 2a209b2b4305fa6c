#pragma once
#include "assets/core/small_assets/small_asset.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace morvel::assets {

// The filled filters of the small-assets list; all must hold. The name matches when it contains
// the text without regard to case; % and _ are plain characters there.
struct SmallAssetFilter {
    std::optional<int> centre;
    std::optional<int> room;
    std::optional<int> person;
    std::optional<int> group;
    QString name;
};

// "Třídit podle": every order but the name's puts item numbers that are whole numbers first, by
// their value (1, 2, 10), then the others by their text.
enum class SmallAssetOrder { Number, CentreNumber, RoomNumber, PersonNumber, GroupNumber, Name };
QStringList small_asset_order_captions();

QList<SmallAsset> list_small_assets(store::Database& db, const SmallAssetFilter& filter,
                                    SmallAssetOrder order = SmallAssetOrder::Number);

// The views by room, person or group: the code list's rows and the items that refer to one.
enum class CodeListKind { Rooms, Persons, Groups };
QString code_list_table(CodeListKind kind);
struct CodeListEntry {
    qint64 row = 0;
    int number = 0;  // Cislo
    QString name;    // Nazev or Jmeno
};
// In the order of By_Cislo (number, row number).
QList<CodeListEntry> code_list_entries(store::Database& db, CodeListKind kind);
// The highest number of the list + 1 (1 for an empty list): the proposal for a new entry.
int next_code_number(store::Database& db, CodeListKind kind);
// A new row when `entry.row` is 0; numbers may repeat and are never checked for it.
qint64 save_code_entry(store::Database& db, CodeListKind kind, const CodeListEntry& entry);
void delete_code_entry(store::Database& db, CodeListKind kind, qint64 row);

// The items whose room, person or group is `number`, by item number as text, then row number.
QList<SmallAsset> small_assets_of(store::Database& db, CodeListKind kind, int number);

} // namespace morvel::assets
