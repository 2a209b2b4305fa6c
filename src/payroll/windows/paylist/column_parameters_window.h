#pragma once
#include "payroll/core/paylist/column_parameters.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace morvel::payroll {

// TForm4 "Parametry modulu": the name of one pay-list column and, for gross wages and natural
// wage, what its gross-wage rows ask for and how their amount is computed.
class ColumnParametersWindow : public DetailDialog {
    Q_OBJECT
public:
    explicit ColumnParametersWindow(QWidget* parent = nullptr);
    // Shows the column; true when saved (`p` then holds the typed values).
    bool edit(const QString& firm_description, ColumnParameters& p);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* titleField(int value) const { return rows_[value].title; }
    QLineEdit* prefillField(int value) const { return rows_[value].prefill; }
    QComboBox* computationField() const { return computation_; }

protected:
    bool confirm_save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ValueRow {
        QLineEdit *title, *prefill, *min, *max, *standard;
    };
    ColumnParameters typed() const;
    void enableValue(int value);

    ColumnParameters shown_;
    QLabel *module_, *column_;
    QLineEdit* name_;
    QGroupBox* parameters_;
    QGroupBox* legend_;
    QCheckBox *date_, *centre_, *output_, *machine_;
    QComboBox *days_, *hours_, *computation_;
    std::array<ValueRow, 4> rows_{};
};

} // namespace morvel::payroll
