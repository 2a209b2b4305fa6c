#include "shared/core/vat_rates.h"

#include "shared/core/accounting_values.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel {

VatRateSet statutory_vat_rates(int year) {
    struct Period {
        int from, to;
        VatRateSet rates;
    };
    static const Period periods[] = {
        {1993, 1994, {23, 5, 0}},  {1995, 2003, {22, 5, 0}},  {2004, 2007, {19, 5, 0}},
        {2008, 2009, {19, 9, 0}},  {2010, 2011, {20, 10, 0}}, {2012, 2012, {20, 14, 0}},
        {2013, 2014, {21, 15, 0}}, {2015, 2023, {21, 15, 10}}, {2024, 3000, {21, 12, 0}},
    };
    for (const Period& p : periods)
        if (year >= p.from && year <= p.to) return p.rates;
    return {};
}

bool is_vat_rate_name(const QString& name) {
    return name.compare(QLatin1String("dphs1"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("dphs2"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("dphs3"), Qt::CaseInsensitive) == 0;
}

std::optional<double> parse_vat_rate(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

VatRateSet read_vat_rates(const VatRateSet& defaults, const QString& ledger_folder) {
    auto rate = [&](const char* name, double fallback) {
        const QString stored = read_accounting_value(QString::fromLatin1(name), QString(), ledger_folder);
        return parse_vat_rate(stored).value_or(fallback);
    };
    return {rate("dphs1", defaults.basic), rate("dphs2", defaults.reduced1), rate("dphs3", defaults.reduced2)};
}

std::optional<VatRateSet> check_vat_rates(int year, const std::function<bool(const QString&)>& ask,
                                          const QString& ledger_folder) {
    const VatRateSet statutory = statutory_vat_rates(year);
    // A missing rate reads as 0; one that is not a number counts as different, so the user is
    // offered the right one instead of the check failing.
    auto stored_rate = [&](const char* name) {
        const QString text = read_accounting_value(QString::fromLatin1(name), QStringLiteral("0"), ledger_folder);
        return parse_vat_rate(text).value_or(NAN);
    };
    const VatRateSet stored{stored_rate("dphs1"), stored_rate("dphs2"), stored_rate("dphs3")};
    if (stored == statutory) return std::nullopt;
    const QString question = QStringLiteral("Pro rok %1 jsou nesprávně nastaveny sazby DPH.\r\rChcete nastavit správné hodnoty?").arg(year);
    if (!ask(question)) return std::nullopt;
    write_accounting_value(QStringLiteral("dphs1"), format_grouped(statutory.basic), ledger_folder);
    write_accounting_value(QStringLiteral("dphs2"), format_grouped(statutory.reduced1), ledger_folder);
    write_accounting_value(QStringLiteral("dphs3"), format_grouped(statutory.reduced2), ledger_folder);
    return read_vat_rates({21, 12, 0}, ledger_folder);
}

std::optional<VatRateSet> check_vat_rates(int year) {
    return check_vat_rates(year, [](const QString& q) { return ask_yes_no(q, QString()); });
}

} // namespace morvel
