#pragma once
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "stock/core/stock_session.h"
#include "stock/core/transfer/stock_transfer.h"

#include <QHash>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::stock {

// TForm34 "Přesun materiálu v rámci skladové evidence": moves a quantity of the current card to
// another store, group or number, as an issue and a receipt written together.
class TransferWindow : public DetailDialog {
    Q_OBJECT
public:
    TransferWindow(StockSession& session, QWidget* parent = nullptr);

    // Shows the window for the card; true when the transfer was written.
    bool transfer(qint64 card_id);
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    TransferForm typed() const;
    // "...": picks an existing card for the target fields.
    void pick_target();

protected:
    bool confirm_save() override;

private:
    QLineEdit* addField(const QString& name, const QString& caption, int row, int column = 0);
    void check();

    StockSession& session_;
    StockCard source_;
    QHash<QString, QLineEdit*> fields_;
    std::array<QLabel*, 4> indicationLabels_{};
    QLabel* sourceLine_ = nullptr;
    QLabel* sourceState_ = nullptr;
    DateField* date_ = nullptr;
    QPushButton* picker_ = nullptr;
};

} // namespace morvel::stock
