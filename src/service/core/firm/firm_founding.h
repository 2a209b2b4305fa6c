#pragma once
#include "ledger/core/firm/firm_setup.h"

#include <QString>
#include <QStringList>

namespace morvel::service {

// The firm record of Setup.db as typed in the new-firm window.
using FirmAddress = ledger::FirmSetup;

// Module folders of a firm, in the order they are created.
QStringList firm_module_folders();

// The faults of a new firm's entry, one message per failed rule in the window's order; empty when
// the firm may be founded. The folder name and the fields are judged without surrounding blanks.
QStringList check_new_firm(const QString& data_root, const QString& folder, const FirmAddress& address);

// Founds the firm <data_root>/<folder>: the module folders, Ucet/Firma.ini [global] verze=6 and
// Ucet/Setup.db with its one row, built aside (founding_folder) and renamed into place whole.
// Returns the faults; nothing is left when the entry fails the checks or the founding fails.
// The current firm does not change.
QStringList found_firm(const QString& data_root, const QString& folder, const FirmAddress& address);

// The two halves of `found_firm`, for a founding that fills the firm further before it is listed:
// the firm built in founding_folder (what an earlier killed founding left there cleared first),
// then renamed into place. Each returns the faults and leaves nothing aside after a fault.
QStringList build_firm_aside(const QString& data_root, const QString& folder, const FirmAddress& address);
QStringList place_founded_firm(const QString& data_root, const QString& folder);

} // namespace morvel::service
