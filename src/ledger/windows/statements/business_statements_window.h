#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

class StatementDefinitionWindow;
struct LedgerSession;
struct StatementPrint;

// "Rozvaha a Výkaz zisků a ztrát (podnikový)" (TForm152): the business balance sheet and
// profit-and-loss statement as of the end of a month, with the same month of the year before.
class BusinessStatementsWindow : public QDialog {
    Q_OBJECT
public:
    explicit BusinessStatementsWindow(LedgerSession& session, QWidget* parent = nullptr);

    StatementPrint printOptions(bool balance_sheet) const;
    // The statement as rounded, or with the mathematical adjustment of its rounded values.
    void print(bool balance_sheet, bool adjusted = false);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    LedgerSession& session_;
    QComboBox* scKMesici_;
    QCheckBox *scZaokrouhlit_, *scTiskniKontrolniUcty_, *scNuly_, *scZkraceny_;
    QLineEdit *scPravniForma_, *scPredmetPodnikani_, *scTelefon_;
    DateField* scOdeslanoDne_;
    QLabel* lbNesouhlasi_;  // red while the rounded statements do not balance
    QListWidget* lsUprava_;  // what the mathematical adjustment changed
    QPushButton* btMatematickaUprava_;  // offered beside the red text
    bool last_balance_sheet_ = true;
    StatementDefinitionWindow* definitions_ = nullptr;  // made on first use
};

} // namespace morvel::ledger
