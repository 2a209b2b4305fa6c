#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace morvel {

// A fixed-size binary control record, laid out byte for byte as the suite's control files keep
// it: texts as a length byte followed by `room` bytes in windows-1250, little-endian integers,
// 8-byte doubles, 10-byte extended floats and one-byte booleans at fixed offsets.
// Bytes beyond the end of a short or missing file read as zeros, so callers see empty texts and
// zero numbers and fill in their defaults. Reading or writing outside the record is a programming
// error and throws std::out_of_range.
class BinaryRecord {
public:
    explicit BinaryRecord(int size);
    // The record as it stands in `path`; missing bytes (or the whole missing file) are zeros,
    // bytes beyond `size` are ignored.
    static BinaryRecord load(const QString& path, int size);
    static BinaryRecord from_bytes(const QByteArray& bytes, int size);

    int size() const { return static_cast<int>(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }

    // A length byte above `room` is taken as `room`.
    QString string_at(int offset, int room) const;
    std::int8_t int8_at(int offset) const;
    std::uint8_t uint8_at(int offset) const;
    std::int16_t int16_at(int offset) const;
    std::uint16_t uint16_at(int offset) const;
    std::int32_t int32_at(int offset) const;
    std::uint32_t uint32_at(int offset) const;
    double double_at(int offset) const;
    double extended_at(int offset) const;  // nearest double of the 80-bit value
    bool bool_at(int offset) const;        // any byte other than 0 is true

    // A text longer than `room` bytes is cut to the room; the unused room is zeroed.
    void set_string(int offset, int room, const QString& text);
    void set_int8(int offset, std::int8_t value);
    void set_uint8(int offset, std::uint8_t value);
    void set_int16(int offset, std::int16_t value);
    void set_uint16(int offset, std::uint16_t value);
    void set_int32(int offset, std::int32_t value);
    void set_uint32(int offset, std::uint32_t value);
    void set_double(int offset, double value);
    void set_extended(int offset, double value);  // exact: every double has an 80-bit form
    void set_bool(int offset, bool value);        // 1 or 0

    // Writes the whole record under a temporary name and renames it over `path`; throws
    // FileError with a Czech message when that fails, leaving the old file as it was.
    void save(const QString& path) const;

private:
    void check(int offset, int length) const;
    std::uint64_t read_le(int offset, int length) const;
    void write_le(int offset, int length, std::uint64_t value);

    QByteArray bytes_;
};

// The 80-bit x87 extended float <-> double; used by BinaryRecord, open for other file layouts.
double extended_to_double(const unsigned char bytes[10]);
void double_to_extended(double value, unsigned char bytes[10]);

} // namespace morvel
