#pragma once
#include <QString>

namespace morvel::ledger {

// Moves the firm texts and the second reduced VAT rate that older versions kept in the ledger
// folder's Nastaveni.ini ([Firma] Telefon, PravniForma, PredmetPodnikani, [Konfigurace] dan3)
// into Hodnoty.db and deletes each moved key from the ini file. A key whose value cannot be
// stored (a rate that is not a number) stays in the ini file.
void migrate_firm_settings(const QString& ledger_folder);

} // namespace morvel::ledger
