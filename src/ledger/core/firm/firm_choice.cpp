#include "ledger/core/firm/firm_choice.h"

#include "ledger/core/firm/firm_folders.h"
#include "platform/file_error.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace morvel::ledger {

namespace {

const QString kFirmSection = QStringLiteral("Firma");

void set_current(ModuleState& state, const QString& firm) {
    state.current_firm = firm;
    state.data_ini_path = state.data_root + QLatin1Char('/') + firm + QStringLiteral("/Data.ini");
}

} // namespace

QString restore_current_firm(ModuleState& state) {
    const QString ini = state.morvel_ini_path();
    const QString named = read_ini_string(ini, kFirmSection, state.module_key, QString()).trimmed();
    // Only a folder directly under the data root is a firm; a name that climbs out is none.
    const bool plain = !named.contains(QLatin1Char('/')) && !named.contains(QLatin1Char('\\')) &&
                       named != QLatin1String(".") && named != QLatin1String("..");
    const QString real = real_firm_name(state.data_root, named);
    if (named.isEmpty() || !plain || !QFileInfo(state.data_root + QLatin1Char('/') + real).isDir()) {
        set_current(state, QString());
        return {};
    }
    if (real != named) {
        try {
            write_ini_string(ini, kFirmSection, state.module_key, real);
        } catch (const FileError&) {
            // Only the spelling is mended; a read-only Morvel.ini still lets the firm open.
        }
    }
    set_current(state, real);
    return real;
}

void choose_current_firm(ModuleState& state, const QString& firm) {
    set_current(state, firm);
    if (!firm.isEmpty()) write_ini_string(state.morvel_ini_path(), kFirmSection, state.module_key, firm);
}

FirmChoiceCalls firm_choice_calls() {
    return {&restore_current_firm, &choose_current_firm, [](const QString& data_root) {
                return list_firm_folders(data_root, [] { QCoreApplication::processEvents(); });
            }};
}

} // namespace morvel::ledger
