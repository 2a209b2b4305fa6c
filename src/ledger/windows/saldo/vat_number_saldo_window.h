#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace morvel::ledger {

struct LedgerSession;
struct VatSaldoInput;

// "Saldokonto podle DIČ" (TForm197), one of the ledger's outputs.
class VatNumberSaldoWindow : public QDialog {
    Q_OBJECT

public:
    explicit VatNumberSaldoWindow(LedgerSession& session, QWidget* parent = nullptr);
    VatSaldoInput input() const;
    // "Náhled": prepares the totals and previews the template.
    void acNahled();

private:
    LedgerSession& session_;
    QLineEdit *mesicOd_, *mesicDo_, *dod_, *odb_, *castkaOd_, *castkaDo_;
    QComboBox *odbDod_, *trideni_;
    QCheckBox* skrytNuly_;
};

} // namespace morvel::ledger
