#include "shared/core/table_upgrade/jmhz_tables.h"

#include "shared/core/table_upgrade/upgrade_steps.h"

#include <QDir>

namespace morvel::table_upgrade {

store::TableDef jmhz_attributes_table_def() {
    return store::TableBuilder("karty")
        .integer("cislo")
        .text("id", 10)
        .text("hodnota", 255)
        .primaryIndex("Index1", {"cislo", "id"});
}

store::TableDef jmhz_registrations_table_def() {
    return store::TableBuilder("regzec")
        .autoInc("pocitadlo")
        .text("guid", 38)
        .integer("akce")
        .date("platno")
        .date("vyplneno")
        .logical("oznaceno")
        .primaryIndex("Index1", {"pocitadlo"});
}

store::TableDef jmhz_employees_table_def() {
    return store::TableBuilder("pod_zam")
        .autoInc("pocitadlo")
        .integer("podani")
        .integer("cislo")
        .primaryIndex("Index1", {"pocitadlo"})
        .index("ixPodaniPodani", {"podani"})
        .index("ixPodaniPodaniCislo", {"podani", "cislo"});
}

store::TableDef jmhz_found_values_table_def() {
    return store::TableBuilder("zam_atr")
        .autoInc("pocitadlo")
        .integer("master")
        .integer("cislo")
        .text("id", 10)
        .text("hodnota", 200)
        .text("popis", 100)
        .primaryIndex("Index1", {"pocitadlo"})
        .index("ixZamatr0", {"master"})
        .index("ixZamatr1", {"cislo", "id"});
}

void create_jmhz_tables(UpgradeFolder& mzdy) {
    // Only into a payroll the payroll program founded: every module's opening runs this, and an
    // opening creates no other module's tables (the next year's empty Mzdy stays empty).
    if (!QDir(mzdy.db().folder()).exists() || !mzdy.has(QStringLiteral("Os_karty"))) return;
    for (const store::TableDef& def : {jmhz_attributes_table_def(), jmhz_registrations_table_def(),
                                       jmhz_employees_table_def(), jmhz_found_values_table_def()}) {
        if (!mzdy.has(def.name)) {
            try {
                mzdy.db().createTable(def);
            } catch (const store::StoreError& e) {
                mzdy.postpone(def.name + QStringLiteral(" - ") + e.message());
            }
            continue;
        }
        for (const store::IndexDef& index : def.indexes) mzdy.ensure_index(def.name, index);
    }
}

} // namespace morvel::table_upgrade
