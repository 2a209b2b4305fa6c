#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

struct LedgerSession;

// "Roční převod" (TForm79): closes the year into the next year's firm folder and prints the
// protocol of the closing and opening entries.
class YearEndWindow : public QDialog {
    Q_OBJECT
public:
    explicit YearEndWindow(LedgerSession& session, QWidget* parent = nullptr);

    // "Převeď" after its question; the question is the caller's when `confirmed`.
    void transfer(bool confirmed = false);
    void printProtocol();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepare();
    QStringList changeLines() const;

    LedgerSession& session_;
    DateField* openingDate_;
    QLineEdit* nextFolder_;
    QPlainTextEdit* changes_;
    QCheckBox* costsByCentre_;
    QCheckBox* propertyByCentre_;
    QListWidget* progress_;
    QLabel* state_;
    QPushButton* transfer_;
    QPushButton* print_;
};

} // namespace morvel::ledger
