#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// A row of Pohyby: which movement exists and how it is entered.
struct MovementType {
    qint64 id = 0;
    int number = 0;
    QString name;
    int register_code = 0;  // Cislo_UE: the event reported to the central register
    bool pieces = true;     // Kusy_zadavat
    bool kilograms = true;  // Kilogramy_zadavat
    int price_offer = 0;    // predsazovat_cenu: 0 none, 1 average, 2 rearing price, 3 gain price
};

// Record kinds of a category (Jaka_evidence) and price units (Jaka_cena).
enum RecordKind { GroupRecords = 1, ItemRecords = 2, ItemRecordsWithAssets = 3 };
enum PriceUnit { PerPiece = 1, PerKilogram = 2 };

// A row of Kateg: a category, or with a number X00 the header of animal group X (name only).
struct Category {
    qint64 id = 0;
    int number = 0;
    QString name;
    int synthetic_account = 0, analytic_account = 0, output = 0;
    double rearing_price = 0, gain_price = 0;
    int price_unit = 0;
    int record_kind = 0;
    QString permitted_movements;  // rule A: "01,05,48"
    QString permitted_transfers;  // rule B: "201,202"
    QString permitted_stables;    // rule C: "01,03-07"
    QString stable_centres;       // rule D: "01:10,03-07:20"
    bool in_register = false;     // je_UE
    // The breeding herd's depreciation (record kind 3 only); percentages kept whole at any size.
    int accounting_group = 0, depreciation_group = 0;
    QString classification;       // Skp "xx.xx.xx"
    double accounting_percent = 0;
    int tax_group = 0;
    double tax_percent = 0;
    int which_year = 0;

    bool is_group_header() const { return number % 100 == 0; }
};

// A row of Staje.
struct Stable {
    qint64 id = 0;
    int number = 0;
    QString name;
    double register_number = 0;  // Cislo_UE: the holding's ten-digit number
    QString pig_mark;            // Cislo_UE_prasata: the tattoo mark of its pigs
};

// The three code lists in memory, each in the order its rows were first written, so that movement
// entry, posting and reports never query the code tables row by row. Every lookup takes the first
// match; a number of more digits than its code (or below 0) never matches.
class LivestockCodeLists {
public:
    void load(store::Database& db);  // all three, movements first
    void load_movements(store::Database& db);
    void load_categories(store::Database& db);
    void load_stables(store::Database& db);

    const std::vector<MovementType>& movements() const { return movements_; }
    const std::vector<Category>& categories() const { return categories_; }
    const std::vector<Stable>& stables() const { return stables_; }

    const MovementType* movement(int number) const;
    const Category* category(int number) const;
    const Stable* stable(int number) const;

    bool movement_exists(int number) const { return movement(number) != nullptr; }
    bool category_exists(int number) const { return category(number) != nullptr; }
    bool stable_exists(int number) const { return stable(number) != nullptr; }

    // The price unit and the record kind of a category; 9 when it is not listed.
    int price_unit(int category) const;
    int record_kind(int category) const;
    // Names filled with spaces to 30 characters, or "neznámý pohyb", "neznámá kategorie", "neznámá stáj".
    QString movement_name(int number) const;
    QString category_name(int number) const;
    QString stable_name(int number) const;
    bool tracked_in_register(int category) const;
    // The register event of a movement; 99 when it is not listed.
    int register_event(int movement) const;
    // The holding's register number of a stable (0 when empty); 9999999999 when it is not listed.
    double stable_register_number(int stable) const;

private:
    std::vector<MovementType> movements_;
    std::vector<Category> categories_;
    std::vector<Stable> stables_;
};

// A day and month typed "DDMM" that is a day of `year`; February has 29 days in a year divisible by 4.
bool day_of_year_ok(const QString& ddmm, int year);

// Rows read from the tables in the order of their first writing.
std::vector<MovementType> read_movement_types(store::Database& db);
std::vector<Category> read_categories(store::Database& db);
std::vector<Stable> read_stables(store::Database& db);

} // namespace morvel::livestock
