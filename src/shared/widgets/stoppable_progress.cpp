#include "shared/widgets/stoppable_progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace morvel {

namespace {
constexpr int kEventsEveryMs = 40;
}

StoppableProgress::StoppableProgress(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setTextVisible(false);
    stopButton_ = new QPushButton(QStringLiteral("Přerušit"), this);
    stopButton_->setObjectName(QStringLiteral("btPrerusit"));
    stopButton_->setAutoDefault(false);
    connect(stopButton_, &QPushButton::clicked, this, [this] { stop_ = true; });
    layout->addWidget(bar_, 1);
    layout->addWidget(stopButton_);
    hide();
}

void StoppableProgress::start() {
    stop_ = false;
    running_ = true;
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    show();
    sinceEvents_.start();
    QApplication::processEvents();
}

void StoppableProgress::finish() {
    running_ = false;
    hide();
}

std::function<bool(qint64, qint64)> StoppableProgress::progress() {
    return [this](qint64 done, qint64 total) { return report(done, total); };
}

bool StoppableProgress::report(qint64 done, qint64 total) {
    if (sinceEvents_.elapsed() >= kEventsEveryMs) {
        bar_->setValue(total > 0 ? static_cast<int>(std::min<qint64>(done, total) * 1000 / total) : 0);
        QApplication::processEvents();
        sinceEvents_.restart();
    }
    return !stop_;
}

} // namespace morvel
