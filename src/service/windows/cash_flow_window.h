#pragma once
#include <QDialog>

class QLabel;

namespace morvel::service {

// "Peněžní tok - založení definice" (TForm20): the cash-flow definition Cash_Flo.db, with what it is for.
class CashFlowWindow : public QDialog {
    Q_OBJECT
public:
    explicit CashFlowWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button2Click();

    QLabel* what_ = nullptr;
};

} // namespace morvel::service
