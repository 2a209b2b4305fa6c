#include "shared/widgets/keyboard_rules.h"

#include "shared/widgets/edit_focus.h"
#include "shared/widgets/paste_guard.h"
#include "shared/widgets/window_front.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace morvel {

namespace {

// Standard dialogs confirm by Enter.
bool in_standard_dialog(const QWidget* control) { return is_standard_dialog(control->window()); }

// Grids and multi-line texts (and the editors inside a grid's cells).
bool in_grid_or_text(const QWidget* control) {
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w))
            return true;
    return false;
}

bool is_push_button(const QWidget* control) {
    return qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QCheckBox*>(control) &&
           !qobject_cast<const QRadioButton*>(control);
}


// The grid a control belongs to: the grid itself or the editor open in one of its cells.
QTableView* grid_of(QWidget* control) {
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto* grid = qobject_cast<QTableView*>(w))
            return grid;
    return nullptr;
}

bool is_cell_editor(const QTableView* grid, const QWidget* control) {
    return control != grid && grid->viewport()->isAncestorOf(control);
}

bool line_editable(const QTableView* grid) {
    const QModelIndex current = grid->currentIndex();
    const QAbstractItemModel* model = grid->model();
    if (!model || !current.isValid())
        return false;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->index(current.row(), c).flags() & Qt::ItemIsEditable)
            return true;
    return false;
}

// A grid that is typed into: Enter moves to its next cell as Tab does.
bool typed_into(const QTableView* grid, const QWidget* control) {
    return is_cell_editor(grid, control) ||
           ((grid->editTriggers() & (QAbstractItemView::AnyKeyPressed | QAbstractItemView::CurrentChanged)) &&
            line_editable(grid));
}

bool at_grid_end(const QTableView* grid, bool forward) {
    const QAbstractItemModel* model = grid->model();
    const QModelIndex current = grid->currentIndex();
    if (!model || !current.isValid())
        return true;
    return forward ? current.row() == model->rowCount() - 1 && current.column() == model->columnCount() - 1
                   : current.row() == 0 && current.column() == 0;
}

// The next control outside the grid; the cell being left commits as its editor loses the focus.
void leave_grid(QTableView* grid, bool forward) {
    QWidget* window = grid->window();
    for (QWidget* w = forward ? grid->nextInFocusChain() : grid->previousInFocusChain(); w && w != grid;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (grid->isAncestorOf(w) || w->window() != window || w->isWindow() || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(window) || !w->isEnabled())
            continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

// The window's "Vybrat" for a control: the nearest one around it, shown and enabled.
QAbstractButton* pick_button_for(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>(QString::fromLatin1(pick_button_name)))
            if (b->isVisibleTo(control->window()) && b->isEnabled())
                return b;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool read_only_list(const QWidget* control) {
    auto* list = qobject_cast<const QAbstractItemView*>(control);
    return list && list->editTriggers() == QAbstractItemView::NoEditTriggers;
}

void press(QAbstractButton* button) {
    if (button->isEnabled())
        button->click();
}

bool has_control_character(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return is_control_character(c); });
}

// A plain single-line field: the typed fields and guarded ones paste through their own filters.
QLineEdit* plain_field(QWidget* widget) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    return edit && !edit->isReadOnly() && !edit->property("guardedPaste").toBool() ? edit : nullptr;
}

bool is_enter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool is_plain_f4(const QKeyEvent* key) { return key->key() == Qt::Key_F4 && !(key->modifiers() & ~Qt::KeypadModifier); }

// A digit typed on a checkbox was meant for the field after it.
bool is_digit_on_checkbox(const QWidget* widget, const QKeyEvent* key) {
    return qobject_cast<const QCheckBox*>(widget) && widget->window()->focusWidget() == widget &&
           key->text().size() == 1 &&
           key->text().at(0).isDigit() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The picker of a field: a "..." button after it, before the next control that takes the focus.
QAbstractButton* picker_after(QWidget* field) {
    QWidget* window = field->window();
    for (QWidget* w = field->nextInFocusChain(); w && w != field && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || field->isAncestorOf(w))
            continue;
        if (is_picker_button(w))
            return w->isVisibleTo(window) && w->isEnabled() ? static_cast<QAbstractButton*>(w) : nullptr;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window))
            return nullptr;
    }
    return nullptr;
}

class KeyboardRules : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            return key_press(widget, static_cast<QKeyEvent*>(event));
        case QEvent::Polish:
            // A picker opens by F4 in its field or by a click; Enter and Tab pass it by.
            if (is_picker_button(widget) && (widget->focusPolicy() & Qt::TabFocus))
                widget->setFocusPolicy(Qt::ClickFocus);
            // Tab leaves a note for the next field; a tab character is no part of a record's text.
            if (auto* note = qobject_cast<QPlainTextEdit*>(widget))
                note->setTabChangesFocus(true);
            else if (auto* text = qobject_cast<QTextEdit*>(widget))
                text->setTabChangesFocus(true);
            return false;
        case QEvent::ShortcutOverride:
            return esc_in_dropped_list(widget, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            focus_in(widget, static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::ContextMenu:
            return context_menu(widget, static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!plain_field(widget) || !drop->mimeData() || !has_control_character(drop->mimeData()->text()))
                return false;
            drop->ignore();
            return true;
        }
        case QEvent::MouseButtonRelease:
            return selection_paste(widget, static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    // Esc in a dropped-down list closes the list: the window's own Esc shortcut (Konec, Zpět)
    // must not take it first.
    static bool esc_in_dropped_list(QWidget* widget, QKeyEvent* key) {
        if (key->key() != Qt::Key_Escape || !qobject_cast<QAbstractItemView*>(widget) || !widget->isVisible() ||
            !qobject_cast<QComboBox*>(widget->window()->parentWidget()))
            return false;
        key->accept();
        return true;
    }

    bool key_press(QWidget* widget, QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste) && plain_field(widget) &&
            has_control_character(QApplication::clipboard()->text())) {
            plain_field(widget)->insert(clipboard_line());
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier))
            return turn_page(widget, key);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return tab(widget, key);
        if (is_digit_on_checkbox(widget, key))
            return digit_to_next_field(widget, key);
        if (is_plain_f4(key))
            return f4(widget, key);
        if (!is_enter(key))
            return false;
        if (key->modifiers() & Qt::ControlModifier) {
            if (QAbstractButton* pick = pick_button_for(widget)) {
                press(pick);
                return true;
            }
        }
        if (is_push_button(widget)) {
            if (!key->isAutoRepeat())
                press(static_cast<QAbstractButton*>(widget));
            return true;
        }
        if (QTableView* grid = grid_of(widget);
            grid && !grid->property(own_enter_property).toBool() && typed_into(grid, widget)) {
            // A grid typed into that is also a pick list picks when no cell is open.
            if (QAbstractButton* pick = pick_button_for(grid); pick && !is_cell_editor(grid, widget)) {
                press(pick);
                return true;
            }
            next_cell(grid, widget);
            return true;
        }
        // The same event comes back here for each parent when the control leaves it unused.
        const bool passed_up = key == enter_event_ && enter_control_ && widget != enter_control_ &&
                               widget->isAncestorOf(enter_control_);
        if (!passed_up) {
            enter_event_ = key;
            enter_control_ = widget;
            return false;
        }
        QWidget* control = enter_control_;
        enter_event_ = nullptr;
        enter_control_ = nullptr;
        if (read_only_list(control) && pick_button_for(control)) {
            press(pick_button_for(control));
            return true;
        }
        if (!enter_moves_from(control))
            return false;
        if (control->hasFocus())
            move_focus(control, true);
        return true;
    }

    // The focus moves on and the digit is typed there, as if the checkbox had not been in the way.
    static bool digit_to_next_field(QWidget* checkbox, QKeyEvent* key) {
        move_focus(checkbox, true);
        QWidget* next = checkbox->window()->focusWidget();
        if (!next || next == checkbox)
            return true;
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(next, &again);
        return true;
    }

    // F4 that the focused field leaves unused opens the "..." picker beside it.
    bool f4(QWidget* widget, QKeyEvent* key) {
        const bool passed_up = key == f4_event_ && f4_control_ && widget != f4_control_ &&
                               widget->isAncestorOf(f4_control_);
        if (!passed_up) {
            f4_event_ = key;
            f4_control_ = widget;
            return false;
        }
        QWidget* field = f4_control_;
        f4_event_ = nullptr;
        f4_control_ = nullptr;
        QAbstractButton* picker = field->window()->focusWidget() == field && !is_push_button(field) ? picker_after(field) : nullptr;
        if (!picker)
            return false;
        picker->click();
        return true;
    }

    // Ctrl+Tab (Ctrl+Shift+Tab) turns the pages of the tab widget around the focus, else of the
    // window's outermost one, wherever the focus is: a grid or a button outside the pages would
    // take the key for itself or leave it unused.
    static bool turn_page(QWidget* widget, QKeyEvent* key) {
        QWidget* window = widget->window();
        QWidget* focus = window->focusWidget() ? window->focusWidget() : widget;
        // Pages whose tabs are hidden are turned by the window alone.
        const auto turnable = [](QWidget* w) {
            auto* t = qobject_cast<QTabWidget*>(w);
            return t && !t->tabBar()->isHidden() ? t : nullptr;
        };
        QTabWidget* tabs = nullptr;
        for (QWidget* w = focus; w && !tabs && w != window; w = w->parentWidget())
            tabs = turnable(w);
        if (!tabs)
            for (QTabWidget* t : window->findChildren<QTabWidget*>())
                if (t->window() == window && turnable(t) && t->isVisible() && t->count() > 1) {
                    tabs = t;
                    break;
                }
        if (!tabs || tabs->count() < 2)
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        for (int step = 1; step < tabs->count(); ++step) {
            const int page = (tabs->currentIndex() + (forward ? step : tabs->count() - step)) % tabs->count();
            if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) {
                tabs->setCurrentIndex(page);
                break;
            }
        }
        return true;
    }

    // Tab out of a grid's last cell (Shift+Tab out of its first) leaves the grid instead of
    // wrapping round inside it.
    bool tab(QWidget* widget, QKeyEvent* key) {
        QTableView* grid = grid_of(widget);
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (!grid || !grid->tabKeyNavigation() || !at_grid_end(grid, forward))
            return false;
        leave_grid(grid, forward);
        return true;
    }

    // The cell commits and the next one becomes current: the first of the next line after the
    // last of a line, the first of all after the last; an open editor opens on it again.
    static void next_cell(QTableView* grid, QWidget* control) {
        const QModelIndex current = grid->currentIndex();
        const QAbstractItemModel* model = grid->model();
        if (!model || !current.isValid())
            return;
        const bool line_end = current.column() + 1 >= model->columnCount();
        const int row = line_end ? (current.row() + 1) % model->rowCount() : current.row();
        const QModelIndex next = model->index(row, line_end ? 0 : current.column() + 1);
        const bool was_editing = is_cell_editor(grid, control);
        grid->setCurrentIndex(next);  // commits the cell being left
        grid->setFocus();
        if (was_editing && (next.flags() & Qt::ItemIsEditable))
            grid->edit(next);
    }

    void focus_in(QWidget* widget, const QFocusEvent* focus) {
        // The focused control is always drawn so, not only after the first Tab.
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        // A click places the caret; coming back from another window or a menu keeps it.
        const Qt::FocusReason reason = focus->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
            reason == Qt::ActiveWindowFocusReason)
            return;
        if (in_grid_or_text(widget))
            return;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            spin->selectAll();
    }

    bool context_menu(QWidget* widget, QContextMenuEvent* event) {
        QLineEdit* edit = plain_field(widget);
        if (!edit || edit->metaObject() != &QLineEdit::staticMetaObject ||
            edit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        exec_guarded_context_menu(edit, event, [edit] { edit->insert(clipboard_line()); });
        return true;
    }

    bool selection_paste(QWidget* widget, const QMouseEvent* mouse) {
        QLineEdit* edit = plain_field(widget);
        QClipboard* clipboard = QApplication::clipboard();
        if (!edit || mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString selection = clipboard->text(QClipboard::Selection);
        if (!has_control_character(selection))
            return false;
        edit->deselect();
        edit->insert(single_line_text(selection));
        return true;
    }

    const QKeyEvent* enter_event_ = nullptr;
    QPointer<QWidget> enter_control_;
    const QKeyEvent* f4_event_ = nullptr;
    QPointer<QWidget> f4_control_;
};

} // namespace

bool is_picker_button(const QWidget* control) {
    const auto* button = qobject_cast<const QPushButton*>(control);
    if (!button)
        return false;
    const QString text = button->text().trimmed();
    return text == QLatin1String("...") || text == QStringLiteral("…");
}

bool enter_moves_from(const QWidget* control) {
    return control && !in_standard_dialog(control) && !in_grid_or_text(control) && !is_push_button(control);
}

void install_keyboard_rules() {
    static QPointer<KeyboardRules> rules;
    if (!rules) {
        rules = new KeyboardRules(qApp);
        qApp->installEventFilter(rules);
    }
    install_window_rules();
}

} // namespace morvel
