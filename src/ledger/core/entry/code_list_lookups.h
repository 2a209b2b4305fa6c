#pragma once
#include <QString>
#include <QStringList>

namespace morvel::ledger {

// Lookups in the main window's in-memory code lists (chart: SU(3) AU(3) + 24 characters of
// allowed centres + name; outputs: output(3) + 24 characters; calculation units: 8 digits).

enum class Lookup { Missing, CentreRefused, Ok };

// Allowed-centres text: ten 2-character slots ("..": empty), then "...." or a from-to interval.
bool centre_allowed(const QString& allowed, const QString& centre);

// The chart entry of SU/AU (texts as typed; empty AU counts as 0), or null.
const QString* find_chart_entry(const QStringList& chart, const QString& su, const QString& au);
// ucet_souhlasi with the centre test.
Lookup check_account(const QStringList& chart, const QString& su, const QString& au, const QString& centre);
// vykon_souhlasi with the centre test.
Lookup check_output(const QStringList& outputs, const QString& output, const QString& centre);
bool calc_unit_permitted(const QStringList& units, const QString& unit);

// The account label: "501/000: " + the account's name; empty without SU or entry.
QString account_label(const QStringList& chart, const QString& su, const QString& au);

// Prefilled text of a line key of 22 digits; "*" in an entry's key matches anything. Empty when none.
QString prefilled_text(const QStringList& texts, const QString& line_key);

} // namespace morvel::ledger
