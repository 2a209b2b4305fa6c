#include "service/core/consolidation/consolidation_settings.h"

#include "platform/ini_file.h"
#include "platform/private_files.h"
#include "shared/core/keyring_secrets.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::service {

namespace {

const QString kSection = QStringLiteral("Konsolidace");
const QString kZips = QStringLiteral("Konsolidace_zipy");
const QString kTargets = QStringLiteral("Konsolidace_data");
const QString kFirms = QStringLiteral("Konsolidace_firmy");
const QString kPasswordKey = QStringLiteral("Ftp_heslo");
// The keyring's name of the FTP password.
const QString kSecretName = QStringLiteral("Konsolidace/Ftp_heslo");

const char* const module_keys[6] = {"Odeslat_Uc", "Odeslat_Mz", "Odeslat_Fa", "Odeslat_Ma", "Odeslat_Za", "Odeslat_Zv"};

QStringList list_section(const IniDocument& ini, const QString& section) {
    QStringList lines;
    for (const QString& key : ini.keys(section)) lines << ini.value(section, key, {});
    return lines;
}

void write_list(IniDocument& ini, const QString& section, const QString& prefix, const QStringList& lines) {
    ini.remove_section(section);
    for (int i = 0; i < lines.size(); ++i) ini.set_value(section, prefix + QString::number(i), lines[i]);
}

bool flag(const IniDocument& ini, const QString& key) {
    const QString v = ini.value(kSection, key, QStringLiteral("0")).trimmed();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString consolidation_ini_path(const QString& install_root) {
    return QDir(install_root).filePath(QStringLiteral("Vorn/Morvel.ini"));
}

ConsolidationSettings read_consolidation_settings(const QString& ini_path, SecretStore& secrets) {
    const IniDocument ini = IniDocument::load(ini_path);
    ConsolidationSettings s;
    s.tab = ini.value(kSection, QStringLiteral("aktivni_zalozka"), QStringLiteral("0")).toInt();
    s.temp_folder = ini.value(kSection, QStringLiteral("Docasna_slozka"), QDir::home().filePath(QStringLiteral("Temp")));
    s.ftp_host = ini.value(kSection, QStringLiteral("Ftp_hostitel"), {});
    s.ftp_user = ini.value(kSection, QStringLiteral("Ftp_uzivatel"), {});
    s.ftp_plain = flag(ini, QStringLiteral("Ftp_bez_sifrovani"));
    s.ftp_ca_file = ini.value(kSection, QStringLiteral("Ftp_certifikat"), {});
    s.send_folder = ini.value(kSection, QStringLiteral("Odeslat_Data"), {});
    for (int i = 0; i < 6; ++i) s.send_modules[i] = flag(ini, QLatin1String(module_keys[i]));
    s.zips = list_section(ini, kZips);
    s.targets = list_section(ini, kTargets);
    s.result_folder = ini.value(kSection, QStringLiteral("Sumarizovana_Cesta"), QDir::home().filePath(QStringLiteral("SUM13")));
    s.adr1 = ini.value(kSection, QStringLiteral("Sumarizovana_Adr1"), {});
    s.adr2 = ini.value(kSection, QStringLiteral("Sumarizovana_Adr2"), {});
    s.adr3 = ini.value(kSection, QStringLiteral("Sumarizovana_Adr3"), {});
    s.ico = ini.value(kSection, QStringLiteral("Sumarizovana_IC"), {});
    s.dic = ini.value(kSection, QStringLiteral("Sumarizovana_DIC"), {});
    s.firms = list_section(ini, kFirms);

    const QString plain = ini.value(kSection, kPasswordKey, {});
    if (!plain.isEmpty()) {
        // An older file held the password itself: it goes to the keyring and leaves the file now.
        secrets.write(kSecretName, plain);
        update_ini(ini_path, [](IniDocument& doc) {
            doc.set_value(kSection, kPasswordKey, QString());
            return true;
        });
        s.ftp_password = plain;
    }
    return s;
}

QString kept_ftp_password(SecretStore& secrets) {
    return secrets.read(kSecretName).value_or(QString());
}

void write_consolidation_settings(const QString& ini_path, const ConsolidationSettings& s, SecretStore& secrets) {
    if (!s.ftp_password.isEmpty()) secrets.write(kSecretName, s.ftp_password);
    make_private_folder(QFileInfo(ini_path).absolutePath());
    update_ini(ini_path, [&](IniDocument& ini) {
        ini.set_value(kSection, QStringLiteral("aktivni_zalozka"), QString::number(s.tab));
        ini.set_value(kSection, QStringLiteral("Docasna_slozka"), s.temp_folder);
        ini.set_value(kSection, QStringLiteral("Ftp_hostitel"), s.ftp_host);
        ini.set_value(kSection, QStringLiteral("Ftp_uzivatel"), s.ftp_user);
        ini.set_value(kSection, kPasswordKey, QString());
        ini.set_value(kSection, QStringLiteral("Ftp_bez_sifrovani"), s.ftp_plain ? QStringLiteral("1") : QStringLiteral("0"));
        ini.set_value(kSection, QStringLiteral("Ftp_certifikat"), s.ftp_ca_file);
        ini.set_value(kSection, QStringLiteral("Odeslat_Data"), s.send_folder);
        for (int i = 0; i < 6; ++i)
            ini.set_value(kSection, QLatin1String(module_keys[i]), s.send_modules.value(i) ? QStringLiteral("1") : QStringLiteral("0"));
        write_list(ini, kZips, QStringLiteral("zip_"), s.zips);
        write_list(ini, kTargets, QStringLiteral("data_"), s.targets);
        ini.set_value(kSection, QStringLiteral("Sumarizovana_Cesta"), s.result_folder);
        ini.set_value(kSection, QStringLiteral("Sumarizovana_Adr1"), s.adr1);
        ini.set_value(kSection, QStringLiteral("Sumarizovana_Adr2"), s.adr2);
        ini.set_value(kSection, QStringLiteral("Sumarizovana_Adr3"), s.adr3);
        ini.set_value(kSection, QStringLiteral("Sumarizovana_IC"), s.ico);
        ini.set_value(kSection, QStringLiteral("Sumarizovana_DIC"), s.dic);
        write_list(ini, kFirms, QStringLiteral("firma_"), s.firms);
        return true;
    });
}

} // namespace morvel::service
