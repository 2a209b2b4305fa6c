#pragma once
#include "invoicing/core/catalogue/non_stock_items.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace morvel::invoicing {

// "Neskladová položka" (TForm160): the seven values of one catalogue item.
class NonStockItemDialog : public QDialog {
    Q_OBJECT
public:
    explicit NonStockItemDialog(QWidget* parent = nullptr);
    // The values entered, or nothing on "Storno". A number that is not one is refused with a
    // message and the dialog stays open.
    std::optional<NonStockItem> run(const NonStockItem& item);

private:
    void save();
    QLineEdit *text_ = nullptr, *unit_ = nullptr;
    std::array<QLineEdit*, 5> numbers_{};
    QLabel* fault_ = nullptr;
    NonStockItem result_;
};

} // namespace morvel::invoicing
