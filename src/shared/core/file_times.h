#pragma once
#include "platform/date_value.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace morvel {

// File times as the suite compares them: local time in the packed DOS form (two-second steps,
// years 1980-2107), so every file time has two-second resolution.

// The packed form: date in the high 16 bits (year-1980, month, day), time in the low 16 bits
// (hour, minute, seconds/2); nothing for a moment outside 1980-2107.
std::optional<std::uint32_t> to_dos_date_time(const QDateTime& moment);
QDateTime from_dos_date_time(std::uint32_t packed);  // local time; invalid for a bad date

// True and the date value of `file_time` in DOS resolution; false and 0 when it cannot be converted.
bool file_time_to_datetime(const QDateTime& file_time, DateValue& result);

// Raises `newest` to the last-write time of every plain file of `folder` that matches `mask`
// and is newer; leaves it when none is newer.
void newest_file_time(const QString& folder, const QString& mask, DateValue& newest);

// Parts of a file's time: kind 1 creation (the file system's birth time where it keeps one, else
// its last status change), 2 last write, 3 last access. A file that cannot be read gives the
// parts of date value 0 (30.12.1899 0:00); another kind leaves the outputs unchanged.
struct FileDateParts {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    friend bool operator==(const FileDateParts&, const FileDateParts&) = default;
};
void file_date_parts(int kind, const QString& path, FileDateParts& parts);

} // namespace morvel
