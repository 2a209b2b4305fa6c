#pragma once
#include "ledger/core/outputs/journal_print.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace morvel::ledger {

struct LedgerSession;

// "Účetní deník" (TForm134) of the outputs group: the journal of a range of months (or, with
// month "0", the state at 1 January) and of batches and documents, printed through its template.
class JournalPrintWindow : public QDialog {
    Q_OBJECT

public:
    explicit JournalPrintWindow(LedgerSession& session, QWidget* parent = nullptr);

    JournalPrintEntries entries() const;
    void reset();  // "Vše"
    void print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerSession& session_;
    QLineEdit *monthFrom_, *monthTo_, *batchFrom_, *batchTo_, *documentFrom_, *documentTo_;
    QComboBox* order_;
    QCheckBox* subtotals_;
};

} // namespace morvel::ledger
