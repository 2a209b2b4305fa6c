#pragma once
#include "service/core/firm/firm_founding.h"

#include <QDialog>

class QAction;

namespace morvel {
class TkvEdit;
class TkvMemo;
} // namespace morvel

namespace morvel::service {

// "Založit novou firmu" (TForm2): the firm's name, address and folder, checked while typed.
class NewFirmWindow : public QDialog {
    Q_OBJECT
public:
    explicit NewFirmWindow(QWidget* parent = nullptr);

    // Runs the entry check: fills the message list and enables "Uložit" when it is empty.
    void check_new_firm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FirmAddress address() const;
    void acUlozitExecute();

    TkvEdit* scAdr1_;
    TkvEdit* scAdr2_;
    TkvEdit* scAdr3_;
    TkvEdit* scIco_;
    TkvEdit* scDic_;
    TkvEdit* scDataRoot_;
    TkvEdit* scFirma_;
    TkvMemo* scChyby_;
    QAction* acUlozit_;
};

} // namespace morvel::service
