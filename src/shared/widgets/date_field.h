#pragma once
#include "platform/date_value.h"
#include "shared/widgets/kv_edit.h"

namespace morvel {

// The date field of every window: a typed edit of the date kind. It takes d.m.yyyy, "15.3." (this
// year) and a bare day (this month), refuses an impossible date with "Hodnota … není platné datum"
// and never moves it to another day.
class DateField : public TkvEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // A field that must hold a date cannot be left empty (the default).
    void setEmptyAllowed(bool allowed) { empty_allowed_ = allowed; }
    bool emptyAllowed() const { return empty_allowed_; }

    // The date shown; null when the field is empty or holds no valid date.
    DateValue date() const;
    // Shows the date (a null one empties the field); dateChanged is not sent.
    void setDate(DateValue date);

signals:
    // The user left the field with another date than it had.
    void dateChanged(morvel::DateValue date);

protected:
    ExitCheck exitCheck(const QString& text) const override;

private:
    void after_exit();
    bool empty_allowed_ = false;
    DateValue shown_;
};

// The message when a field that must hold a date is left empty.
QString missing_date_text();

} // namespace morvel
