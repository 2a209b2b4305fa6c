#pragma once
#include "ledger/core/cash/cash_voucher.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;

// The cash voucher of a general document (TForm123): completed, checked and stored in
// `pokladna.db`; prints the voucher shown (stored first) or the stored vouchers of a range, and
// opens their list.
class CashVoucherWindow : public QDialog {
    Q_OBJECT
public:
    CashVoucherWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Fills the window from the journal entry and puts the cursor on the name line.
    void setVoucher(const CashVoucher& voucher);
    CashVoucher voucher() const;
    // Checks and stores; false (the cursor in the faulty field) when the check fails.
    bool store();
    // The stored voucher's `Pocitadlo` after a store() that passed.
    qint64 storedId() const { return storedId_; }

    // "Zpět" and Esc ask whether the voucher is to be stored.
    void reject() override;

private:
    void print_range();
    void pick_address();
    void browse();

    LedgerSession& session_;
    CashVoucher base_;
    QLabel *lbNadpis_, *lbJmeno_, *lbKc_, *lbSazba1_, *lbSazba2_, *lbDph1_, *lbDph2_, *lbCfa_, *lbDodOdb_;
    QLineEdit *edDoklad_, *edJmeno_, *edAdresa_, *edSlovy_, *edUcel_, *edKde_, *edOd_, *edDo_;
    QPushButton* btProhlizet_;
    qint64 storedId_ = 0;
};

} // namespace morvel::ledger
