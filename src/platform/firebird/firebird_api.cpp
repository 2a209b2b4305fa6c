#include "platform/firebird/firebird_api.h"

#include <QByteArray>

namespace morvel::firebird::detail {

Firebird::IMaster* master() {
    static Firebird::IMaster* const m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* const u = master()->getUtilInterface();
    return u;
}

QString status_text(Firebird::IStatus* status) {
    QByteArray buffer(2048, '\0');
    util()->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size() - 1), status);
    return QString::fromLocal8Bit(buffer.constData()).trimmed();
}

} // namespace morvel::firebird::detail
