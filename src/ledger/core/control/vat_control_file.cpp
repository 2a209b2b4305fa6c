#include "ledger/core/control/vat_control_file.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QDir>

namespace morvel::ledger {

namespace {

constexpr int offsets[VatControlFile::count + 1] = {0,   41,  54,  56,  58,  60,  62,  75,  113, 139,
                                                    151, 173, 185, 190, 209, 215, 236, 264, 274, 299,
                                                    312, 350, 388, 414, 426, 464, 495, 516, 522, 528};

QList<TextSlot> text_slots_of(VatControlFile& f) {
    QList<TextSlot> s;
    for (int i = 0; i < VatControlFile::count; ++i) s << TextSlot{VatControlFile::offset(i), VatControlFile::room(i), &f.texts[i]};
    return s;
}

} // namespace

int VatControlFile::offset(int i) { return offsets[i]; }
int VatControlFile::room(int i) { return offsets[i + 1] - offsets[i] - 1; }

VatControlFile VatControlFile::load(const QString& path) {
    VatControlFile f;
    read_slots(read_control_file(path, size), text_slots_of(f));
    return f;
}

void VatControlFile::save(const QString& path) const {
    VatControlFile copy = *this;
    save_control_file(path, write_slots(QByteArray(size, '\0'), text_slots_of(copy)));
}

VatControlFile zaloz_ridici_soubor_pro_DPH(const QString& ledger_folder) {
    const QString found = find_entry(ledger_folder, vat_control_file_name);
    if (!found.isEmpty()) return VatControlFile::load(found);
    return {};
}

} // namespace morvel::ledger
