#pragma once
#include "ledger/core/firm/firm_setup.h"

#include <QDialog>

class QLineEdit;

namespace morvel::ledger {

// "Základní informace o firmě" (TForm15): the firm's name, address and registration numbers.
// "Uložit" (F2) closes with the result OK, "Zpět" (Esc) without; the caller writes Setup.db.
class FirmInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit FirmInfoWindow(QWidget* parent = nullptr);

    void setSetup(const FirmSetup& setup);
    FirmSetup setup() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edit(const char* name) const;
};

} // namespace morvel::ledger
