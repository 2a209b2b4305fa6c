#pragma once
#include "shared/widgets/kv_edit.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace morvel {

// Combo box that moves the focus on Enter (and on the arrows while its list is closed).
class TkvComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QColor ColorEnter MEMBER color_enter_)
    Q_PROPERTY(int ParentTagOnChange MEMBER parent_tag_on_change_)
public:
    explicit TkvComboBox(QWidget* parent = nullptr);
    SwitchAmong switchAmong() const { return switch_among_; }
    void setSwitchAmong(SwitchAmong mode) { switch_among_ = mode; }
    void setColorEnter(const QColor& colour) { color_enter_ = colour; }
    void setParentTagOnChange(int tag) { parent_tag_on_change_ = tag; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void on_changed();
    SwitchAmong switch_among_ = SwitchAmong::saEnter;
    QColor color_enter_;
    int parent_tag_on_change_ = 0;
};

// Multi-line memo that leaves by Enter (after the line break) or by the arrows on its first and
// last line. Windows that want free multi-line entry set saNone.
class TkvMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QColor ColorEnter MEMBER color_enter_)
    Q_PROPERTY(int ParentTagOnChange MEMBER parent_tag_on_change_)
public:
    explicit TkvMemo(QWidget* parent = nullptr);
    SwitchAmong switchAmong() const { return switch_among_; }
    void setSwitchAmong(SwitchAmong mode) { switch_among_ = mode; }
    void setColorEnter(const QColor& colour) { color_enter_ = colour; }
    void setParentTagOnChange(int tag) { parent_tag_on_change_ = tag; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int caret_line() const;
    SwitchAmong switch_among_ = SwitchAmong::saEnter;
    QColor color_enter_;
    int parent_tag_on_change_ = 0;
    int radek_ = -1;                // line of the caret when an arrow went down, -1 when none
    int pressed_key_ = 0;           // a key release counts only after its own press
};

} // namespace morvel
