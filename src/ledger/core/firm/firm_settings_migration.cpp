#include "ledger/core/firm/firm_settings_migration.h"

#include "ledger/core/control/ledger_settings.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shared/core/accounting_values.h"
#include "shared/core/action_error.h"

namespace morvel::ledger {

namespace {

struct MovedKey {
    const char* section;
    const char* key;
    const char* value_name;
};

constexpr MovedKey kMovedKeys[] = {
    {"Firma", "Telefon", "fir_telefon_ucetni"},
    {"Firma", "PravniForma", "fir_pravni_forma"},
    {"Firma", "PredmetPodnikani", "fir_predmet_podnikani"},
    {"Konfigurace", "dan3", "dphs3"},
};

} // namespace

void migrate_firm_settings(const QString& ledger_folder) {
    const QString ini = find_entry(ledger_folder, ledger_settings_file_name);
    if (ini.isEmpty()) return;
    update_ini(ini, [&](IniDocument& doc) {
        bool changed = false;
        for (const MovedKey& moved : kMovedKeys) {
            const QString section = QString::fromLatin1(moved.section);
            const QString key = QString::fromLatin1(moved.key);
            const auto value = doc.value(section, key);
            if (!value) continue;
            try {
                write_accounting_value(QString::fromLatin1(moved.value_name), *value, ledger_folder);
            } catch (const ActionError&) {
                continue;
            }
            doc.remove_key(section, key);
            changed = true;
        }
        return changed;
    });
}

} // namespace morvel::ledger
