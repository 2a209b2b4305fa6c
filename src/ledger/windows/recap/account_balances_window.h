#pragma once
#include <QDialog>

class QCheckBox;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// "Zůstatky na účtech" (TForm145): the balance of every analytic account at the end of the
// posting month, by default of the accounts the control record names for display while posting.
class AccountBalancesWindow : public QDialog {
    Q_OBJECT
public:
    explicit AccountBalancesWindow(LedgerSession& session, QWidget* parent = nullptr);

    int zust_mesic = 0; // set by the caller before showing
    int zust_rok = 0;

    QTableWidget* grid() const { return grid_; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerSession& session_;
    QCheckBox* onlyChosen_;
    QTableWidget* grid_;
};

// The posting window's balances of `month` of `year`.
void show_account_balances(QWidget* owner, LedgerSession& session, int month, int year);

} // namespace morvel::ledger
