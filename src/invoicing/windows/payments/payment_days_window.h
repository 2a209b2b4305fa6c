#pragma once
#include "invoicing/core/payments/payment_write_back.h"

#include <QDialog>

class QListWidget;

namespace morvel::invoicing {

// "Rekapitulace dosud provedených plateb" (TForm30): per payment date of the firm year, how many
// payments the books hold and their sum.
class PaymentDaysWindow : public QDialog {
    Q_OBJECT
public:
    PaymentDaysWindow(int firm_year, const QList<PaymentDay>& days, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace morvel::invoicing
