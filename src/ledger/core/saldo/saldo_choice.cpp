/*
 * Turns the typed limit fields into numbers, decides for a journal row whether it belongs to the
 * chosen output, and words the active limits as one text. The fields are parsed into
 * `SaldoLimits`, where an empty one keeps its default, so the row tests need no separate notion of
 * "not filled in". `row_wanted` combines the small tests of the anonymous namespace, and the
 * output decides which of them apply. `restriction_text` finds the active ranges by comparing them
 * with a default `SaldoLimits`.
 */
#include "ledger/core/saldo/saldo_choice.h"

#include "shared/core/action_error.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// Well below 0.01, so it absorbs floating-point noise without letting in an amount a hundredth
// away.
constexpr double kChoiceTolerance = 0.001;

// Blank text gives the fallback. A decimal comma is accepted beside the point, so "12,5" reads as
// 12.5; a space inside the number, as in "1 234", makes the conversion fail and throws with the
// field's caption.
double number_or(const QString& text, double fallback, const QString& caption) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return fallback;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw ActionError(QStringLiteral("\"%1\" v poli %2 není číslo.").arg(t, caption));
    return v;
}

QString general(double x) {
    return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(','));
}

// With `address_small_only` the limit binds only rows of partner 0 and the others pass unchecked.
// The match ignores case and may lie anywhere in the line.
bool address_passes(const SaldoRow& r, const SaldoLimits& l) {
    if (is_blank(l.address)) return true;
    if (l.address_small_only && r.partner != 0) return true;
    return r.address[0].toUpper().contains(l.address.toUpper());
}

// Both ends are inclusive: with an upper limit of 100, the amount 100.00 passes through the
// tolerance, because `<` alone would drop it, and 100.01 fails.
bool amount_passes(double amount, const SaldoLimits& l) {
    const bool from = std::fabs(amount - l.amount_from) < kChoiceTolerance || amount >= l.amount_from;
    const bool to = std::fabs(amount - l.amount_to) < kChoiceTolerance || amount < l.amount_to;
    return from && to;
}

bool direction_passes(const SaldoRow& r, Directions d) {
    switch (d) {
    case Directions::Both: return true;
    case Directions::ReceivedOnly: return r.received;
    case Directions::IssuedOnly: return !r.received;
    }
    return true;
}

// The other outputs go by accounting period, not by day: for year 2024 and month 3, rows of
// 2023/12 and 2024/3 pass and one of 2024/4 does not. Month 99 admits the whole year.
bool date_passes(const SaldoRow& r, const SaldoChoice& c) {
    if (is_current_state(c.output)) return r.posted.days() <= c.day.days(); // no date counts as the earliest
    if (r.year < c.year) return true;
    return r.year == c.year && (c.month == 99 || r.month <= c.month);
}

bool account_passes(const SaldoRow& r, const SaldoLimits& l) {
    if (l.su < 0) return true;
    return r.su == l.su && (l.au < 0 || r.au == l.au);
}

Directions directions_in_use(const SaldoChoice& c) {
    return is_current_state(c.output) ? c.current_directions : c.accounting_directions;
}

} // namespace

SaldoLimits read_saldo_limits(const SaldoLimitTexts& t) {
    SaldoLimits l;
    l.cfa_from = number_or(t.cfa_from, l.cfa_from, QStringLiteral("Číslo faktury od"));
    l.cfa_to = number_or(t.cfa_to, l.cfa_to, QStringLiteral("Číslo faktury do"));
    l.partner_from = int(number_or(t.partner_from, l.partner_from, QStringLiteral("Číslo dod./odb. od")));
    l.partner_to = int(number_or(t.partner_to, l.partner_to, QStringLiteral("Číslo dod./odb. do")));
    l.amount_from = number_or(t.amount_from, l.amount_from, QStringLiteral("Účtovaná částka od"));
    l.amount_to = number_or(t.amount_to, l.amount_to, QStringLiteral("Účtovaná částka do"));
    l.su = int(number_or(t.su, -1, QStringLiteral("Účet SU")));
    // An AU limits nothing without its SU, so it is not even parsed then, and wrong text in it
    // raises no error.
    l.au = l.su < 0 ? -1 : int(number_or(t.au, -1, QStringLiteral("Účet AU")));
    l.address = t.address;
    l.address_small_only = t.address_small_only;
    return l;
}

bool is_current_state(SaldoOutput o) {
    return o == SaldoOutput::CurrentPrint || o == SaldoOutput::CurrentBrowse || o == SaldoOutput::DebtsList;
}

std::optional<Settlement> settlement_in_use(const SaldoChoice& c) {
    switch (c.output) {
    case SaldoOutput::CurrentPrint:
    case SaldoOutput::CurrentBrowse: return c.current_settlement;
    case SaldoOutput::DebtsList:
    case SaldoOutput::AccountingList: return std::nullopt;
    default: return c.accounting_settlement;
    }
}

// The output decides how far the tests go: the accounting list needs only the date, the debts list
// adds direction, partner and account, and the rest go on to address, amount, the "(X)" mark and
// invoice number. Of the settlement filters only `OpenWithoutMatched` has an effect here.
bool row_wanted(const SaldoRow& r, const SaldoChoice& c) {
    const SaldoLimits& l = c.limits;
    if (c.output == SaldoOutput::AccountingList) return date_passes(r, c);
    if (!date_passes(r, c) || !direction_passes(r, directions_in_use(c))) return false;
    if (r.partner < l.partner_from || r.partner > l.partner_to || !account_passes(r, l)) return false;
    if (c.output == SaldoOutput::DebtsList) return true;
    if (!address_passes(r, l) || r.amount == 0) return false;
    if (settlement_in_use(c) == Settlement::OpenWithoutMatched && r.text.toUpper().contains(QStringLiteral("(X)")))
        return false;
    if (r.cfa < l.cfa_from || r.cfa > l.cfa_to) return false;
    return amount_passes(r.amount, l);
}

QString restriction_text(const SaldoChoice& c) {
    const SaldoLimits& l = c.limits;
    // Exact comparison with these defaults works because an empty field leaves its default
    // untouched; typing the default value itself also counts as no limit.
    const SaldoLimits none;
    const QString gap = QStringLiteral("   ");
    QString text;
    if (l.cfa_from != none.cfa_from || l.cfa_to != none.cfa_to)
        text += QStringLiteral("Cfa: ") + general(l.cfa_from) + QLatin1Char('-') + general(l.cfa_to) + gap;
    if (l.partner_from != none.partner_from || l.partner_to != none.partner_to)
        text += QStringLiteral("Dod-Odb: %1-%2").arg(l.partner_from).arg(l.partner_to) + gap;
    if (l.amount_from != none.amount_from || l.amount_to != none.amount_to)
        text += QStringLiteral("Kčs: ") + general(l.amount_from) + QLatin1Char('-') + general(l.amount_to) + gap;
    if (l.su >= 0) {
        text += QStringLiteral("účet: %1").arg(l.su);
        if (l.au >= 0) text += QLatin1Char('/') + zero_pad(l.au, 3);
    }
    // Lists give nullopt here and add no words, and neither does `All`, so both can still end as
    // "bez omezení".
    if (const auto s = settlement_in_use(c)) {
        switch (*s) {
        case Settlement::OpenWithMatched: text += QStringLiteral(" JEN FA NEVYROVNANÉ VČETNĚ VYROVNANÝCH POLOŽEK"); break;
        case Settlement::OpenWithoutMatched: text += QStringLiteral(" JEN FA NEVYROVNANÉ BEZ VYROVNANÝCH POLOŽEK"); break;
        case Settlement::SettledOnly: text += QStringLiteral(" JEN FA VYROVNANÉ"); break;
        case Settlement::All: break;
        }
    }
    if (c.output != SaldoOutput::DebtsList && c.output != SaldoOutput::AccountingList && is_not_blank(l.address))
        text += (l.address_small_only ? QStringLiteral("  F(0): ") : QStringLiteral("  F: ")) + l.address;
    return text.isEmpty() ? QStringLiteral("bez omezení") : text;
}

} // namespace morvel::ledger
