#include "shared/widgets/window_front.h"

#include "shared/core/window_fit.h"
#include "shared/widgets/alt_keys.h"
#include "shared/widgets/czech_file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace morvel {

namespace {

// The note and splash windows show without activating and never own a question.
bool can_own_questions(const QWidget* window) {
    return window && window->isVisible() && !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window->objectName().startsWith(QLatin1String("Tsplash")) && window->width() > 1 && window->height() > 1 &&
           (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
}

bool stays_on_top(const QWidget* window) {
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->windowFlags() & Qt::WindowStaysOnTopHint)
            return true;
    return false;
}

} // namespace

bool is_standard_dialog(const QWidget* window) {
    for (const char* name : {"QFileDialog", "QInputDialog", "QMessageBox", "QColorDialog", "QFontDialog",
                             "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QProgressDialog",
                             "QErrorMessage"})
        if (window->inherits(name))
            return true;
    return false;
}

QWidget* raising_window(const QWidget* besides) {
    const auto owns = [besides](const QWidget* w) { return w && w != besides && can_own_questions(w); };
    if (QWidget* modal = QApplication::activeModalWidget(); owns(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && owns(active->window()))
        return active->window();
    if (QWidget* focus = QApplication::focusWidget(); focus && owns(focus->window()))
        return focus->window();
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto at = tops.crbegin(); at != tops.crend(); ++at)
        if (owns(*at))
            return *at;
    return nullptr;
}

void bring_to_front(QWidget* dialog) {
    QWindow* handle = dialog->windowHandle();
    if (!handle)
        return;
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) {
        owner = raising_window(dialog);
        if (owner && owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());
    }
    // A window over a window that stays on top would otherwise open behind it.
    if (owner && stays_on_top(owner) && !(handle->flags() & Qt::WindowStaysOnTopHint))
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
    QTimer::singleShot(0, dialog, [front = QPointer<QWidget>(dialog)] {
        if (front && front->isVisible()) {
            front->raise();
            front->activateWindow();
        }
    });
}

namespace {

void no_by_default(QMessageBox* box) {
    QAbstractButton* no = box->button(QMessageBox::No);
    // A question of Yes, No and Cancel ("Uložit změny?") keeps the default its window gave it.
    if (!no || !box->button(QMessageBox::Yes) || box->button(QMessageBox::Cancel) ||
        box->property(yes_keeps_work_property).toBool())
        return;
    box->setDefaultButton(QMessageBox::No);
    if (!box->escapeButton())
        box->setEscapeButton(QMessageBox::No);
    no->setFocus();
}

QScreen* screen_of(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window->isVisible() && owner && owner->isVisible() && owner->screen())
        return owner->screen();
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// A window taller or wider than the screen's free area is made to fit it, and one that would
// open partly off it is moved onto it; the title bar stays reachable.
void fit_on_screen(QWidget* window) {
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QScreen* screen = screen_of(window);
    if (!screen)
        return;
    const QMargins decoration = window_decoration(window);
    // The frame's corner is where the window is moved to; its size with the title bar a desktop adds.
    const QRect outer(window->frameGeometry().topLeft(), window->size().grownBy(decoration));
    const QRect placed = frame_inside(outer, screen->availableGeometry());
    if (placed.size() != outer.size())
        window->resize(placed.size().shrunkBy(decoration));
    if (placed.topLeft() != outer.topLeft())
        window->move(placed.topLeft());
}

QWidget* first_tab_control(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->isVisibleTo(window) && w->isEnabled())
            return w;
    return nullptr;
}

class WindowRules : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || (event->type() != QEvent::Show && event->type() != QEvent::Hide) ||
            event->spontaneous())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) {
            if (event->type() == QEvent::Show)
                panel_shown(window);
            return false;
        }
        if (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)
            return false;
        if (event->type() == QEvent::Hide) {
            left_on_[window] = window->focusWidget();
            remember_place(window);
            return false;
        }
        if (auto* box = qobject_cast<QMessageBox*>(window))
            no_by_default(box);
        if (auto* files = qobject_cast<QFileDialog*>(window)) {
            make_file_dialog_czech(files);
            files->setSizeGripEnabled(false);  // the window's frame resizes it; the grip sat on "Zrušit"
        }
        if (window->isModal() && is_standard_dialog(window))
            bring_to_front(window);
        if (!is_standard_dialog(window))
            place(window);
        fit_on_screen(window);
        // What the window's own showing adds (a panel filled in, a column widened) is fitted once
        // it is laid out.
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible())
                fit_on_screen(window);
        });
        give_alt_keys(window);
        if (!is_standard_dialog(window))
            open_on_first_control(window);
        return false;
    }

private:
    // A panel or page shown in an open window: its buttons get their Alt keys once the window has
    // settled what it shows.
    void panel_shown(QWidget* panel) {
        QWidget* window = panel->window();
        if (!window->isVisible() || (!qobject_cast<QAbstractButton*>(panel) && !panel->findChild<QAbstractButton*>()))
            return;
        if (pending_alt_keys_.isEmpty())
            QTimer::singleShot(0, this, [this] {
                for (const QPointer<QWidget>& w : std::exchange(pending_alt_keys_, {}))
                    if (w && w->isVisible())
                        give_alt_keys(w);
            });
        if (!pending_alt_keys_.contains(window))
            pending_alt_keys_ << window;
    }

    void open_on_first_control(QWidget* window) {
        auto opened = opened_on_.find(window);
        if (opened == opened_on_.end()) {
            opened_on_[window] = nullptr;
            connect(window, &QObject::destroyed, this, [this, window] {
                opened_on_.remove(window);
                left_on_.remove(window);
            });
            // The control a window opens on is known once it is shown and active.
            QTimer::singleShot(0, window, [this, window] {
                opened_on_[window] = window->focusWidget() ? window->focusWidget() : first_tab_control(window);
            });
            return;
        }
        QWidget* first = opened->data();
        if (!first)
            first = first_tab_control(window);
        // The program chose another control since the window was closed: that choice stands.
        if (!first || window->focusWidget() != left_on_.value(window).data() || !first->isEnabled() ||
            !first->isVisibleTo(window))
            return;
        first->setFocus(Qt::TabFocusReason);
    }

    // Windows are told apart by their class and name, so that one made anew each time it opens
    // still finds its place.
    static QString place_key(const QWidget* window) {
        return QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('/') + window->objectName();
    }

    static bool placed_by_state(const QWidget* window) {
        return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
    }

    void remember_place(QWidget* window) {
        if (is_standard_dialog(window) || placed_by_state(window))
            return;
        closed_at_[place_key(window)] = window->pos();
        // A move the program makes before the next opening stands; without one the window
        // comes back to this place.
        window->setAttribute(Qt::WA_Moved, false);
    }

    // A window opens where it was closed last; the first time centred over the window it belongs
    // to, or on the screen. A place the program gave it stands. Positions are those of the frame,
    // so the title bar does not shift a window opened again.
    void place(QWidget* window) {
        if (placed_by_state(window) || window->testAttribute(Qt::WA_Moved))
            return;
        if (const auto last = closed_at_.constFind(place_key(window)); last != closed_at_.cend()) {
            window->move(*last);
            return;
        }
        QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        QScreen* screen = screen_of(window);
        if (!(owner && owner->isVisible()) && !screen)
            return;
        const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : screen->availableGeometry();
        const QSize outer = window->frameGeometry().size();
        window->move(over.left() + (over.width() - outer.width()) / 2, over.top() + (over.height() - outer.height()) / 2);
    }

    QHash<QString, QPoint> closed_at_;
    QHash<QWidget*, QPointer<QWidget>> opened_on_;
    QHash<QWidget*, QPointer<QWidget>> left_on_;
    QList<QPointer<QWidget>> pending_alt_keys_;
};

} // namespace

QMargins window_decoration(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return decoration_around({client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                              frame.bottom() - client.bottom()});
}

void show_maximised(QWidget* window) {
    if (!window->isVisible()) {
        if (QScreen* screen = screen_of(window)) {
            const QRect free = screen->availableGeometry();
            window->resize(free.size().shrunkBy(window_decoration(window)));
            window->move(free.topLeft());
        }
    }
    window->showMaximized();
}

void install_window_rules() {
    static QPointer<WindowRules> rules;
    if (!rules) {
        rules = new WindowRules(qApp);
        qApp->installEventFilter(rules);
    }
}

} // namespace morvel
