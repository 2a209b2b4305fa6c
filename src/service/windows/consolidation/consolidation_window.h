#pragma once
#include "service/core/consolidation/consolidation_settings.h"
#include "shared/core/ftp_transfer.h"
#include "shared/core/keyring_secrets.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTabWidget;

namespace morvel {
class TkvEdit;
class TkvMemo;
}

namespace morvel::service {

// "Konsolidace firem" (TFKonsolidace): the branches send their firm folders to an FTP server,
// the consolidating computer fetches them and builds one firm from the parent and its branches.
// Its settings live in the launcher folder's Morvel.ini, read at every showing, written at closing.
class ConsolidationWindow : public QDialog {
    Q_OBJECT
public:
    explicit ConsolidationWindow(QWidget* parent = nullptr);
    ~ConsolidationWindow() override;

    // The certificate file the site is trusted by, as if chosen by "Certifikát serveru".
    void set_ca_file(const QString& ca_file);
    void set_secret_store(std::unique_ptr<SecretStore> secrets) { secrets_ = std::move(secrets); }

    void done(int result) override;

signals:
    // A send or a fetch has ended, after its last message.
    void transfer_ended();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TransferEnd;
    QWidget* send_page();
    QWidget* fetch_page();
    QWidget* consolidation_page();
    QWidget* settings_page();
    void scOdeslatDataChange();
    void acOdeslatExecute();
    void acPrihratExecute();
    void acKonsolidovatExecute();
    void plain_ftp_clicked(bool ticked);
    void read_settings();
    void write_settings();
    // The server as the settings page gives it; false when the password was asked and not given.
    bool ftp_site(FtpSite& site);
    FtpProgress progress();
    // Runs a send, fetch or consolidation with the tabs and its action disabled; false when it
    // ended with an error (shown in the error window).
    bool run_transfer(QAction* action, const std::function<void()>& work);

    QTabWidget* PageControl1_;
    QProgressBar* pb_;
    TkvEdit* scOdeslatData_;
    QList<QCheckBox*> modules_;
    TkvMemo* scPrihratZip_;
    TkvMemo* scPrihratData_;
    QLabel* lbPrihrat_;
    TkvMemo* scFirmy_;
    TkvEdit* scSumar_;
    TkvEdit* scAdr1_;
    TkvEdit* scAdr2_;
    TkvEdit* scAdr3_;
    TkvEdit* scICO_;
    TkvEdit* scDIC_;
    QLabel* lbPostup_;
    TkvEdit* scDocasna_;
    TkvEdit* scHostitel_;
    TkvEdit* scUzivatel_;
    TkvEdit* scHeslo_;
    QCheckBox* cbBezSifrovani_;
    void show_fingerprint();
    void choose_certificate();
    QAction* acOdeslat_;
    QAction* acPrihrat_;
    QAction* acKonsolidovat_;
    TkvEdit* scCertifikat_;
    QLabel* lbOtisk_;
    std::function<bool(const QString&, const QString&)> copy_;
    std::unique_ptr<SecretStore> secrets_;
};

} // namespace morvel::service
