#pragma once
#include "ledger/core/parameter_statements/parameter_table.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

// "Oprava kódu pro sestavení rozvahy" (TForm58): the parameter text of one row, tested as it is typed.
class ParameterDialog : public QDialog {
    Q_OBJECT
public:
    explicit ParameterDialog(QWidget* parent = nullptr);
    void setRow(const ParameterRow& row, StatementLayout layout);
    QString parameter() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void test();

    ParameterRow row_;
    StatementLayout layout_ = StatementLayout::Full;
    QLabel *lbRadek_, *lbOznaceni_, *lbText_, *lbVykaz_, *lbTest_;
    QLineEdit* edParametr_;
    QPushButton* btUlozit_;
};

} // namespace morvel::ledger
