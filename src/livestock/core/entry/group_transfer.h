#pragma once
#include "livestock/core/entry/group_entry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::livestock {

class LivestockCodeLists;
class RecordWriter;

// What the user typed on the panel that transfers group-record animals into another category.
struct GroupTransferForm : GroupPanelEntry {
    GroupTransferForm() { movement = 99; }
    int target_category = 0;  // 0 while none is chosen
    int target_stable = 0;    // 0: the animals stay in their stable
    QStringList numbers;      // inventory numbers, one a line, when the target keeps item records
};

// The shares of a quantity and an amount over n animals: each but the last gets the rounded
// share, the last what is left, so the shares add up exactly.
struct Share {
    double kg = 0, crowns = 0;
};
std::vector<Share> split_over_animals(double kg, double crowns, int n);

// True when the kilograms are entered: not when both categories are priced per piece.
bool transfer_kg_entered(const LivestockCodeLists& lists, int category, int target_category);

// The check list of the panel and the total it will write.
struct GroupTransferCheck {
    QStringList lines;
    double total = 0;
};
GroupTransferCheck check_group_transfer(const GroupTransferForm& form, const LivestockCodeLists& lists,
                                        const QStringList& herd_numbers, int entry_month, int year);

// The leaving row and its arriving side, one group row or one animal per piece, in one write
// action; nothing is written when the check finds anything.
bool write_group_transfer(RecordWriter& writer, const LivestockCodeLists& lists, const GroupTransferForm& form,
                          int year, QStringList* refusal = nullptr);

} // namespace morvel::livestock
