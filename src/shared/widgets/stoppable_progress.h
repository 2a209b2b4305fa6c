#pragma once
#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QProgressBar;
class QPushButton;

namespace morvel {

// The progress bar of a long run with its "Přerušit" button. The run reports through progress();
// the bar moves and the window's events run a few times a second, so the window stays
// responsive and "Přerušit" (or Esc) asks the run to stop at its next report.
class StoppableProgress : public QWidget {
    Q_OBJECT
public:
    explicit StoppableProgress(QWidget* parent = nullptr);

    // Shows the bar and the button and clears an earlier stop request.
    void start();
    // Hides both again.
    void finish();
    bool stopRequested() const { return stop_; }
    void requestStop() { stop_ = true; }
    bool running() const { return running_; }

    // The callback a run reports to: false once the user asked to stop.
    std::function<bool(qint64 done, qint64 total)> progress();

    QPushButton* stopButton() const { return stopButton_; }
    QProgressBar* bar() const { return bar_; }

private:
    bool report(qint64 done, qint64 total);

    QProgressBar* bar_;
    QPushButton* stopButton_;
    QElapsedTimer sinceEvents_;
    bool stop_ = false;
    bool running_ = false;
};

} // namespace morvel
