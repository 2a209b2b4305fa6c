#include "shared/core/file_times.h"

#include "platform/path_resolver.h"
#include "platform/wildcard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvel {

std::optional<std::uint32_t> to_dos_date_time(const QDateTime& moment) {
    if (!moment.isValid()) return std::nullopt;
    const QDate d = moment.date();
    const QTime t = moment.time();
    if (d.year() < 1980 || d.year() > 2107) return std::nullopt;
    const std::uint32_t date = ((d.year() - 1980) << 9) | (d.month() << 5) | d.day();
    const std::uint32_t time = (t.hour() << 11) | (t.minute() << 5) | (t.second() / 2);
    return (date << 16) | time;
}

QDateTime from_dos_date_time(std::uint32_t packed) {
    const std::uint32_t date = packed >> 16;
    const std::uint32_t time = packed & 0xFFFF;
    const QDate d(1980 + int(date >> 9), int((date >> 5) & 0x0F), int(date & 0x1F));
    const QTime t(int(time >> 11), int((time >> 5) & 0x3F), int((time & 0x1F) * 2));
    if (!d.isValid() || !t.isValid()) return QDateTime();
    return QDateTime(d, t);
}

bool file_time_to_datetime(const QDateTime& file_time, DateValue& result) {
    const auto packed = to_dos_date_time(file_time.toLocalTime());
    const QDateTime local = packed ? from_dos_date_time(*packed) : QDateTime();
    result = local.isValid() ? DateValue::fromDateTime(local) : DateValue();
    return local.isValid();
}

void newest_file_time(const QString& folder, const QString& mask, DateValue& newest) {
    const QString real = resolve_path(folder);
    for (const QString& name : matching_entries(real, mask)) {
        DateValue written;
        if (!file_time_to_datetime(QFileInfo(QDir(real).filePath(name)).lastModified(), written)) continue;
        if (newest < written) newest = written;
    }
}

void file_date_parts(int kind, const QString& path, FileDateParts& parts) {
    if (kind < 1 || kind > 3) return;
    const QFileInfo info(resolve_path(path));
    DateValue value;
    if (info.isFile() && info.isReadable()) {
        QDateTime moment;
        if (kind == 1) moment = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
        if (kind == 2) moment = info.lastModified();
        if (kind == 3) moment = info.lastRead();
        file_time_to_datetime(moment, value);
    }
    const QDateTime shown = value.isNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : value.dateTime();
    parts = {shown.date().day(), shown.date().month(), shown.date().year(), shown.time().hour(),
             shown.time().minute()};
}

} // namespace morvel
