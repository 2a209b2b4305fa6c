#pragma once
#include "livestock/core/values/entry_stamp.h"
#include "livestock/core/values/stock_list.h"
#include "platform/date_value.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

namespace morvel::store {
class Database;
class Record;
}

namespace morvel::livestock {

class LivestockCodeLists;

// One movement of a group-record category as entered (amounts positive whatever the movement).
struct GroupMovement {
    DateValue date;
    int movement = 0;
    int category = 0;
    int document = 0;
    int pieces = 0;
    double kg = 0;
    double price = 0;
    double total = 0;
    QString text;
    int stable = 0;
    double partner = 0;  // kept only for categories tracked in the central register
};

// One animal entering the item records.
struct AnimalEntry {
    DateValue date;
    int movement = 0;
    int category = 0;
    int document = 0;
    double number = 0;  // inventory number
    double kg = 0;
    double total = 0;
    double accumulated = 0;      // accounting depreciation written off (breeding herd)
    double tax_accumulated = 0;  // tax depreciation written off (breeding herd)
    double increase = 0;         // value increase (breeding herd)
    QString text{};
    int stable = 0;
    double partner = 0;
    QString country_from{}, country_to{}, breed{}, father_register{};
    DateValue birth_date{};  // null when not known
};

// One animal leaving its row: sold, dead, moved or transferred.
struct AnimalRemoval {
    qint64 row_id = 0;  // Pocitadlo of its row
    double number = 0;
    int category = 0;
    int stable = 0;
    int movement = 0;
    DateValue date;
    int document = 0;
    QString text;
    double partner = 0;
};

// What the animal removed last had, for the row that a move or transfer writes for it next.
struct CarriedValues {
    bool filled = false;  // only by a removal of the same write action
    double asset_value = 0, accumulated = 0, kg = 0, crowns = 0;
    double tax_accumulated = 0, increase = 0;
    double accounting_percent = 0, tax_percent = 0;
    int which_year = 0;
    std::array<double, 12> monthly_depreciation{};  // as it stood before the removal
    std::array<QString, 12> lines;
    int source_category = 0;
    QString country_from, country_to, breed, father_register;
    QVariant birth_date;
};

// The writers of movement entry: every movement reaches Zvi_hrom and Zvi_pol through them, and
// each row written also moves the stock list, so the entry window sees the new stock at once.
// All amounts of a month go to the columns of the entry month.
class RecordWriter {
public:
    RecordWriter(store::Database& db, const LivestockCodeLists& lists, int entry_month, int year);

    // What the entry window has chosen: the stock of this category and stable is the one a
    // group movement is judged against.
    void choose(int category, int stable);
    int entry_month() const { return month_; }
    // The stock of the chosen category in the chosen stable, as the entry window shows it.
    StockLine stock_defaults() const { return stock_.stock(category_, stable_); }

    StockList& stock() { return stock_; }
    QStringList& herd_numbers() { return herd_numbers_; }
    EntryStamp& stamp() { return stamp_; }
    const CarriedValues& carried() const { return carried_; }
    // The amount of the last group movement as written, positive.
    double entry_total() const { return entry_total_; }

    // Messages and questions of the writers; without them a message is dropped and a question
    // answered No.
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;

    // One write action: its rows land together or not at all, and when it fails the stock list,
    // the herd numbers and the carried values are as they were before it. It starts with no
    // carried values.
    void write_action(const std::function<void()>& work);

    void write_group_movement(const GroupMovement& m);
    void write_animal_entry(const AnimalEntry& e);
    // false, with a message, when the row is missing or is not that animal held in that place.
    bool remove_animal(const AnimalRemoval& r);
    // A weight gain of the month of the held animal `number` of the chosen category and stable;
    // an earlier gain of the month is either added to or replaced, as the user answers.
    bool write_weight_gain(double number, double kg, double crowns, int document);
    // A value increase of the month of an animal with asset values.
    bool write_asset_increase(qint64 row_id, double number, double increase);
    // A value increase of the month of an animal without asset values, always added.
    bool write_value_increase(qint64 row_id, double number, double crowns, int document);
    // Adds to the animal's weight correction of the month; its crowns are the whole correction at
    // the gain price. `missing` is told when the row is gone.
    bool write_weight_correction(qint64 row_id, double kg, double gain_price, const QString& missing);

private:
    void in_transaction(const std::function<void()>& work);
    void say(const QString& text) const;
    bool held_here(const store::Record& row, double number, int category, int stable) const;
    store::Record item_row(qint64 id);
    void update_item_row(qint64 id, const QVariantHash& values);
    void fill_carried(const store::Record& row, const std::array<double, 12>& monthly);

    store::Database& db_;
    const LivestockCodeLists& lists_;
    int month_;
    int year_;
    int category_ = 0;
    int stable_ = 0;
    StockList stock_;
    QStringList herd_numbers_;
    EntryStamp stamp_;
    CarriedValues carried_;
    double entry_total_ = 0;
};

// The inventory number as the herd number list holds it.
QString herd_number_line(double number);

} // namespace morvel::livestock
