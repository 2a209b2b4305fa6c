#pragma once
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace morvel {

// Task windows of a program: each is made on first use and kept until its owner goes.
// The owner (usually the main window) holds one TaskWindows; windows are parented to it so
// that they are modal over it and destroyed with it.
class TaskWindows {
public:
    explicit TaskWindows(QWidget* owner) : owner_(owner) {}

    template <typename T> T& get() {
        auto found = windows_.find(std::type_index(typeid(T)));
        if (found != windows_.end() && found->second)
            return *static_cast<T*>(found->second.data());
        auto* window = new T(owner_);
        window->setWindowFlag(Qt::Window, true);
        windows_[std::type_index(typeid(T))] = window;
        return *window;
    }

    template <typename T> bool exists() const {
        auto found = windows_.find(std::type_index(typeid(T)));
        return found != windows_.end() && found->second;
    }

    // Shows the window modally and returns its dialog result (or 0 for a plain widget).
    template <typename T> int show_modal() {
        T& window = get<T>();
        // A second call while it is open (a key that reached the window below) brings it forward.
        if (window.isVisible()) {
            window.raise();
            window.activateWindow();
            return 0;
        }
        if constexpr (std::is_base_of_v<QDialog, T>) {
            return window.exec();
        } else {
            window.setWindowModality(Qt::ApplicationModal);
            window.show();
            return 0;
        }
    }

private:
    QWidget* owner_;
    std::unordered_map<std::type_index, QPointer<QWidget>> windows_;
};

} // namespace morvel
