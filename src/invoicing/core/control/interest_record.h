#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::invoicing {

inline const QString interest_file_name = QStringLiteral("rid_urok.idx");

// The late-payment interest control record `rid_urok.idx`: one packed record of 812 bytes, texts
// as a length byte and their room in windows-1250, the two daily rates as 80-bit extended floats,
// the postage as a double.
struct InterestRecord {
    static constexpr int size = 812;

    double daily_rate_percent = 0;  // per cent of the paid amount a day
    double daily_rate_crowns = 0;   // crowns a day
    double postage = 0;
    QString bank_name;                        // 30
    QString account_number;                   // 20
    QString bank_code;                        // 4
    QString constant_symbol;                  // 4
    QString due_days = QStringLiteral("10");  // 2
    std::uint8_t number_structure = 1;  // 1 plain, 2 year RR at the end, 3 year RRRR at the end
    std::uint8_t total_rounding = 1;    // 1 to ten hallers, 2 to crowns, 3 none
    std::array<QString, 5> opening_texts;  // 70 each
    std::array<QString, 5> closing_texts;  // 70 each

    // The bytes the record was read from. A rate read from the file holds only the nearest double
    // of its ten bytes, so while it is unchanged those bytes go back as they came, and so do the
    // unused ones.
    QByteArray as_read;

    static InterestRecord from_bytes(const QByteArray& bytes);
    QByteArray to_bytes() const;

    // Throws FileError when the file is missing, unreadable or shorter than one record.
    static InterestRecord load(const QString& path);
    // Rewrites the file whole through a temporary file; throws FileError.
    void save(const QString& path) const;
};

// The record's path in the invoicing folder, however its name is cased there.
QString interest_record_path(const QString& invoicing_folder);

// The record of the invoicing folder; a missing one is written with the defaults first. Throws
// FileError when the file cannot be read, is too short or cannot be written.
InterestRecord load_or_create_interest_record(const QString& invoicing_folder);

} // namespace morvel::invoicing
