#include "service/core/morvel9/export_settings.h"

#include "platform/ini_file.h"
#include "platform/path_resolver.h"

#include <QDir>

namespace morvel::service {

namespace {

const QString section = QStringLiteral("export");

} // namespace

QString export_settings_file(const QString& install_root) {
    const QString found = find_entry(install_root, QStringLiteral("nastaveni.ini"));
    return found.isEmpty() ? QDir(install_root).filePath(QStringLiteral("nastaveni.ini")) : found;
}

ExportSettings read_export_settings(const QString& install_root) {
    const IniDocument ini = IniDocument::load(export_settings_file(install_root));
    ExportSettings s;
    s.folder = ini.value(section, QStringLiteral("slozka"), QString());
    s.database = ini.value(section, QStringLiteral("fb"), QString());
    s.server = ini.value(section, QStringLiteral("server"), QString());
    bool ok = false;
    const int port = ini.value(section, QStringLiteral("port"), QString()).toInt(&ok);
    if (ok && port > 0 && port < 65536) s.port = port;
    s.user = ini.value(section, QStringLiteral("uzivatel"), QString());
    return s;
}

void write_export_settings(const QString& install_root, const ExportSettings& s) {
    update_ini(export_settings_file(install_root), [&](IniDocument& ini) {
        bool changed = false;
        const auto put = [&](const char* key, const QString& value) {
            if (ini.value(section, QLatin1String(key)) == value) return;
            ini.set_value(section, QLatin1String(key), value);
            changed = true;
        };
        put("slozka", s.folder);
        put("fb", s.database);
        put("server", s.server);
        put("port", QString::number(s.port));
        put("uzivatel", s.user);
        return changed;
    });
}

QString morvel9_password_key(const ExportSettings& s) {
    return QStringLiteral("Morvel9 %1@%2:%3").arg(s.user.trimmed(), s.server.trimmed()).arg(s.port);
}

firebird::ConnectionSettings morvel9_connection(const ExportSettings& s, const QString& password) {
    firebird::ConnectionSettings c;
    c.database = s.database.trimmed();
    c.host = s.server.trimmed();
    c.port = s.port;
    c.user = s.user.trimmed();
    if (c.uses_server()) c.password = password;
    return c;
}

} // namespace morvel::service
