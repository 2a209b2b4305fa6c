#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel {
class SecretStore;
}

namespace morvel::service {

// What the window "Konsolidace firem" keeps in the launcher folder's Morvel.ini (Vorn/Morvel.ini),
// sections Konsolidace, Konsolidace_zipy, Konsolidace_data and Konsolidace_firmy. The FTP password
// lives in the keyring (in memory for the run where none answers), never in the file.
struct ConsolidationSettings {
    int tab = 0;
    QString temp_folder;
    QString ftp_host;
    QString ftp_user;
    QString ftp_password;  // read: only a plain one found in an older file; written: when not empty
    bool ftp_plain = false;  // the site takes plain FTP only: chosen by the user, with a warning
    QString ftp_ca_file;     // the certificate the site is trusted by (its own, self-signed); empty: the system's
    QString send_folder;
    QList<bool> send_modules{false, false, false, false, false, false};  // Uc, Mz, Fa, Ma, Za, Zv
    QStringList zips;
    QStringList targets;
    QString result_folder;
    QString adr1, adr2, adr3, ico, dic;
    QStringList firms;
};

// Vorn/Morvel.ini of the install root.
QString consolidation_ini_path(const QString& install_root);

// Reads the settings; a password found in the file is moved into `secrets` at once and blanked there.
// The keyring is asked nothing otherwise: it may keep a window waiting.
ConsolidationSettings read_consolidation_settings(const QString& ini_path, SecretStore& secrets);
// The kept FTP password; empty when neither the keyring nor this run knows it.
QString kept_ftp_password(SecretStore& secrets);
// Writes them back, the list sections rebuilt from the lines (empty lines included); a password
// given goes to `secrets`.
void write_consolidation_settings(const QString& ini_path, const ConsolidationSettings& settings, SecretStore& secrets);

} // namespace morvel::service
