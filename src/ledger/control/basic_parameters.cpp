#include "ledger/control/basic_parameters.h"

#include "shared/text_format.h"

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

void save_basic_parameters(const QString& ledger_folder, const BasicParameters& entry) {
    const QDir folder(ledger_folder);
    entry.record.save(folder.filePath(ledger_control_file_name));
    entry.settings.save(folder.filePath(ledger_settings_file_name));
}

} // namespace morvel::ledger
