/*
 * Converts the livestock control record between its fields and a packed block of 110 bytes, and
 * loads, creates and saves the file that holds it. Reading and writing share one table of text
 * positions, while the two integers have their offsets written out in both directions. A change to
 * the layout must therefore reach from_bytes and to_bytes together, or existing files will be
 * misread.
 */
#include "livestock/core/control/livestock_control_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFileInfo>

namespace morvel::livestock {

namespace {

// Where each text lies and how many characters it holds.
struct TextPlace {
    int offset;
    int room;
};
// Each text takes its room plus one length byte: kCattleFrom fills bytes 6-9 and kCattleTo starts
// at 10. A larger room would run into the next field.
constexpr TextPlace kDrive{4, 1}, kCattleFrom{6, 3}, kCattleTo{10, 3}, kCattleBirth1{14, 2}, kCattleBirth2{17, 2},
    kPigFrom{51, 3}, kPigTo{55, 3}, kPigSows{59, 3}, kPigFolder{78, 30};
constexpr int kPigMovementsOffset = 63;  // five texts of 2, three bytes apart

QString text_at(const BinaryRecord& r, TextPlace place) { return r.string_at(place.offset, place.room); }
void put_text(BinaryRecord& r, TextPlace place, const QString& text) { r.set_string(place.offset, place.room, text); }

} // namespace

LivestockControlRecord LivestockControlRecord::defaults(const QString& install_root) {
    LivestockControlRecord c;
    // A root of "c:/data" gives "C"; an empty root leaves the drive empty.
    c.ledger_drive = install_root.left(1).toUpper();
    return c;
}

LivestockControlRecord LivestockControlRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    LivestockControlRecord c;
    c.gain_movement = r.int16_at(0);
    c.increase_movement = r.int16_at(2);
    c.ledger_drive = text_at(r, kDrive);
    c.cattle_category_from = text_at(r, kCattleFrom);
    c.cattle_category_to = text_at(r, kCattleTo);
    c.cattle_birth_movement1 = text_at(r, kCattleBirth1);
    c.cattle_birth_movement2 = text_at(r, kCattleBirth2);
    c.pig_category_from = text_at(r, kPigFrom);
    c.pig_category_to = text_at(r, kPigTo);
    c.pig_sows_category = text_at(r, kPigSows);
    // The fifth text starts at 63 + 3 * 4 = 75 and ends at byte 77, just before the folder at 78.
    for (int n = 0; n < 5; ++n) c.pig_movements[n] = text_at(r, {kPigMovementsOffset + 3 * n, 2});
    c.pig_folder = text_at(r, kPigFolder);
    return c;
}

QByteArray LivestockControlRecord::to_bytes() const {
    BinaryRecord r(size);  // the reserve (20, text of 30) and the last byte stay zero
    r.set_int16(0, gain_movement);
    r.set_int16(2, increase_movement);
    put_text(r, kDrive, ledger_drive);
    put_text(r, kCattleFrom, cattle_category_from);
    put_text(r, kCattleTo, cattle_category_to);
    put_text(r, kCattleBirth1, cattle_birth_movement1);
    put_text(r, kCattleBirth2, cattle_birth_movement2);
    put_text(r, kPigFrom, pig_category_from);
    put_text(r, kPigTo, pig_category_to);
    put_text(r, kPigSows, pig_sows_category);
    for (int n = 0; n < 5; ++n) put_text(r, {kPigMovementsOffset + 3 * n, 2}, pig_movements[n]);
    put_text(r, kPigFolder, pig_folder);
    return r.bytes();
}

LivestockControlRecord LivestockControlRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

LivestockControlRecord LivestockControlRecord::load_or_create(const QString& path, const QString& install_root) {
    // Defaults are written only when no file exists. An existing file that cannot be read makes
    // load throw and is not overwritten.
    if (QFileInfo::exists(resolve_path(path))) return load(path);
    const LivestockControlRecord record = defaults(install_root);
    record.save(path);
    return record;
}

void LivestockControlRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString livestock_control_path(const QString& livestock_folder) {
    // The lookup ignores letter case; when it finds nothing, the joined path still names the place
    // where load_or_create can write a new file.
    const QString found = find_entry(livestock_folder, livestock_control_file_name);
    return found.isEmpty() ? livestock_folder + QLatin1Char('/') + livestock_control_file_name : found;
}

} // namespace morvel::livestock
