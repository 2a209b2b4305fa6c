#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;

// "Tisk dokladů" (TForm48): the accounting documents of a month within a range of numbers,
// each on its own page, previewed.
class DocumentPrintWindow : public QDialog {
    Q_OBJECT
public:
    DocumentPrintWindow(LedgerSession& session, QWidget* parent = nullptr);

    void prepare(); // the current month, the month field focused
    void preview();

private:
    LedgerSession& session_;
    QLineEdit *edMesic_, *edOd_, *edDo_;
    QPushButton* btNahled_;
};

void open_document_print(QWidget* owner, LedgerSession& session);
// "Čísla dokladů": the runs of the month's document numbers (template uc_doklady_v_mesici).
void show_document_runs(QWidget* owner, LedgerSession& session, int month, const QString& period);

} // namespace morvel::ledger
