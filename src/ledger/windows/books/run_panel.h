#pragma once
#include "ledger/core/run_progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;
class QPushButton;

namespace morvel::ledger {

// The panel a long run shows instead of its window's controls: "Nahrávám údaje - čekejte prosím.",
// the progress bar and "Přerušit". Its progress() lets the window's messages through while the
// run goes on and stops the run once "Přerušit" is pressed (or Esc).
class RunPanel : public QWidget {
public:
    explicit RunPanel(QWidget* parent);

    // Shows the panel and gives the run its progress.
    RunProgress start();
    void finish();
    bool interrupted() const { return interrupted_; }
    QPushButton* interrupt_button() const { return button_; }

private:
    bool report(qint64 done, qint64 total);

    QProgressBar* bar_;
    QPushButton* button_;
    QElapsedTimer shown_;
    bool interrupted_ = false;
};

// A run in progress: the window's controls are disabled and the panel shown until it goes, also
// when the run throws.
class RunScope {
public:
    RunScope(RunPanel& panel, QList<QWidget*> controls);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    const RunProgress& progress() const { return progress_; }

private:
    RunPanel& panel_;
    QList<QWidget*> controls_;
    RunProgress progress_;
};

// Shows a book in the shared preview, over `parent`, and waits until the preview is closed.
struct PreparedBook;
void preview_book(QWidget* parent, const PreparedBook& book, const QString& parent_form);

} // namespace morvel::ledger
