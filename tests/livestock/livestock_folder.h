/*
 * Gives a test its own temporary livestock database together with the code lists read from it. The
 * helpers write one row through the library's save functions and then reload the list it belongs
 * to, so db and lists stay in step. A test that changes the database with its own SQL has to
 * reload lists itself.
 */
#pragma once
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

namespace morvel::test {

// A livestock folder with its seven tables and code lists loaded from them.
struct LivestockFolder {
    // Stays before db: members are built in this order and db opens in temp's path, and on
    // destruction db goes before the folder.
    TempFolder temp;
    store::Database db{temp.path()};
    livestock::LivestockCodeLists lists;

    LivestockFolder() {
        livestock::create_missing_livestock_tables(db);
        lists.load(db);
    }

    void movement(int number, const QString& name, int register_code = 10) {
        livestock::MovementType m{0, number, name, register_code, true, true, 0};
        livestock::save_movement_type(db, m);
        lists.load_movements(db);
    }
    void category(int number, const QString& name, int record_kind = livestock::GroupRecords, bool in_register = false) {
        livestock::Category c;
        c.number = number;
        c.name = name;
        c.price_unit = livestock::PerPiece;
        c.record_kind = record_kind;
        c.in_register = in_register;
        livestock::save_category(db, c);
        lists.load_categories(db);
    }
    void stable(int number, const QString& name, double register_number = 0) {
        livestock::Stable s{0, number, name, register_number, {}};
        livestock::save_stable(db, s);
        lists.load_stables(db);
    }
};

} // namespace morvel::test
