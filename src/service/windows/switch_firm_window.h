#pragma once
#include <QDialog>

namespace morvel {
class TkvComboBox;
}

namespace morvel::service {

// "Přepnout firmu" (TForm150): the chosen firm becomes the current firm of every module.
class SwitchFirmWindow : public QDialog {
    Q_OBJECT
public:
    explicit SwitchFirmWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scFirmyChange(int index);
    TkvComboBox* scFirmy_;
};

} // namespace morvel::service
