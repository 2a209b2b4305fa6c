#pragma once
#include "shared/core/typed_entry.h"

#include <QColor>
#include <QLineEdit>

namespace morvel {

// Which keys move the focus out of a typed control.
enum class SwitchAmong { saEnter, saUpDown, saBoth, saNone };

// Single-line edit with a typed input kind: refuses what the kind does not allow (typed or
// pasted), normalises the text when left, and moves the focus on Enter or the arrows.
class TkvEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool Negative MEMBER negative_)
    Q_PROPERTY(QColor ColorEnter MEMBER color_enter_)
    Q_PROPERTY(bool SwitchOnFinish MEMBER switch_on_finish_)
    Q_PROPERTY(int ParentTagOnChange MEMBER parent_tag_on_change_)
    Q_PROPERTY(QString Version MEMBER version_)
public:
    explicit TkvEdit(QWidget* parent = nullptr);

    EditType editType() const { return edit_type_; }
    void setEditType(EditType type);
    SwitchAmong switchAmong() const { return switch_among_; }
    void setSwitchAmong(SwitchAmong mode) { switch_among_ = mode; }
    bool negative() const { return negative_; }
    void setNegative(bool on) { negative_ = on; }
    QColor colorEnter() const { return color_enter_; }
    void setColorEnter(const QColor& colour) { color_enter_ = colour; }
    bool switchOnFinish() const { return switch_on_finish_; }
    void setSwitchOnFinish(bool on) { switch_on_finish_ = on; }
    int parentTagOnChange() const { return parent_tag_on_change_; }
    void setParentTagOnChange(int tag) { parent_tag_on_change_ = tag; }
    // An empty field is left without a word where empty has a meaning (a filter's bound: every
    // one); what is typed is still checked as its kind says.
    void setMayStayEmpty(bool on) { may_stay_empty_ = on; }
    // A whole number read as its digits, never as a machine integer (a ten-digit variable
    // symbol, twelve-digit crowns): as many digits as the field takes.
    void setKeptAsDigits(bool on) { kept_as_digits_ = on; }

    // Types one character as a key press would (also used for pasted text).
    bool typeCharacter(QChar key, Source source = Source::keyboard);
    // Pastes the clipboard's text, character by character through the kind's rules.
    void pasteFiltered();

    // The clock the date and time keys use; tests set a fixed one.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

signals:
    // After the text was checked on leaving the field (also after a failed check).
    void exited();

protected:
    // The check of the text when the field is left; the kind's own by default.
    virtual ExitCheck exitCheck(const QString& text) const;
    QDateTime now() const { return clock_(); }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void on_text_changed();
    bool handle_moving_key(QKeyEvent* event);
    void apply_state(const EntryState& state);

    EditType edit_type_ = EditType::etString;
    SwitchAmong switch_among_ = SwitchAmong::saEnter;
    bool negative_ = false;
    QColor color_enter_;
    bool switch_on_finish_ = false;
    int parent_tag_on_change_ = 0;
    bool may_stay_empty_ = false;
    bool kept_as_digits_ = false;
    QString version_ = QStringLiteral("1.2");
    std::function<QDateTime()> clock_;
};

// The same control under its other registered name.
using TsEdit = TkvEdit;

bool moves_forward_on_enter(SwitchAmong mode);
bool moves_on_arrows(SwitchAmong mode);

} // namespace morvel
