#pragma once
#include "service/core/firm/service_session.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/widgets/program_frame.h"
#include "support/firm_fixture.h"

#include <QStringList>

namespace morvel::test {

// An install root for the service program: Morvel.ini naming the firm AGRO23 under the given
// module keys, the module state and the program's session pointed at it.
struct ServiceFixture {
    TempFolder temp;
    FirmFixture firm{temp, QStringLiteral("AGRO23")};
    QString ini = temp.file(QStringLiteral("Morvel.ini"));

    explicit ServiceFixture(const QStringList& module_keys = {QStringLiteral("uc")}) {
        for (const QString& key : module_keys)
            write_ini_string(ini, QStringLiteral("Firma"), key, firm.firm());
        firm.makeCurrent();
        module_state().install_root = temp.path();
        service::service_session() = service::ServiceSession(ini, firm.dataRoot(), firm.firm());
        set_program_title(QStringLiteral("Morvel Obslužné"));
    }
};

} // namespace morvel::test
