#pragma once
#include <QString>
#include <QStringList>

namespace morvel::service {

// A tab of the service program's main window with the module whose firm it works on.
struct ServiceTab {
    QString caption;
    QString module_key; // Morvel.ini [Firma] key; empty for the common tab
    QString folder;     // module folder of the firm; empty for the common tab
};
const QList<ServiceTab>& service_tabs();


// Answer of the service program when a utility needs a firm and its module has none.
QString no_firm_message();

// Why the merge of the two asset files cannot start: a line per file of Daz.db and Dhim.db missing
// from the module folder; empty when both are there.
QString missing_asset_files_message(const QString& module_folder);

// The firm, year and folders the main window keeps for the utility windows.
class ServiceSession {
public:
    ServiceSession(const QString& morvel_ini, const QString& data_root, const QString& current_firm);

    // Tab change: re-reads the firm of the tab's module, configures its folder and returns the
    // text of the firm label. `no_firm` is set when the module has no firm (the caller tells the
    // user). Throws ActionError when the firm name does not end in a year.
    QString select_tab(int index, bool* no_firm = nullptr);

    // Points the firm record and the folders at the current firm's module folder `folder`;
    // false, with nothing changed, when there is no current firm. Throws StoreError when the
    // firm has no Setup.db.
    bool cti_konfiguracni_soubor(const QString& folder);

    QString current_firm() const { return firm_; }
    void set_current_firm(const QString& firm) { firm_ = firm; }
    int year() const { return year_; }
    QString data_root() const { return data_root_; }
    QString morvel_ini() const { return morvel_ini_; }
    QString firm_folder() const;
    QString module_folder() const { return module_folder_; } // empty before the first configuring
    QString ledger_folder() const { return ledger_folder_; } // the firm's Ucet folder last configured

private:
    QString morvel_ini_;
    QString data_root_;
    QString firm_;
    int year_ = 2000;
    QString module_folder_;
    QString ledger_folder_;
    QString adr1_;
};

// The session of this process, set up by the main window and read by the utility windows.
ServiceSession& service_session();

} // namespace morvel::service
