#pragma once
#include <QByteArray>
#include <QString>

namespace morvel::assets {

inline const QString asset_control_file_name = QStringLiteral("rid_DAZ.idx");

// The assets folder's control record rid_DAZ.idx: exactly 4 bytes - the drive string (a length
// byte, 0 or 1, and one windows-1250 character), the tax flag and the machine flag.
struct AssetControlRecord {
    static constexpr int size = 4;

    QString ledgerDrive;      // the drive the ledger lies on; empty or one character
    bool taxValues = true;    // tax values followed and shown (asset card, tax prints)
    bool machines = false;    // an asset's machine number is posted as the calculation unit

    // A new firm's record: the install root's first character in capitals, tax values on.
    static AssetControlRecord defaults(const QString& install_root);
    static AssetControlRecord from_bytes(const QByteArray& bytes);
    QByteArray to_bytes() const;
    // Throws FileError (Czech) when the file is missing, unreadable or shorter than 4 bytes.
    static AssetControlRecord load(const QString& path);
    // The file's record when it exists, otherwise the defaults, written there at once.
    static AssetControlRecord load_or_create(const QString& path, const QString& install_root);
    // Replaces the whole file (temporary file + rename); throws FileError.
    void save(const QString& path) const;

    friend bool operator==(const AssetControlRecord&, const AssetControlRecord&) = default;
};

// The control record however its name is cased in the assets folder (the written name when none).
QString asset_control_path(const QString& assets_folder);

} // namespace morvel::assets
