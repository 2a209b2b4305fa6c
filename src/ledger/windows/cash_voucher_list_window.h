#pragma once
#include "ledger/core/cash/cash_voucher_table.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Stávající záznamy Pokladny" (TForm125): the stored cash vouchers in one of eleven orders,
// corrected (TForm126) or deleted by their row number.
class CashVoucherListWindow : public QDialog {
    Q_OBJECT
public:
    CashVoucherListWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Unsorted, the grid focused; modal.
    void showList();
    // Filtruj_udaje: reloads in the chosen order and goes back to row `id` (the first when gone).
    void reload(qint64 id);
    qint64 currentId() const;
    void correct();
    void remove();

private:
    LedgerSession& session_;
    QList<StoredVoucher> rows_;
    QComboBox* scTrideni_;
    ListGrid* grid_;
    QPushButton *btOpravit_, *btSmazat_;
};

// "Platební doklad" (TForm126): the number, invoice, partner, address and purpose of one voucher.
class CashVoucherCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit CashVoucherCorrectionWindow(QWidget* parent = nullptr);
    void setVoucher(const StoredVoucher& voucher);
    VoucherCorrection correction() const;

private:
    QLabel* lbNadpis_;
    QLineEdit *edDoklad_, *edCfa_, *edDodOdb_, *edKcs_, *edAdresa_, *edUcel_;
};

} // namespace morvel::ledger
