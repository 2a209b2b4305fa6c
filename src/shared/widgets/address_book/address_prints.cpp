#include "shared/widgets/address_book/address_prints.h"

#include "platform/store/table_cursor.h"
#include "shared/core/company_numbers.h"
#include "shared/widgets/grid_helpers/template_print.h"

namespace morvel {

const QList<AddressPrintForm>& address_print_forms() {
    static const QList<AddressPrintForm> forms{
        {QStringLiteral("TForm139"),
         QStringLiteral("[adresar_tisky] Přehled adres"),
         QStringLiteral("uc_adresar.fr3"),
         false,
         {}},
        {QStringLiteral("TForm179"),
         QStringLiteral("[adresy_tisky] adresy_obalka"),
         QStringLiteral("adresy_obalka_dl.fr3"),
         true,
         {}},
        {QStringLiteral("TFSest001"),
         QStringLiteral("[adresy_tisky] adresy_obalka_c5"),
         QStringLiteral("adresy_obalka_c5.fr3"),
         true,
         {}},
        {QStringLiteral("TFSest002"), QStringLiteral("[adresy_tisky] adresy_obalka_c5_okenko"),
         QStringLiteral("adresy_obalka_c5_okenko.fr3"), true,
         QStringLiteral(
             "Adresa se vytiskne na vložený průvodní papír A4, který přehnete a vložíte o obálky C5 s "
             "okénkem.")},
        {QStringLiteral("TFSest003"),
         QStringLiteral("[adresy_tisky] adresy_obalka_c6"),
         QStringLiteral("adresy_obalka_c6.fr3"),
         true,
         {}},
    };
    return forms;
}

report::DataSources address_print_sources(const store::TableCursor& list, std::optional<qint64> only_number) {
    report::DataSources sources;
    const auto keep = [only_number](const store::Record& r) {
        return !only_number || r.value(QStringLiteral("Cislo")).toLongLong() == *only_number;
    };
    sources.add(QStringLiteral("adresy"), cursor_dataset(list, keep)).set(QStringLiteral("filtr"), QString());
    return sources;
}

report::DataSources invalid_ico_sources(const store::TableCursor& list) {
    report::DataSources sources;
    sources.add(QStringLiteral("adresy_neplatna_ico"), cursor_dataset(list, [](const store::Record& r) {
                    const QString ico = r.text(QStringLiteral("Ico")).trimmed();
                    return !ico.isEmpty() && !is_valid_ico(ico);
                }));
    return sources;
}

} // namespace morvel
