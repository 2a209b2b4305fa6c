#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::livestock {

inline const QString livestock_control_file_name = QStringLiteral("rid_zvir.idx");

// The livestock control record rid_zvir.idx: one packed record of 110 bytes, little-endian
// integers and texts as a length byte followed by their room in windows-1250; read whole when a
// firm opens, rewritten whole by every change.
struct LivestockControlRecord {
    static constexpr int size = 110;

    std::int16_t gain_movement = 0;      // pohyb_prirustku: weight gains are posted under it
    std::int16_t increase_movement = 0;  // pohyb_povyseni: value increases are posted under it
    QString ledger_drive;                // sachta: the drive letter of the accounting data
    // The cattle register's category interval and the two movements that mean a birth.
    QString cattle_category_from, cattle_category_to;
    QString cattle_birth_movement1, cattle_birth_movement2;
    // The pig register's category interval, the sows' category, five movements and its folder.
    QString pig_category_from, pig_category_to, pig_sows_category;
    std::array<QString, 5> pig_movements;
    QString pig_folder;

    // A new record: both movements 0, the drive the install root's first character in capitals.
    static LivestockControlRecord defaults(const QString& install_root);

    static LivestockControlRecord from_bytes(const QByteArray& bytes);
    QByteArray to_bytes() const;
    // Throws FileError (Czech) when the file is missing, unreadable or shorter than 110 bytes.
    static LivestockControlRecord load(const QString& path);
    // The file's record when it exists, otherwise the defaults, written there as a new file.
    static LivestockControlRecord load_or_create(const QString& path, const QString& install_root);
    // Replaces the whole file (temporary file + rename); throws FileError.
    void save(const QString& path) const;

    // Movement entry needs both posting movements set.
    bool posting_movements_set() const { return gain_movement != 0 && increase_movement != 0; }

    friend bool operator==(const LivestockControlRecord&, const LivestockControlRecord&) = default;
};

// The control record however its name is cased in the livestock folder (the written name when none).
QString livestock_control_path(const QString& livestock_folder);

} // namespace morvel::livestock
