#pragma once
#include <QString>

#include <array>

namespace morvel::ledger {

inline const QString vat_control_file_name = QStringLiteral("rid-DPH.idx");

// The VAT control file `rid-DPH.idx`: one record of 528 bytes holding 29 texts of fixed room.
// The ledger keeps it around the VAT processing; nothing depends on its contents.
struct VatControlFile {
    static constexpr int size = 528;
    static constexpr int count = 29;
    std::array<QString, count> texts;

    static int offset(int i);  // of text i's length byte
    static int room(int i);

    static VatControlFile load(const QString& path);  // throws FileError
    void save(const QString& path) const;             // whole file, atomically
};

// zaloz_ridici_soubor_pro_DPH: the record of ledger_folder/rid-DPH.idx, or an empty record when
// the file is missing (nothing is written then).
VatControlFile zaloz_ridici_soubor_pro_DPH(const QString& ledger_folder);

} // namespace morvel::ledger
