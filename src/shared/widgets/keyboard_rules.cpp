#include "shared/widgets/keyboard_rules.h"

#include "shared/widgets/edit_focus.h"
#include "shared/widgets/paste_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace morvel {

namespace {

// Standard dialogs whose Enter confirms them.
bool in_standard_dialog(const QWidget* control) {
    const QWidget* window = control->window();
    for (const char* name : {"QFileDialog", "QInputDialog", "QMessageBox", "QColorDialog", "QFontDialog",
                             "QPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog", "QProgressDialog",
                             "QErrorMessage"})
        if (window->inherits(name))
            return true;
    return false;
}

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

bool has_control_character(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return is_control_character(c); });
}

// A plain single-line field: the typed fields and guarded ones paste through their own filters.
QLineEdit* plain_field(QWidget* widget) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    return edit && !edit->isReadOnly() && !edit->property("guardedPaste").toBool() ? edit : nullptr;
}

bool is_enter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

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
    bool key_press(QWidget* widget, QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste) && plain_field(widget) &&
            has_control_character(QApplication::clipboard()->text())) {
            plain_field(widget)->insert(clipboard_line());
            return true;
        }
        if (!is_enter(key))
            return false;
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
        if (!enter_moves_from(control))
            return false;
        if (control->hasFocus())
            move_focus(control, true);
        return true;
    }

    void focus_in(QWidget* widget, const QFocusEvent* focus) {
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
};

} // namespace

bool enter_moves_from(const QWidget* control) {
    return control && !in_standard_dialog(control) && !in_grid_or_text(control) && !is_push_button(control);
}

void install_keyboard_rules() {
    static QPointer<KeyboardRules> rules;
    if (!rules) {
        rules = new KeyboardRules(qApp);
        qApp->installEventFilter(rules);
    }
}

} // namespace morvel
