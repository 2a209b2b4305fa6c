#pragma once
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;
class RunPanel;

// "Hlavní kniha, obratová předvaha" (TForm26): the months of the general ledger and its narrow
// and wide print; the months and synthetic accounts of the trial balance and its four prints.
// The main menu's "Obratová předvaha" shows the trial balance alone, the outputs group the
// general ledger.
class BooksWindow : public QDialog {
    Q_OBJECT

public:
    explicit BooksWindow(LedgerSession& session, QWidget* parent = nullptr);

    void show_trial_balance_only();
    void show_general_ledger_only();

    // "verze" of the last run: 1-2 general ledger narrow/wide, 3-6 trial balance.
    int verze() const { return verze_; }
    // The run of a variant, as its button does.
    void hlavni_blok(int verze);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QGroupBox* build_general_ledger();
    QGroupBox* build_trial_balance();
    void update_buttons();

    LedgerSession& session_;
    int verze_ = 0;
    QGroupBox *generalLedger_, *trialBalance_;
    QLineEdit *edHkOd_, *edHkDo_, *edOpOd_, *edOpDo_, *edSuOd_, *edSuDo_;
    QList<QPushButton*> hkButtons_, opButtons_;
    RunPanel* run_;
};

} // namespace morvel::ledger
