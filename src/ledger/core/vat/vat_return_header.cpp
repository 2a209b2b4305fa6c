/*
 * Loads and saves the heading data of a VAT return in one section of an ini file. The plain texts
 * go through a shared list of key names, so loading and saving cover the same ones; the counts,
 * payer type and flag are handled one by one. Counts are held as text and checked only on saving.
 */
#include "ledger/core/vat/vat_return_header.h"

#include "platform/file_error.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shared/core/ini_access.h"

namespace morvel::ledger {

namespace {

const QString header_section = QStringLiteral("PriznaniDPH");

// Blank text means the default; anything but a whole number of at least 0 throws and so ends the
// save.
int count_of(const QString& text, int default_value, const QString& what) {
    if (text.trimmed().isEmpty()) return default_value;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0) throw FileError(QStringLiteral("%1 musí být celé číslo bez znaménka.").arg(what));
    return n;
}

} // namespace

const QStringList& VatReturnHeader::text_keys() {
    // The names serve both as ini keys and as keys of the texts map. Renaming one would leave a
    // value stored under the old name unread.
    static const QStringList keys{
        "FinancniUrad",      "UzemniPracoviste",   "Dic",           "Ic",
        "Rozliseni4",        "Rozliseni6",         "Pravnicka1",    "Pravnicka2",
        "Pravnicka3",        "FyzickaPrijmeni",    "FyzickaJmeno",  "FyzickaTitul",
        "Psc",               "Obec",               "Ulice",         "Cp",
        "Co",                "Stat",               "Telefon",       "Email",
        "Cinnost",           "ProhlaseniPrijmeni", "ProhlaseniJmeno", "ProhlaseniVztah",
        "ProhlaseniSestavilJmeno", "ProhlaseniSestavilPrijmeni", "ProhlaseniTelefon"};
    return keys;
}

VatReturnHeader VatReturnHeader::load(const QString& written_path) {
    const QString path = resolve_path(written_path);
    VatReturnHeader h;
    for (const QString& key : text_keys()) h.texts.insert(key, read_ini_string(path, header_section, key, QString()));
    h.duvody = read_ini_string(path, header_section, QStringLiteral("Duvody"), QString());
    h.sheets = QString::number(read_ini_integer(path, header_section, QStringLiteral("PocetListu"), 1));
    h.attachments = QString::number(read_ini_integer(path, header_section, QStringLiteral("PocetPriloh"), 0));
    h.payer_type = read_ini_integer(path, header_section, QStringLiteral("TypPlatce"), 0);
    h.no_section_c = read_ini_bool(path, header_section, QStringLiteral("Trans"), false);
    return h;
}

void VatReturnHeader::save(const QString& written_path) const {
    // Both counts are checked before the update of the file begins, so a bad entry throws and
    // leaves it as it was.
    const int sheet_count = count_of(sheets, 1, QStringLiteral("Počet listů"));
    const int attachment_count = count_of(attachments, 0, QStringLiteral("Počet příloh"));
    update_ini(resolve_path(written_path), [&](IniDocument& ini) {
        // A key missing from texts is written as an empty value.
        for (const QString& key : text_keys()) ini.set_value(header_section, key, texts.value(key));
        ini.set_value(header_section, QStringLiteral("PocetListu"), QString::number(sheet_count));
        ini.set_value(header_section, QStringLiteral("PocetPriloh"), QString::number(attachment_count));
        ini.set_value(header_section, QStringLiteral("TypPlatce"), QString::number(payer_type));
        ini.set_value(header_section, QStringLiteral("Trans"), no_section_c ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    });
}

} // namespace morvel::ledger
