#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace morvel::ledger {

struct LedgerSession;

// "Dohrání účetních položek z jiného počítače" (TForm52): moves the rows of another computer's
// journal of this firm into this journal.
class JournalMergeWindow : public QDialog {
    Q_OBJECT
public:
    explicit JournalMergeWindow(LedgerSession& session, QWidget* parent = nullptr);

    void setRemoteFolder(const QString& folder);
    // "Dohrát".
    void merge();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseFolder();
    void showSummary(const QString& count, const QString& debit, const QString& credit);

    LedgerSession& session_;
    QLineEdit* folder_;
    QCheckBox* withOpening_;
    QLabel* count_;
    QLabel* debit_;
    QLabel* credit_;
};

} // namespace morvel::ledger
