#pragma once
#include "platform/ini_file.h"

#include <QString>
#include <QStringList>

namespace morvel::ledger {

inline const QString ledger_settings_file_name = QStringLiteral("Nastaveni.ini");

// The ledger folder's Nastaveni.ini sections [mfcr] (filing data, read by the VAT filings) and
// [ucetni_doklad_podrobnosti] (names printed on accounting documents).
struct LedgerSettings {
    // [mfcr]
    QString sest_prijmeni, sest_jmeno, sest_telef;
    int typ_ds = 1;  // 0 "F - fyzická osoba", 1 "P - právnická osoba"
    QString c_pracufo;
    QString c_okec;  // CZ-NACE code of the main economic activity, up to 6 digits
    int c_ufo = 0;  // index into tax_office_names()
    QString email, id_dats, jmeno, prijmeni, opr_jmeno, opr_prijmeni, opr_postaveni;
    // [ucetni_doklad_podrobnosti]
    bool tisk_informaci = false;
    QString prikazce, spravce, prubezna_kontrola, nasledna_kontrola;

    // Missing keys (or a missing file) give the defaults.
    static LedgerSettings load(const QString& ini_path);
    // Writes every key of both sections in one replacement of the file, under the ini's lock;
    // throws FileError.
    void save(const QString& ini_path) const;
    // Sets every key of both sections in `ini`.
    void apply_to(IniDocument& ini) const;
};

// The list of "Finančnímu úřadu pro", index 0-14.
const QStringList& tax_office_names();

} // namespace morvel::ledger
