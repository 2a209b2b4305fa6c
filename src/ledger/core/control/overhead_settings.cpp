#include "ledger/core/control/overhead_settings.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"

#include <QFile>
#include <QRegularExpression>

namespace morvel::ledger {

namespace {

template <std::size_t N>
void add_run(QList<TextSlot>& s, int offset, int room, std::array<QString, N>& texts) {
    for (std::size_t i = 0; i < N; ++i) s << TextSlot{offset + static_cast<int>(i) * (room + 1), room, &texts[i]};
}

QList<TextSlot> text_slots_of(OverheadSettings& o) {
    QList<TextSlot> s;
    add_run(s, 0, 20, o.names);
    add_run(s, 315, 3, o.outputs);
    add_run(s, 375, 3, o.from_outputs);
    add_run(s, 435, 3, o.to_outputs);
    add_run(s, 495, 3, o.by_centre);
    add_run(s, 555, 3, o.analytic);
    add_run(s, 615, 1, o.n_p);
    s << TextSlot{645, 3, &o.internal_costs_account} << TextSlot{649, 3, &o.internal_revenues_account};
    add_run(s, 653, 3, o.own_consumption);
    add_run(s, 677, 3, o.base_only);
    add_run(s, 717, 3, o.base_excluded);
    add_run(s, 757, 3, o.no_overhead_outputs);
    return s;
}

} // namespace

OverheadSettings OverheadSettings::load(const QString& path) {
    OverheadSettings o;
    read_slots(read_control_file(path, size), text_slots_of(o));
    return o;
}

QByteArray OverheadSettings::to_bytes() const {
    OverheadSettings copy = *this;
    return write_slots(QByteArray(size, '\0'), text_slots_of(copy));
}

void zaloz_ridici_soubor_pro_rezie_1(const QString& path) {
    save_control_file(path, OverheadSettings().to_bytes());
}

void zapis_ridici_soubor_pro_rezie_1(const QString& path, const OverheadSettings& settings) {
    write_over_first_record(path, settings.to_bytes());
}

QStringList precti_ridici_soubor_pro_rezie_2(const QString& path) {
    QFile f(resolve_path(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = from_code_page(f.readAll(), CodePage::Windows1250).split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void zapis_ridici_soubor_pro_rezie_2(const QString& path, const QStringList& lines) {
    if (lines.isEmpty()) {
        QFile::remove(resolve_path(path));
        return;
    }
    SaveFile f(resolve_path(path));
    const QByteArray bytes = to_code_page(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::Windows1250);
    if (!open_private_for_writing(f) || f.write(bytes) != bytes.size() || !f.commit())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, f.errorString()));
}

} // namespace morvel::ledger
