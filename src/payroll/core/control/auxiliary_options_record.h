#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::payroll {

inline const QString auxiliary_options_file_name = QStringLiteral("rid_pom.idx");

// `rid_pom.idx`, 27 bytes: the options that gross-wage entry and the monthly outputs hub remember
// between runs.
struct AuxiliaryOptionsRecord {
    static constexpr int size = 27;

    // Gross-wage entry.
    bool centre_from_card = false;       // cost centre "z karty"
    bool centre_kept_after_f2 = false;   // cost centre "po F2 nech"
    bool activity_from_card = false;     // activity "z karty"
    bool activity_kept_after_f2 = false; // activity "po F2 nech"
    std::uint8_t entry_panel = 1;        // 1 employees, 2 columns, 3 gross-wage entry
    // Monthly outputs hub.
    std::uint8_t tax_protocol_choice = 1;  // 1-2
    std::uint8_t pay_list_choice = 2;      // 1-4
    std::uint8_t payslip_choice = 2;       // 1-4
    QString note_5000_from;                // up to 5 characters; empty = no limit
    bool no_2000_notes = false;
    QString cash_aspect;                   // up to 2 characters
    std::array<QString, 3> payslip_aspects;  // up to 2 characters each

    static AuxiliaryOptionsRecord from_bytes(const QByteArray& bytes);
    // The record of the file, or the defaults when there is none (nothing is written then).
    // Throws FileError when the file exists but cannot be read or is shorter than one record.
    static AuxiliaryOptionsRecord load_or_defaults(const QString& path);
    QByteArray to_bytes() const;
    void save(const QString& path) const;  // whole, through a temporary file; throws FileError
};

QString auxiliary_options_path(const QString& payroll_folder);

} // namespace morvel::payroll
