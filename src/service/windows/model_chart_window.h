#pragma once
#include <QDialog>

namespace morvel::service {

// "Založení vzorové účetní osnovy" (TForm3): builds both model charts in the templates folder.
class ModelChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit ModelChartWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
};

} // namespace morvel::service
