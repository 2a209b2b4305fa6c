#pragma once
#include "platform/report/data_sources.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

inline const QString cattle_stable_template = QStringLiteral("zv_Stájový registr skotu.fr3");
inline const QString livestock_presets_file = QStringLiteral("setup_zodoziv.ini");

// The presets of the cattle stable register, kept in setup_zodoziv.ini beside the program.
struct CattleStablePresets {
    QString heifer_codes, bull_codes, birth_movements;
    int stable = -1;
    static CattleStablePresets load(const QString& program_folder);
    void save(const QString& program_folder) const;
};

enum class StableRecordChoice { All, Held, Removed };
enum class StableRegisterOrder { ByEntryDate, ByNumber };

struct CattleStableRequest {
    int stable = 0;
    int category_from = 0, category_to = 0;
    StableRecordChoice records = StableRecordChoice::All;
    StableRegisterOrder order = StableRegisterOrder::ByEntryDate;
    QString heifer_codes, bull_codes, birth_movements;
};

// "J" when the last three digits of the number are among the heifer codes, "B" (which wins) among
// the bull codes, else "-".
QString animal_sex(const QString& number_text, const QString& heifer_codes, const QString& bull_codes);

// The register's rows (data set "frxDBDataset1") in the chosen order, and the texts the template
// shows: "tisknuto_pro_staj" and "nazev_firmy".
report::DataSources cattle_stable_register_sources(store::Database& db, const CattleStableRequest& request,
                                                   const QString& firm_line);

} // namespace morvel::livestock
