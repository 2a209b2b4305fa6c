#include "shared/core/ini_access.h"

#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"

#include <optional>

namespace morvel {

namespace {

const QString kLineBreak = QStringLiteral("\\linebreak");

// Decimal, or "0x" hexadecimal of up to 32 bits (0xFFFFFFFF reads as -1, as such files were
// written by 32-bit programs).
std::optional<int> parse_integer(const QString& text) {
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        if (digits.startsWith(u'+') || digits.startsWith(u'-')) return std::nullopt;
        const uint value = digits.toUInt(&ok, 16);
        return ok ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString required_path(const QString& path) {
    if (path.isEmpty()) throw ActionError(QStringLiteral("Není otevřena žádná firma."));
    return path;
}

} // namespace

QString read_ini_string(const QString& file, const QString& section, const QString& key,
                        const QString& default_value) {
    return read_ini_value(file, section, key, default_value);
}

int read_ini_integer(const QString& file, const QString& section, const QString& key, int default_value) {
    return parse_integer(read_ini_value(file, section, key, QString())).value_or(default_value);
}

bool read_ini_bool(const QString& file, const QString& section, const QString& key, bool default_value) {
    const std::optional<int> value = parse_integer(read_ini_value(file, section, key, QString()));
    return value ? *value != 0 : default_value;
}

void write_ini_string(const QString& file, const QString& section, const QString& key, const QString& text) {
    write_ini_value(file, section, key, text);
}

void write_ini_integer(const QString& file, const QString& section, const QString& key, int value) {
    write_ini_value(file, section, key, QString::number(value));
}

void write_ini_bool(const QString& file, const QString& section, const QString& key, bool value) {
    write_ini_value(file, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void memo_text_to_ini(const QString& file, const QString& section, const QString& key, const QString& text) {
    QString stored = text;
    stored.replace(QLatin1String("\r\n"), kLineBreak);
    stored.replace(u'\r', kLineBreak);
    stored.replace(u'\n', kLineBreak);
    write_ini_value(file, section, key, stored);
}

QString memo_text_from_ini(const QString& file, const QString& section, const QString& key) {
    QString text = IniDocument::load(file).value(section, key, QString());
    text.replace(kLineBreak, QLatin1String("\n"));
    return text;
}

QString firm_ini_path() {
    const QString firm = module_state().firm_folder();
    if (firm.isEmpty()) return QString();
    return resolve_path(firm + QStringLiteral("/Ucet/Firma.ini"));
}

QString read_firm_ini(const QString& section, const QString& key, const QString& default_value) {
    const QString path = firm_ini_path();
    return path.isEmpty() ? default_value : read_ini_string(path, section, key, default_value);
}

void write_firm_ini(const QString& section, const QString& key, const QString& text) {
    write_ini_string(required_path(firm_ini_path()), section, key, text);
}

QString read_data_ini(const QString& section, const QString& key, const QString& default_value) {
    const QString path = module_state().data_ini_path;
    return path.isEmpty() ? default_value : read_ini_string(resolve_path(path), section, key, default_value);
}

void write_data_ini(const QString& section, const QString& key, const QString& text) {
    write_ini_string(resolve_path(required_path(module_state().data_ini_path)), section, key, text);
}

} // namespace morvel
