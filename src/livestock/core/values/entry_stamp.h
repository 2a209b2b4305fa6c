#pragma once
#include <QDateTime>
#include <QString>

namespace morvel::livestock {

// The stamp every new livestock row carries: YYMMDDhhmmss of its writing and a three-digit
// sequence of the window that wrote it, so rows written within one second keep their order.
class EntryStamp {
public:
    // Each showing of a writing window starts its sequence again at 001.
    void reset() { sequence_ = 0; }
    // The sequence runs 001..999 and then starts again at 001.
    QString next(const QDateTime& now = QDateTime::currentDateTime());

private:
    int sequence_ = 0;
};

} // namespace morvel::livestock
