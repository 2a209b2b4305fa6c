#include "shared/core/bank_files/bank_file_fields.h"

#include "platform/file_error.h"
#include "shared/core/text_format.h"

namespace morvel::bank_files {

namespace {

QString without_trailing_spaces(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    return text.left(end);
}

QString account_part(const QString& part, int room, const QString& account, bool required) {
    const QString digits = part.trimmed();
    bool only_digits = digits.size() <= room && !(required && digits.isEmpty());
    for (QChar c : digits) only_digits = only_digits && c.isDigit() && c.unicode() < 128;
    if (!only_digits) throw FileError(QStringLiteral("Číslo účtu \"%1\" není platné.").arg(account));
    return digits.rightJustified(room, QLatin1Char('0'));
}

QString hellers_digits(std::int64_t hellers, int room) {
    const QString digits = QString::number(hellers);
    if (hellers < 0 || digits.size() > room)
        throw FileError(QStringLiteral("Částka %1 Kč se do souboru pro banku nevejde.")
                            .arg(QString::number(static_cast<double>(hellers) / 100, 'f', 2)));
    return digits;
}

} // namespace

QString zero_padded(const QString& text, int width) {
    return without_trailing_spaces(text).rightJustified(width, QLatin1Char('0')).left(width);
}

QString space_padded(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

QString hellers_field(std::int64_t hellers, int width) {
    return hellers_digits(hellers, width - 1).rightJustified(width, QLatin1Char('0'));
}

QString spaced_hellers(std::int64_t hellers, int width) {
    return hellers_digits(hellers, width).rightJustified(3, QLatin1Char('0')).rightJustified(width, QLatin1Char(' '));
}

CzechAccount CzechAccount::parse(const QString& account) {
    const QString text = account.trimmed();
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) return {QStringLiteral("000000"), account_part(text, 10, account, true)};
    return {account_part(text.left(dash), 6, account, false), account_part(text.mid(dash + 1), 10, account, true)};
}

QString CzechAccount::dash_when_prefixed() const {
    return prefix == QLatin1String("000000") ? digits16() : with_dash();
}

QString hellers_text(std::int64_t hellers) { return format_grouped(static_cast<double>(hellers) / 100); }

} // namespace morvel::bank_files
