#include "service/core/firm/firm_founding.h"

#include "platform/file_error.h"
#include "platform/folder_placement.h"
#include "platform/link_safe_removal.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/firm_folders.h"
#include "shared/core/ini_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>

namespace morvel::service {

namespace {

const QString folder_characters =
    QStringLiteral("aäábcčdďeëéěfghiíjklmnňoöópqrřsštťuúüůvwxyýzž"
                   "AÁÄBCČDĎEËÉĚFGHIÍJKLMNŇOÓÖPQRŘSŠTŤUÜÚŮVWXYÝZŽ0123456789 +-()@&#");

bool has_forbidden_character(const QString& name) {
    for (QChar c : name)
        if (!folder_characters.contains(c)) return true;
    return false;
}

// The last two characters are a year 10-39 written as RR.
bool ends_with_year(const QString& name) {
    if (name.size() < 2) return false;
    const QChar tens = name.at(name.size() - 2);
    const QChar units = name.at(name.size() - 1);
    return tens >= u'1' && tens <= u'3' && units >= u'0' && units <= u'9';
}

store::TableDef setup_table_def() {
    return store::TableBuilder(ledger::firm_setup_table)
        .text(QStringLiteral("ADR1"), 30)
        .text(QStringLiteral("ADR2"), 30)
        .text(QStringLiteral("ADR3"), 30)
        .text(QStringLiteral("ICO"), 8)
        .text(QStringLiteral("DIC"), 14);
}

void zapis_vetu(store::Database& db, const FirmAddress& a) {
    ledger::write_firm_setup(db, a);
}

} // namespace

QStringList firm_module_folders() {
    return {QStringLiteral("Ucet"),    QStringLiteral("Mzdy"),   QStringLiteral("Inv_maj"),
            QStringLiteral("Vuradur"), QStringLiteral("Zudodo"), QStringLiteral("Zodoziv")};
}

QStringList check_new_firm(const QString& data_root, const QString& folder, const FirmAddress& address) {
    const QString name = folder.trimmed();
    QStringList faults;
    if (address.adr1.trimmed().isEmpty()) faults << QStringLiteral("Název firmy musí být vyplněn.");
    if (address.adr3.trimmed().isEmpty()) faults << QStringLiteral("Adresa firmy musí být vyplněna.");
    if (address.ico.trimmed().isEmpty()) faults << QStringLiteral("IČO firmy musí být vyplněno.");
    if (has_forbidden_character(name)) faults << QStringLiteral("Složka firmy obsahuje nepovolené znaky.");
    if (name.size() < 3) faults << QStringLiteral("Složka firmy musí mít alespoň 3 znaky.");
    if (!name.isEmpty() && !ends_with_year(name))
        faults << QStringLiteral("Složka firmy musí končit rokem ve formátu RR.");
    if (!name.isEmpty() && QFileInfo(find_entry(data_root, name)).isDir())
        faults << QStringLiteral("Složka firmy %1 již existuje.").arg(name);
    if (!QFileInfo(data_root).isDir()) faults << QStringLiteral("Kořenová složka neexistuje.");
    return faults;
}

namespace {

// Builds the whole firm in `firm` (its faults name the folders by `shown`); the faults, empty when
// the firm is complete.
QStringList build_firm(const QDir& firm, const QDir& shown, const FirmAddress& address) {
    QStringList faults;
    for (const QString& module : firm_module_folders())
        if (!make_private_folder(firm.filePath(module)))
            faults << QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(shown.filePath(module)));
    if (!faults.isEmpty()) return faults;

    const QString ledger = firm.filePath(QStringLiteral("Ucet"));
    try {
        write_ini_integer(QDir(ledger).filePath(QStringLiteral("Firma.ini")), QStringLiteral("global"),
                          QStringLiteral("verze"), 6);
        store::Database db(ledger);
        db.createTable(setup_table_def());
        zapis_vetu(db, address);
    } catch (const FileError& e) {
        faults << e.message();
    } catch (const store::StoreError& e) {
        faults << e.message();
    }
    return faults;
}

} // namespace

FirmAside::FirmAside(const QString& data_root, const QString& folder, const FirmAddress& address)
    : data_root_(data_root), name_(folder.trimmed()), faults_(check_new_firm(data_root, folder, address)) {
    if (!faults_.isEmpty()) return;
    const QString base = founding_folder(data_root, name_);
    try {
        remove_unheld_building_folders(base);
        building_ = std::make_unique<HeldBuildingFolder>(base);
    } catch (const FileError& e) {
        faults_ = {e.message()};
        return;
    }
    faults_ = build_firm(QDir(building_->path()), QDir(QDir(data_root).filePath(name_)), address);
    if (!faults_.isEmpty()) {
        remove_own_entry(building_->path());
        building_.reset();
    }
}

FirmAside::~FirmAside() {
    if (building_) remove_own_entry(building_->path());
}

QString FirmAside::folder() const { return building_ ? building_->path() : QString(); }

QStringList FirmAside::place() {
    if (!building_) return faults_.isEmpty() ? QStringList{QStringLiteral("Složku firmy %1 nelze vytvořit.").arg(name_)} : faults_;
    const QString building = building_->path();
    // A firm that appeared meanwhile under the name is never replaced.
    try {
        if (!is_link(building)) {
            place_built_folder(building, QDir(data_root_).filePath(name_), LinkAtTarget::Refuse, FolderAtTarget::Keep);
            building_.reset();
            return {};
        }
    } catch (const FileError&) {
    }
    remove_own_entry(building);
    building_.reset();
    return {QStringLiteral("Složku firmy %1 nelze vytvořit.").arg(name_)};
}

QStringList found_firm(const QString& data_root, const QString& folder, const FirmAddress& address) {
    // The firm is built aside and renamed into place whole, so a founding that is killed or fails
    // leaves no half-made firm.
    FirmAside aside(data_root, folder, address);
    return aside.faults().isEmpty() ? aside.place() : aside.faults();
}

} // namespace morvel::service
