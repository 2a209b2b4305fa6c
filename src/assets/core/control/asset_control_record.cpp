#include "assets/core/control/asset_control_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFileInfo>

namespace morvel::assets {

AssetControlRecord AssetControlRecord::defaults(const QString& install_root) {
    AssetControlRecord c;
    c.ledgerDrive = install_root.left(1).toUpper();
    return c;
}

AssetControlRecord AssetControlRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    AssetControlRecord c;
    c.ledgerDrive = r.string_at(0, 1);
    c.taxValues = r.bool_at(2);
    c.machines = r.bool_at(3);
    return c;
}

QByteArray AssetControlRecord::to_bytes() const {
    BinaryRecord r(size);
    r.set_string(0, 1, ledgerDrive);
    r.set_bool(2, taxValues);
    r.set_bool(3, machines);
    return r.bytes();
}

AssetControlRecord AssetControlRecord::load(const QString& path) {
    return from_bytes(ledger::read_control_file(path, size));
}

AssetControlRecord AssetControlRecord::load_or_create(const QString& path, const QString& install_root) {
    if (QFileInfo::exists(resolve_path(path))) return load(path);
    const AssetControlRecord record = defaults(install_root);
    record.save(path);
    return record;
}

void AssetControlRecord::save(const QString& path) const { ledger::save_control_file(path, to_bytes()); }

QString asset_control_path(const QString& assets_folder) {
    const QString found = find_entry(assets_folder, asset_control_file_name);
    return found.isEmpty() ? assets_folder + QLatin1Char('/') + asset_control_file_name : found;
}

} // namespace morvel::assets
