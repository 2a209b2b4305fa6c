#pragma once
#include <QDialog>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace morvel::livestock {

struct LivestockSession;

// "Roční převod" (TForm48): carries the group and item records into the next year's firm folder
// that the ledger's year-end has made, listing each step done.
class LivestockYearEndWindow : public QDialog {
    Q_OBJECT
public:
    LivestockYearEndWindow(LivestockSession& session, QWidget* parent = nullptr);
    // Each showing starts with an empty log and the next year's folder.
    void openWindow();
    void prepare();
    // The transfer after the question; `confirmed` skips the question.
    void transfer(bool confirmed = false);
    QListWidget* steps() const { return steps_; }

private:
    LivestockSession& session_;
    QLineEdit* folder_;
    QListWidget* steps_;
    QProgressBar* progress_;
    QPushButton* run_;
};

} // namespace morvel::livestock
