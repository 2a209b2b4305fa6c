#include "service/firm/firm_switch.h"

#include "platform/path_resolver.h"
#include "shared/ini_access.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::service {

namespace {

bool holds_setup(const QString& firm_folder) {
    for (const char* module : {"Firma", "Ucet"}) {
        const QString folder = find_entry(firm_folder, QString::fromLatin1(module));
        if (!folder.isEmpty() && QFileInfo(find_entry(folder, QStringLiteral("Setup.db"))).isFile())
            return true;
    }
    return false;
}

bool ends_in_two_digits(const QString& name) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return name.size() > 2 && digit(name.at(name.size() - 1)) && digit(name.at(name.size() - 2));
}

} // namespace

QStringList firm_module_keys() {
    return {QStringLiteral("uc"), QStringLiteral("mz"), QStringLiteral("ma"),
            QStringLiteral("fa"), QStringLiteral("za"), QStringLiteral("zv")};
}

QStringList list_firm_folders(const QString& data_root) {
    QStringList firms;
    const QDir root(data_root);
    for (const QFileInfo& entry :
         root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (ends_in_two_digits(entry.fileName()) && holds_setup(entry.absoluteFilePath()))
            firms << entry.fileName();
    return firms;
}

void switch_firm(const QString& morvel_ini, const QString& firm) {
    for (const QString& key : firm_module_keys())
        write_ini_string(morvel_ini, QStringLiteral("Firma"), key, firm);
}

} // namespace morvel::service
