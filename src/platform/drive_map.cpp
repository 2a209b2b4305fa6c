#include "platform/drive_map.h"

#include "platform/ini_file.h"

#include <QDir>

namespace morvel {

namespace {
const QString kSection = QStringLiteral("Jednotky");

QString without_trailing_slash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    return folder;
}
} // namespace

QChar drive_letter_of(const QString& path) {
    if (path.size() < 2 || path[1] != u':') return QChar();
    const QChar letter = path[0].toUpper();
    return letter >= u'A' && letter <= u'Z' ? letter : QChar();
}

DriveMap DriveMap::load(const QString& ini_path) {
    DriveMap map;
    const IniDocument doc = IniDocument::load(ini_path);
    for (const QString& key : doc.keys(kSection)) {
        const QString letter = key.endsWith(u':') ? key.chopped(1) : key;
        const QString folder = doc.value(kSection, key, QString());
        if (letter.size() == 1 && !folder.isEmpty()) map.set_folder(letter[0], folder);
    }
    return map;
}

void DriveMap::set_folder(QChar letter, const QString& folder) {
    const QChar upper = letter.toUpper();
    if (upper < u'A' || upper > u'Z') return;
    folders_.insert(upper, without_trailing_slash(QDir::fromNativeSeparators(folder)));
}

QString DriveMap::folder(QChar letter) const { return folders_.value(letter.toUpper()); }

QString DriveMap::resolve(const QString& stored) const {
    const QChar letter = drive_letter_of(stored);
    if (letter.isNull() || !folders_.contains(letter)) return stored;
    QString rest = stored.mid(2);
    rest.replace(u'\\', u'/');
    while (rest.startsWith(u'/')) rest.remove(0, 1);
    const QString base = folders_.value(letter);
    if (rest.isEmpty()) return base;
    return base.endsWith(u'/') ? base + rest : base + u'/' + rest;
}

QString DriveMap::to_stored(const QString& native) const {
    const QString path = QDir::fromNativeSeparators(native);
    QChar best;
    qsizetype best_length = -1;
    for (auto it = folders_.cbegin(); it != folders_.cend(); ++it) {
        const QString& base = it.value();
        const bool inside = path == base || (path.startsWith(base) && (base.endsWith(u'/') || path[base.size()] == u'/'));
        if (inside && base.size() > best_length) {
            best = it.key();
            best_length = base.size();
        }
    }
    if (best.isNull()) return native;
    QString rest = path.mid(best_length);
    while (rest.startsWith(u'/')) rest.remove(0, 1);
    rest.replace(u'/', u'\\');
    return QString(best) + u':' + (rest.isEmpty() ? QString() : u'\\' + rest);
}

StoredPath fit_path_to_room(const DriveMap& drives, const QString& native, int room) {
    if (native.size() <= room) return {native, QString()};
    const QString stored = drives.to_stored(native);
    if (stored.size() <= room) return {stored, QString()};
    return {QString(),
            QStringLiteral("Cesta „%1“ je delší než %2 znaků a nelze ji uložit. Zvolte kratší cestu, nebo "
                           "složce přiřaďte písmeno jednotky v souboru Morvel.ini v oddílu [Jednotky] "
                           "(například K=/mnt/ucetni) a zadejte cestu jako K:\\…")
                .arg(native)
                .arg(room)};
}

} // namespace morvel
