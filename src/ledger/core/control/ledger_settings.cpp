#include "ledger/core/control/ledger_settings.h"

#include "platform/path_resolver.h"
#include "shared/core/ini_access.h"

#include <utility>
#include <vector>

namespace morvel::ledger {

namespace {

const QString mfcr = QStringLiteral("mfcr");
const QString details = QStringLiteral("ucetni_doklad_podrobnosti");

// The text keys with the member each one fills.
std::vector<std::pair<QString, QString LedgerSettings::*>> mfcr_texts() {
    return {{"sest_prijmeni", &LedgerSettings::sest_prijmeni}, {"sest_jmeno", &LedgerSettings::sest_jmeno},
            {"sest_telef", &LedgerSettings::sest_telef},       {"c_pracufo", &LedgerSettings::c_pracufo},
            {"c_okec", &LedgerSettings::c_okec},
            {"email", &LedgerSettings::email},                 {"id_dats", &LedgerSettings::id_dats},
            {"jmeno", &LedgerSettings::jmeno},                 {"prijmeni", &LedgerSettings::prijmeni},
            {"opr_jmeno", &LedgerSettings::opr_jmeno},         {"opr_prijmeni", &LedgerSettings::opr_prijmeni},
            {"opr_postaveni", &LedgerSettings::opr_postaveni}};
}

std::vector<std::pair<QString, QString LedgerSettings::*>> detail_texts() {
    return {{"prikazce", &LedgerSettings::prikazce},
            {"spravce", &LedgerSettings::spravce},
            {"prubezna_kontrola", &LedgerSettings::prubezna_kontrola},
            {"nasledna_kontrola", &LedgerSettings::nasledna_kontrola}};
}

} // namespace

LedgerSettings LedgerSettings::load(const QString& written_path) {
    const QString ini_path = resolve_path(written_path);
    LedgerSettings s;
    for (const auto& [key, member] : mfcr_texts()) s.*member = read_ini_string(ini_path, mfcr, key, QString());
    s.typ_ds = read_ini_integer(ini_path, mfcr, QStringLiteral("typ_ds"), 1);
    s.c_ufo = read_ini_integer(ini_path, mfcr, QStringLiteral("c_ufo"), 0);
    s.tisk_informaci = read_ini_bool(ini_path, details, QStringLiteral("tisk_informaci"), false);
    for (const auto& [key, member] : detail_texts()) s.*member = read_ini_string(ini_path, details, key, QString());
    return s;
}

void LedgerSettings::apply_to(IniDocument& ini) const {
    for (const auto& [key, member] : mfcr_texts()) ini.set_value(mfcr, key, this->*member);
    ini.set_value(mfcr, QStringLiteral("typ_ds"), QString::number(typ_ds));
    ini.set_value(mfcr, QStringLiteral("c_ufo"), QString::number(c_ufo));
    ini.set_value(details, QStringLiteral("tisk_informaci"), tisk_informaci ? QStringLiteral("1") : QStringLiteral("0"));
    for (const auto& [key, member] : detail_texts()) ini.set_value(details, key, this->*member);
}

void LedgerSettings::save(const QString& ini_path) const {
    update_ini(resolve_path(ini_path), [this](IniDocument& ini) {
        apply_to(ini);
        return true;
    });
}

const QStringList& tax_office_names() {
    static const QStringList names{
        QStringLiteral("451  - Praha"),
        QStringLiteral("452 - Středočeský kraj"),
        QStringLiteral("453 - Jihočeský kraj"),
        QStringLiteral("454 - Plzeňský kraj"),
        QStringLiteral("455 - Karlovarský kraj"),
        QStringLiteral("456 - Ústecký kraj"),
        QStringLiteral("457 - Liberecký kraj"),
        QStringLiteral("458 - Královohradecký kraj"),
        QStringLiteral("459 - Pardubický kraj"),
        QStringLiteral("460 - Kraj Vysočina"),
        QStringLiteral("461 - Jihomoravský kraj"),
        QStringLiteral("462 - Olomoucký kraj"),
        QStringLiteral("463 - Moravskoslezský kraj"),
        QStringLiteral("464 - Zlínský kraj"),
        QStringLiteral("013 - Specializovaný úřad"),
    };
    return names;
}

} // namespace morvel::ledger
