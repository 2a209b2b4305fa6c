#include "platform/local_time_zone.h"

#include <QFileInfo>
#include <QtGlobal>

namespace morvel {

void read_local_time_zone_once() {
    static const bool settled = [] {
        if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
        return true;
    }();
    (void)settled;
}

} // namespace morvel
