#pragma once
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "stock/core/control/parameter_form.h"
#include "stock/core/stock_session.h"

#include <QHash>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace morvel::stock {

// TForm5 "Nastavení parametrů": the stock control record rid_zas.idx field by field.
class ParametersWindow : public DetailDialog {
    Q_OBJECT
public:
    ParametersWindow(StockSession& session, QWidget* parent = nullptr);

    // Loads the record into the fields and shows the window; true when it was saved.
    bool editParameters();
    void load();
    QLineEdit* field(const QString& name) const { return fields_.value(name); }
    ParameterForm typed() const;

protected:
    bool confirm_save() override;

private:
    QLineEdit* number(QGridLayout* grid, const QString& name, int row, int column);

    StockSession& session_;
    QHash<QString, QLineEdit*> fields_;
    QCheckBox* assets_ = nullptr;
    QCheckBox* costs_ = nullptr;
    std::array<QLineEdit*, 4> labels_{};
    std::array<QCheckBox*, 4> required_{};
    QLineEdit* indication_ = nullptr;
    std::array<QRadioButton*, 3> negative_{};
    QLineEdit* drive_ = nullptr;
};

} // namespace morvel::stock
