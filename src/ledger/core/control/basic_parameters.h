#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/control/ledger_settings.h"

#include <QStringList>

namespace morvel::ledger {

// What the basic-parameters window edits: the control record, the ledger folder's settings and
// the three VAT rates as typed ("dphs1", "dphs2", "dphs3").
struct BasicParameters {
    LedgerControlRecord record;
    LedgerSettings settings;
    QString basic_rate = QStringLiteral("21");
    QString first_reduced_rate = QStringLiteral("15");
    QString second_reduced_rate = QStringLiteral("10");
};

// An account edit's text as stored: the integer it holds, 0 for a text that is not a number,
// truncated to 16 bits.
std::int16_t account_from_text(const QString& text);

// The faults of an entry, one Czech line each; empty when it can be saved. A rate that is not a
// number could not be read back as a rate.
QStringList check_basic_parameters(const BasicParameters& entry);

// What the window starts with: the control record (defaults when the file is missing), the
// settings and the rates stored in Hodnoty.db (the year's statutory rates where none is stored).
BasicParameters load_basic_parameters(const QString& ledger_folder, int year);

// Rewrites ledger_folder/rid_ucet.idx, the two sections of Nastaveni.ini and the three rates in
// Hodnoty.db; throws FileError or ActionError. Check the entry first.
void save_basic_parameters(const QString& ledger_folder, const BasicParameters& entry);

} // namespace morvel::ledger
