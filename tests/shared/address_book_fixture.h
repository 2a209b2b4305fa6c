#pragma once
#include "platform/store/database.h"
#include "shared/core/address_book/address_table.h"
#include "shared/core/module_state.h"
#include "support/temp_folder.h"
#include "support/checkout_paths.h"

#include <QFile>

namespace morvel::test {

// A ledger folder with an address book, the templates of the repository and Morvel.ini in a
// temporary install root (module_state() points at them).
struct AddressBookFixture {
    TempFolder temp;
    store::Database db{temp.mkdir("data/FIRMA26/Ucet")};

    AddressBookFixture() {
        ensure_address_table(db);
        ModuleState& s = module_state();
        s.install_root = temp.path();
        s.data_root = temp.file("data");
        s.current_firm = "FIRMA26";
        s.templates_folder = morvel::test::shipped_data(QStringLiteral("sablony"));
        s.developer_mode = false;
    }
    ~AddressBookFixture() { module_state() = ModuleState(); }

    // A partner row; returns its counter.
    qint64 add(int number, const QString& name, const QString& town = {}, const QString& ico = {},
               const QString& short_name = {}) {
        return db.insert(address_table, {{"Cislo", number},
                                         {"Radek1", name},
                                         {"Radek3", "Hlavní 1"},
                                         {"Radek4", town},
                                         {"Psc", "110 00"},
                                         {"Ico", ico},
                                         {"Zkraceny_nazev", short_name}});
    }
    void write_ini(const QByteArray& text) const { temp.write("Morvel.ini", text); }
};

} // namespace morvel::test
