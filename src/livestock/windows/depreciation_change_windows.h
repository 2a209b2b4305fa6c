#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace morvel::livestock {

struct LivestockSession;

// "Změna daňových odpisů" (TForm74): the animals first entered in the chosen year are depreciated
// for tax as in the accounts.
class TaxDepreciationChangeWindow : public QDialog {
    Q_OBJECT
public:
    TaxDepreciationChangeWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void change();

private:
    LivestockSession& session_;
    QSpinBox* year_;
    QPushButton* run_;
};

// "Změna účetních odpisů" (TForm75): a new accounting percent for the animals of an entry year.
class AccountingDepreciationChangeWindow : public QDialog {
    Q_OBJECT
public:
    AccountingDepreciationChangeWindow(LivestockSession& session, QWidget* parent = nullptr);
    void openWindow();
    void change();

private:
    LivestockSession& session_;
    QSpinBox* year_;
    QLineEdit* percent_;
    QPushButton* run_;
};

} // namespace morvel::livestock
