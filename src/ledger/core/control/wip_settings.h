#pragma once
#include <QString>

#include <array>

namespace morvel::ledger {

inline const QString wip_settings_file_name = QStringLiteral("Rid_NV.idx");

// The work-in-progress settings `Rid_NV.idx`, one record of 545 bytes; numbers are texts of up
// to three characters as typed.
struct WipSettings {
    static constexpr int size = 545;

    QString current_outputs_from, current_outputs_to;  // "Výkony běžného roku"
    QString next_outputs_from, next_outputs_to;        // "Výkony příštího roku"
    std::array<QString, 4> current_accounts;  // "Běžný rok účtovat na": MD SU, MD AU, D SU, D AU
    std::array<QString, 4> next_accounts;     // "Příští rok účtovat na"
    bool centres_on_121 = false;              // "účtovat na střediska"
    // Six rows (NV 1. - NV 5., "Produkce") of from SU, from AU, to SU, to AU: entry i is row i / 4.
    std::array<QString, 24> intervals;
    std::array<QString, 100> harvested_outputs;  // 10 x 10 grid: column i % 10, row i / 10

    static WipSettings defaults();
    static WipSettings load(const QString& path);  // precti_...; throws FileError
    QByteArray to_bytes() const;
};

// zaloz_ridici_soubor_pro_nedokoncenou_vyrobu: the defaults written as a new file.
void zaloz_ridici_soubor_pro_nedokoncenou_vyrobu(const QString& path);
// zapis_ridici_soubor_pro_nedokoncenou_vyrobu: over the first record of the existing file.
void zapis_ridici_soubor_pro_nedokoncenou_vyrobu(const QString& path, const WipSettings& settings);

} // namespace morvel::ledger
