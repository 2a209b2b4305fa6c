#pragma once
#include "platform/firebird/firebird_connection.h"

#include <QString>

namespace morvel::service {

// The export's settings in nastaveni.ini of the install root, section [export]: the source folder
// `slozka`, the target database `fb`, and for a database on a server `server`, `port` and
// `uzivatel`. The password is never written there: it lives in the desktop keyring.
struct ExportSettings {
    QString folder;
    QString database;
    QString server;  // empty: the database file is opened on this computer, without a server
    int port = 3050;
    QString user;

    friend bool operator==(const ExportSettings&, const ExportSettings&) = default;
};

QString export_settings_file(const QString& install_root);
ExportSettings read_export_settings(const QString& install_root);
void write_export_settings(const QString& install_root, const ExportSettings& settings);

// The keyring entry of the password of that server and user.
QString morvel9_password_key(const ExportSettings& settings);
firebird::ConnectionSettings morvel9_connection(const ExportSettings& settings, const QString& password);

} // namespace morvel::service
