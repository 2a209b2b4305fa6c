#pragma once
#include "ledger/core/saldo/accounting_state_layout.h"
#include "ledger/core/saldo/saldo_choice.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

struct LedgerSession;
class RunPanel;
class SaldoBrowseWindow;

// "Vstup do saldokonta" (TForm32): the current or accounting state, the filters and limits, and
// the output buttons that run the open-item work table into a print, the browse or a list.
class SaldoWindow : public QDialog {
    Q_OBJECT

public:
    explicit SaldoWindow(LedgerSession& session, QWidget* parent = nullptr);

    // Refills the month list with the firm's year; no month is chosen afterwards.
    void Napln_combo();
    // 1-12, or 99 when no month is chosen.
    int mesic_zuctovani() const;
    // What the form's controls choose for an output; throws ActionError on a limit that is no number.
    SaldoChoice choice(SaldoOutput output) const;
    // One run of an output button.
    void zpracuj_vystupy(SaldoOutput output);
    void zrusit_omezeni();
    SaldoBrowseWindow& browse();
    // What the accounting-state group chooses for one of its three prints.
    AccountingStatePrint accountingPrint(SaldoOutput output) const;

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* currentStateGroup();
    QWidget* accountingStateGroup();
    QWidget* limitsGroup();
    QWidget* otherButtons();
    QRadioButton* radio(QWidget* parent, QButtonGroup* group, const char* name, const QString& text);
    QPushButton* outputButton(QWidget* parent, const char* name, const QString& text, SaldoOutput output);
    QLineEdit* limitEdit(QWidget* parent, const char* name, int length, bool decimal);
    void updateButtons();
    void showOutput(SaldoOutput output, const SaldoChoice& choice, const QString& table);

    LedgerSession& session_;
    QWidget* controls_;
    DateField* day_;
    QComboBox* months_;
    QRadioButton *rb1_, *rb2_, *rb17_, *rb19_, *rb7_, *rb11_, *rb12_;
    QRadioButton *rb3_, *rb4_, *rb18_, *rb20_, *rb9_, *rb14_, *rb15_, *rb5_, *rb6_, *rb22_;
    QLineEdit* edits_[9] = {};
    QPushButton *currentBrowse_, *accountingBrowse_;
    QList<QPushButton*> accountingOutputs_;
    RunPanel* run_;
};

} // namespace morvel::ledger
