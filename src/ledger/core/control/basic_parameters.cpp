#include "ledger/core/control/basic_parameters.h"

#include "ledger/core/control/control_file.h"
#include "platform/path_resolver.h"
#include "platform/save_file.h"
#include "shared/core/accounting_values.h"
#include "shared/core/text_format.h"
#include "shared/core/vat_rates.h"

#include <QDir>

namespace morvel::ledger {

std::int16_t account_from_text(const QString& text) { return static_cast<std::int16_t>(str_to_int_or_zero(text)); }

QStringList check_basic_parameters(const BasicParameters& entry) {
    QStringList faults;
    const struct {
        const QString* text;
        const char* name;
    } rates[] = {{&entry.basic_rate, "Základní sazba"},
                 {&entry.first_reduced_rate, "První snížená sazba"},
                 {&entry.second_reduced_rate, "Druhá snížená sazba"}};
    for (const auto& r : rates) {
        bool ok = false;
        const double value = QString(*r.text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok || value < 0 || value >= 100)
            faults << QStringLiteral("%1 DPH musí být číslo od 0 do 99.").arg(QString::fromUtf8(r.name));
    }
    return faults;
}

BasicParameters load_basic_parameters(const QString& ledger_folder, int year) {
    const QDir folder(ledger_folder);
    BasicParameters entry;
    entry.record = LedgerControlRecord::load_or_create(folder.filePath(ledger_control_file_name));
    entry.settings = LedgerSettings::load(folder.filePath(ledger_settings_file_name));
    create_accounting_values_table(ledger_folder);  // as the firm opening does
    const VatRateSet statutory = statutory_vat_rates(year);
    const auto stored = [&](const char* name, double fallback) {
        return read_accounting_value(QString::fromLatin1(name), QString::number(fallback), ledger_folder);
    };
    entry.basic_rate = stored("dphs1", statutory.basic);
    entry.first_reduced_rate = stored("dphs2", statutory.reduced1);
    entry.second_reduced_rate = stored("dphs3", statutory.reduced2);
    return entry;
}

void save_basic_parameters(const QString& ledger_folder, const BasicParameters& entry) {
    const QDir folder(ledger_folder);
    // Under the settings file's lock both files are prepared beside their originals before the
    // rates are stored, and put in place only after them, the record last: a failure on the way
    // leaves all three as they were.
    const QString settings_path = resolve_path(folder.filePath(ledger_settings_file_name));
    update_ini(settings_path, [&](IniDocument& ini) {
        entry.settings.apply_to(ini);
        SaveFile settings(settings_path), record(folder.filePath(ledger_control_file_name));
        stage_file(settings, ini.bytes());
        stage_file(record, entry.record.to_bytes());
        create_accounting_values_table(ledger_folder);
        write_accounting_values({{QStringLiteral("dphs1"), entry.basic_rate.trimmed()},
                                 {QStringLiteral("dphs2"), entry.first_reduced_rate.trimmed()},
                                 {QStringLiteral("dphs3"), entry.second_reduced_rate.trimmed()}},
                                ledger_folder);
        commit_file(settings);
        commit_file(record);
        return false;  // written above, with the others
    });
}

} // namespace morvel::ledger
