#pragma once
#include "ledger/core/firm/firm_setup.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace morvel {
class HeldBuildingFolder;
}

namespace morvel::service {

// The firm record of Setup.db as typed in the new-firm window.
using FirmAddress = ledger::FirmSetup;

// Module folders of a firm, in the order they are created.
QStringList firm_module_folders();

// The faults of a new firm's entry, one message per failed rule in the window's order; empty when
// the firm may be founded. The folder name and the fields are judged without surrounding blanks.
QStringList check_new_firm(const QString& data_root, const QString& folder, const FirmAddress& address);

// Founds the firm <data_root>/<folder>: the module folders, Ucet/Firma.ini [global] verze=6 and
// Ucet/Setup.db with its one row, built aside (FirmAside) and renamed into place whole.
// Returns the faults; nothing is left when the entry fails the checks or the founding fails.
// The current firm does not change.
QStringList found_firm(const QString& data_root, const QString& folder, const FirmAddress& address);

// The two halves of `found_firm`, for a founding that fills the firm further before it is listed:
// the firm built in a building folder of this founding's own (HeldBuildingFolder beside
// founding_folder; what killed foundings of the name left there cleared first, a founding of the
// same name under way elsewhere left alone), then renamed into place by `place`. Each leaves
// nothing aside after a fault; a firm not placed is removed with the object.
class FirmAside {
public:
    FirmAside(const QString& data_root, const QString& folder, const FirmAddress& address);
    ~FirmAside();
    FirmAside(const FirmAside&) = delete;
    FirmAside& operator=(const FirmAside&) = delete;

    // Why the firm was not built; empty when it was.
    const QStringList& faults() const { return faults_; }
    // Where it is being built, while it is.
    QString folder() const;
    // Renames the firm into place, never over a firm that appeared meanwhile; the faults.
    QStringList place();

private:
    QString data_root_;
    QString name_;
    QStringList faults_;
    std::unique_ptr<HeldBuildingFolder> building_;
};

} // namespace morvel::service
