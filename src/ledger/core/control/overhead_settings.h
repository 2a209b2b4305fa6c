#pragma once
#include <QString>
#include <QStringList>

#include <array>

namespace morvel::ledger {

inline const QString overhead_settings_file_name = QStringLiteral("rid_rez1.idx");
inline const QString overhead_base_lines_file_name = QStringLiteral("rid_rez2.idx");

// The overhead-distribution settings `rid_rez1.idx`, one record of 1157 bytes. Numbers are texts
// as typed (3 characters, names 20, "N / P" 1).
struct OverheadSettings {
    static constexpr int size = 1157;
    static constexpr int rows = 15;

    std::array<QString, rows> names;          // "název režie"
    std::array<QString, rows> outputs;        // "výkon"
    std::array<QString, rows> from_outputs;   // "rozp.OD"
    std::array<QString, rows> to_outputs;     // "rozp. DO"
    std::array<QString, rows> by_centre;      // "podle stř?"
    std::array<QString, rows> analytic;       // "AU režie"
    std::array<QString, rows> n_p;            // "N / P"
    QString internal_costs_account;           // "SU vnitropod. nákladů:"
    QString internal_revenues_account;        // "SU vnitropod. výnosů:"
    std::array<QString, 6> own_consumption;   // SU, AU from, AU to; twice
    std::array<QString, 10> base_only;        // "DO ZÁKLADNY ZAHRNOUT JEN ÚČTY"
    std::array<QString, 10> base_excluded;    // "DO ZÁKLADNY NEZAHRNOVAT ÚČTY"
    std::array<QString, 100> no_overhead_outputs;  // 10 x 10 grid: entry i is column i % 10, row i / 10

    static OverheadSettings load(const QString& path);  // precti_ridici_soubor_pro_rezie_1; throws FileError
    QByteArray to_bytes() const;
};

// zaloz_ridici_soubor_pro_rezie_1: an empty record written as a new file.
void zaloz_ridici_soubor_pro_rezie_1(const QString& path);
// zapis_ridici_soubor_pro_rezie_1: over the first record of the existing file; throws FileError.
void zapis_ridici_soubor_pro_rezie_1(const QString& path, const OverheadSettings& settings);

// The base lines `rid_rez2.idx` ("02-140-10-1280"); no file gives no line.
QStringList precti_ridici_soubor_pro_rezie_2(const QString& path);
// No line deletes the file; otherwise the lines are written as a new file.
void zapis_ridici_soubor_pro_rezie_2(const QString& path, const QStringList& lines);

} // namespace morvel::ledger
