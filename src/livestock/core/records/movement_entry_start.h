#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;
class StockList;

// How a typed entry month stands against the last month with data.
enum class EntryMonthStanding { Invalid, Closed, Current, Next, Skipped };
EntryMonthStanding entry_month_standing(const QString& typed, int last_month);
// "Uzavřený měsíc", "V pořádku", "Nový měsíc", "Není dodržena posloupnost měsíců"; empty when invalid.
QString entry_month_status(EntryMonthStanding standing);

// "Naposledy:" with the month, or the note that nothing has been entered yet.
QString last_month_text(int last_month, int year);

// Why a month before the last one cannot be entered; empty when it can.
QString entry_month_refusal(int month, int last_month, int year);

// The stock of every category and stable at the end of `month`: the group movements of all
// months summed, and each animal still held with its values up to that month. The herd numbers
// are the inventory numbers of those animals.
void load_entry_stock(store::Database& db, const LivestockCodeLists& lists, int month, StockList& stock,
                      QStringList& herd_numbers);

// The animal groups ("100 - Skot") the entry window offers first.
QStringList animal_group_lines(const LivestockCodeLists& lists);

// "Kategorie sledované v ÚE" (tracked) or the others: "101 - name", group headers left out.
QStringList register_category_lines(const LivestockCodeLists& lists, bool tracked);
// True when one animal group has both tracked and untracked categories.
bool register_tracking_mixed(const LivestockCodeLists& lists);

QString movement_entry_heading(int month, int year);

} // namespace morvel::livestock
