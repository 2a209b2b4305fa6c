#pragma once
#include <QDialog>

namespace morvel::service {

// "Založení základního souboru" (TForm20): the cash-flow definition Cash_Flo.db.
class CashFlowWindow : public QDialog {
    Q_OBJECT
public:
    explicit CashFlowWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button2Click();
};

} // namespace morvel::service
