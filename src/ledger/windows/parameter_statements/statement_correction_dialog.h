#pragma once
#include "ledger/core/parameter_statements/statement_correction.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

// "Ruční oprava" (TForm62): the values of one statement row typed over.
class StatementCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatementCorrectionDialog(QWidget* parent = nullptr);

    // Shows the row's fields with their values in full precision; decimals as the rounding allows.
    void setCorrection(const StatementCorrection& correction, const StatementValues& values, int decimals);
    // The typed values, a blank field as 0; nothing while a field holds no number.
    std::optional<std::vector<double>> typed() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    StatementCorrection correction_;
    int decimals_ = 2;
    QLabel* lbRadek_;
    QList<QLabel*> labels_;
    QList<QLineEdit*> edits_;
};

} // namespace morvel::ledger
