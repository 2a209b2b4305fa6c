#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QStringList>

namespace morvel::livestock {

class LivestockCodeLists;
class RecordWriter;
struct Category;
struct MovementType;
struct StockLine;

// What the user typed on a panel of group records, as text.
// What every group panel holds as typed: the movement, category and stable it was opened for and
// the fields of the row.
struct GroupPanelEntry {
    int movement = 0;
    int category = 0;
    int stable = 0;
    QString date, document, pieces, kg, price, text;
};

struct GroupEntryForm : GroupPanelEntry {
    int panel = 11;  // 11 movement, 12 change of value, 14 move to another stable
    QString partner;
    QString crowns;  // panel 12: the change of value in crowns
    int target_stable = 0;  // panel 14; 0 while none is chosen
    bool pieces_entered = true;  // the panel's pieces field is open for this movement
    bool kg_entered = true;      // the panel's kilogram field is open for this movement and category
};

// The check list of the panel, in the order the user fills it, and the total it will write.
struct GroupEntryCheck {
    QStringList lines;
    double total = 0;
};

// The date of a panel as typed: d.m.yyyy; "15.3." falls in the entry year, a bare day in the
// entry month. Null when it is no date.
DateValue entry_date(const QString& text, int entry_month, int year);
// The date test every dated panel runs: nothing typed, a date that is none, a later month.
void check_entry_date(const QString& text, int entry_month, int year, QStringList& lines);

// The document test every panel runs: nothing typed, or no whole number.
void check_document(const QString& document, QStringList& lines);
// A decimal number typed with a comma (or a point); false when it is none.
bool read_decimal(const QString& text, double& value);

// The crowns of quantity × price, rounded to hallers with halves going to the even haller.
double entry_total(double quantity, double price);

// The average price of a stock: per piece or per kilogram as the category is priced, to hallers
// (halves to the even haller); 0 when there is nothing to divide by.
double average_price(const Category& category, const StockLine& stock);
// The price a movement offers in an empty price field, as number text; empty when none.
QString offered_price(const MovementType& movement, const Category& category, const StockLine& stock);

// A leaving row may take no more pieces, kilograms or crowns than the group holds; the refusal
// names the stock. When the last pieces leave, the rest of the weight and value goes with them,
// so only the pieces are judged then.
void check_removal_stock(const StockLine& stock, int pieces, double kg, double crowns, QStringList& lines);

GroupEntryCheck check_group_entry(const GroupEntryForm& form, const LivestockCodeLists& lists, int entry_month,
                                  int year);

// The crowns of a change of value offered from a quantity and a daily change, as number text;
// empty when either is not a number.
QString value_change_crowns(const QString& quantity, const QString& daily);

// The register partners of a move: both 0 when the animals stay within one holding.
struct PartnerPair {
    double source = 0, target = 0;
};
PartnerPair partner_pair(const LivestockCodeLists& lists, int from, int to);

// Writes the panel's rows in one write action: one group row for a movement or a change of
// value (no pieces, no kilograms, the crowns as entered); for a move the
// leaving row and the arriving row in the target stable with exactly the crowns that left.
// Refuses (false, with the check lines in `refusal`) a form the check does not pass; nothing is
// written then.
bool write_group_entry(RecordWriter& writer, const LivestockCodeLists& lists, const GroupEntryForm& form, int year,
                       QStringList* refusal = nullptr);

} // namespace morvel::livestock
