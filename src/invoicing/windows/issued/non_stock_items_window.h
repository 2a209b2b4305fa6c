#pragma once
#include "invoicing/core/catalogue/non_stock_items.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// The catalogue of non-stock items (TForm159, "Neskladové položky") and its edit dialog
// (TForm160, "Neskladová položka").
class NonStockItemsWindow : public QDialog {
    Q_OBJECT
public:
    NonStockItemsWindow(InvoicingSession& session, QWidget* parent = nullptr);

    // Shows the list; with `choosing`, "Vybrat" closes it with the current item.
    std::optional<NonStockItem> run(bool choosing);
    void applyFilter();
    // The dialog's values, or nothing when the user cancelled.
    std::optional<NonStockItem> editItem(const NonStockItem& item);

    std::function<std::optional<NonStockItem>(const NonStockItem&)> editor;  // tests replace the dialog

private:
    void add();
    void edit();
    void remove();
    void print();
    void goTo(qint64 id);
    void updateButtons();
    const NonStockItem* current() const;

    InvoicingSession& session_;
    QList<NonStockItem> items_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QPushButton *choose_ = nullptr, *edit_ = nullptr, *delete_ = nullptr, *preview_ = nullptr;
};

} // namespace morvel::invoicing
