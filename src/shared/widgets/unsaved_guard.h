#pragma once
#include <QStringList>

class QWidget;

namespace morvel {

// What an edit window's fields held when it was filled; closing it without saving asks first
// when any of them changed ("Zpět", Esc), so typed work is never lost by a key.
class UnsavedGuard {
public:
    explicit UnsavedGuard(QWidget* window) : window_(window) {}
    void remember();
    // True when nothing changed or the user agrees to drop the changes.
    bool may_close() const;

private:
    QStringList state() const;
    QWidget* window_;
    QStringList remembered_;
};

} // namespace morvel
