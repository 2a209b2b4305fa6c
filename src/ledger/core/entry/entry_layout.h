#pragma once
#include "ledger/core/entry/entry_document.h"

#include <QString>
#include <QStringList>

namespace morvel::ledger {

// Layout rules of the entry that do not need a screen: the period list and the clearing of the
// entry.

// Napln_combo: "stav k 1.1. 2026", "leden 2026", ... "prosinec 2026".
QStringList period_items(int year);
// mesic_zuctovani: the index of the chosen text in the list, no_period when it is not there.
int period_month(const QStringList& items, const QString& chosen);

// vycisti_displej: 1 after writing, 2 after "Smazat" of a general document or at close, 3 on a
// kind switch or "Smazat" of an invoice.
void clear_entry(EntryDocument& doc, int mode);

// True while the document holds an amount that no write has taken: closing the entry would lose
// it. Accounts and texts that a write leaves for the next document do not count.
bool has_unwritten_amounts(const EntryDocument& doc);

} // namespace morvel::ledger
