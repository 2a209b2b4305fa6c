#pragma once
#include "invoicing/core/tables/delivery_points.h"

#include <QDialog>

class QTableWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// "Odběrná místa" (TForm18): the customers' delivery points, added, changed and deleted in the
// grid; each row is written as soon as it is whole.
class DeliveryPointsWindow : public QDialog {
    Q_OBJECT
public:
    DeliveryPointsWindow(InvoicingSession& session, QWidget* parent = nullptr);
    void run();
    QTableWidget* grid() const { return grid_; }

private slots:
    void on_btPridat_clicked();
    void on_btSmazat_clicked();

private:
    void load();
    void storeRow(int row);

    InvoicingSession& session_;
    QTableWidget* grid_;
    QList<DeliveryPoint> points_;
    bool loading_ = false;
};

} // namespace morvel::invoicing
