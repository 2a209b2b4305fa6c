#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

// TForm87: a chosen line's amount lowered, never raised. Closing it any way but "Uložit" keeps
// the amount the line had.
class OffsetAmountWindow : public QDialog {
    Q_OBJECT
public:
    OffsetAmountWindow(const QString& firm_label, QWidget* parent);

    // The line's new amount; `difference` is the other side's total less this side's.
    double ask(double amount, double difference);
    QLineEdit* amountEdit() const { return edit_; }

protected:
    void reject() override;

private:
    void save();

    QLabel* difference_;
    QLineEdit* edit_;
    QPushButton* level_;
    double opening_ = 0, difference_value_ = 0;
};

} // namespace morvel::ledger
