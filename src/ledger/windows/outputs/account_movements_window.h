#pragma once
#include "ledger/core/outputs/account_movements.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// "Pohyby na účtu" (TForm153) of the outputs group: the accounts with postings in the year and,
// for the account under the cursor, the print of its movements or of its monthly turnovers.
class AccountMovementsWindow : public QDialog {
    Q_OBJECT

public:
    explicit AccountMovementsWindow(LedgerSession& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // The request for the grid's current account; false when there is none.
    bool request(MovementRequest& request) const;
    void print_movements();
    void print_turnovers();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();

    LedgerSession& session_;
    QTableWidget* grid_;
    QLineEdit *monthFrom_, *monthTo_;
    QComboBox* order_;
    QCheckBox* opening_;
    QList<MovementAccount> accounts_;
};

} // namespace morvel::ledger
