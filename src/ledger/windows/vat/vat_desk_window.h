#pragma once
#include "ledger/core/vat/vat_row_table.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

class ListGrid;

struct LedgerSession;
class VatRowDialog;
class VatReturnWindow;

// "Zpracování údajů o DPH" (TForm36): the months of the VAT runs, the VAT basis print, the VAT
// return, the control run with its list of differences, and the accounts of the return's rows
// (rid-dph.db).
class VatDeskWindow : public QDialog {
    Q_OBJECT
public:
    VatDeskWindow(LedgerSession& session, QWidget* parent = nullptr);

    void prepare();  // the table created when missing and read, the actions set, "Měsíc od" focused
    void addRow();
    void editRow();
    void deleteRow();
    void printBasis();
    void printOldBasis();  // "Podklady DPH (staré)"
    void openReturn();
    void runControl();

private:
    bool monthsValid() const;
    int fromMonth() const;
    int toMonth() const;
    void updateActions();
    void reloadRows(qint64 current = 0);
    VatRowDialog& rowDialog();
    // Runs `work`; an error stops it with the error window.
    void guarded(const std::function<void()>& work);

    LedgerSession& session_;
    QLineEdit *scMesicOd_, *scMesicDo_, *scDiference_;
    QPushButton *btPodkladyDPH_, *btPriznani_, *btSoupis_, *btPodklady_, *btPridat_, *btUpravit_, *btSmazat_;
    ListGrid* grMaster_;
    QList<VatRowAccount> rows_;
    VatRowDialog* rowDialog_ = nullptr;
    VatReturnWindow* returnWindow_ = nullptr;
};

// acDPH: the window made on first use and kept; the control file rid-DPH.idx read (or made) before
// and written back after.
void open_vat_desk(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
