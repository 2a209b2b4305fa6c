#pragma once
#include <QDialog>

class QLineEdit;

namespace morvel::ledger {

struct LedgerSession;
enum class BookSide;

// "Pohledávky a závazky" (TForm127): the limits of the book of receivables or payables.
class ReceivablesBooksWindow : public QDialog {
    Q_OBJECT

public:
    explicit ReceivablesBooksWindow(LedgerSession& session, QWidget* parent = nullptr);
    // "Kniha pohledávek" / "Kniha závazků".
    void startBook(BookSide side);

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerSession& session_;
    QLineEdit *cfaOd_, *cfaDo_, *dodOdbOd_, *dodOdbDo_, *mesicOd_, *mesicDo_, *su_;
};

} // namespace morvel::ledger
