/*
 * Searches code lists whose entries are fixed-width text, a key in front and the allowed centres
 * or a text behind it. Typed cells are first padded to the key's width, and a prefix match then
 * finds the entry. The account and output checks pass its centre part on to centre_allowed.
 */
#include "ledger/core/entry/code_list_lookups.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

QString padded(const QString& cell, int width) {
    return zero_pad(cell_integer(cell), width);
}

const QString* first_with_prefix(const QStringList& list, const QString& key) {
    for (const QString& line : list)
        if (line.startsWith(key)) return &line;
    return nullptr;
}

} // namespace

bool centre_allowed(const QString& allowed, const QString& centre) {
    const int value = cell_integer(centre);
    const QString key = zero_pad(value, 2);
    // The slots are compared as text, the interval as numbers. With slots "01", "05" and interval
    // "1020", centre 5 matches as "05", 15 falls inside 10 to 20, and 30 is refused. An interval
    // of "...." fails the conversion and admits nothing.
    for (int slot = 0; slot < 10; ++slot)
        if (allowed.mid(slot * 2, 2) == key) return true;
    bool from_ok = false, to_ok = false;
    const int from = allowed.mid(20, 2).toInt(&from_ok);
    const int to = allowed.mid(22, 2).toInt(&to_ok);
    return from_ok && to_ok && from <= value && value <= to;
}

const QString* find_chart_entry(const QStringList& chart, const QString& su, const QString& au) {
    return first_with_prefix(chart, padded(su, 3) + padded(au, 3));
}

Lookup check_account(const QStringList& chart, const QString& su, const QString& au, const QString& centre) {
    const QString* entry = find_chart_entry(chart, su, au);
    if (!entry) return Lookup::Missing;
    // The centres follow the six characters of SU and AU; in an output entry they follow three.
    return centre_allowed(entry->mid(6, 24), centre) ? Lookup::Ok : Lookup::CentreRefused;
}

Lookup check_output(const QStringList& outputs, const QString& output, const QString& centre) {
    const QString* entry = first_with_prefix(outputs, padded(output, 3));
    if (!entry) return Lookup::Missing;
    return centre_allowed(entry->mid(3, 24), centre) ? Lookup::Ok : Lookup::CentreRefused;
}

bool calc_unit_permitted(const QStringList& units, const QString& unit) {
    return units.contains(pad_left_char(unit.trimmed(), 8, QLatin1Char('0')));
}

QString account_label(const QStringList& chart, const QString& su, const QString& au) {
    if (!je_udaj(su)) return {};
    const QString* entry = find_chart_entry(chart, su, au);
    if (!entry) return {};
    // The name starts at 30, after 6 characters of key and 24 of centres, and at most 40
    // characters are taken.
    return padded(su, 3) + QLatin1Char('/') + padded(au, 3) + QStringLiteral(": ") + entry->mid(30, 40);
}

QString prefilled_text(const QStringList& texts, const QString& line_key) {
    // An exact key wins over any pattern, wherever it stands in the list; among patterns the first
    // match wins.
    for (const QString& entry : texts)
        if (entry.left(22) == line_key) return entry.mid(22);
    for (const QString& entry : texts) {
        const QString key = entry.left(22);
        // Shorter keys are skipped because the loop reads 22 positions. The line key must have
        // that many as well.
        if (key.size() < 22) continue;
        bool match = true;
        for (int i = 0; i < 22 && match; ++i)
            match = key[i] == QLatin1Char('*') || key[i] == line_key[i];
        if (match) return entry.mid(22);
    }
    return {};
}

} // namespace morvel::ledger
