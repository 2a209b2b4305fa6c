#include "shared/widgets/key_filters.h"

#include "shared/widgets/amount_display.h"
#include "shared/widgets/field_hint.h"
#include "shared/widgets/paste_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace morvel {

namespace {

constexpr char16_t backspace = 8;
constexpr char16_t enter = 13;

void drop(QChar& key) {
    key = QChar();
    QApplication::beep();
}

bool is_control(QChar key) { return key.unicode() < 32; }
bool passes_untested(QChar key) { return key.unicode() == backspace || key.unicode() == enter; }

// Step shared by both number filters; returns false when the character was dropped.
bool apply_minus_mode(QChar& key, const QString& text, int minus_mode) {
    const bool minus = key == QLatin1Char('-');
    if ((minus_mode == minus_first_only && minus && !text.isEmpty()) || (minus_mode == minus_never && minus) ||
        (minus_mode == minus_required && text.isEmpty() && !minus) ||
        (minus_mode == minus_required && !text.isEmpty() && minus)) {
        drop(key);
        return false;
    }
    return true;
}

qsizetype length_without_sign(const QString& text) {
    return text.size() - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
}

QChar decimal_separator() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char(',') : point.at(0);
}

} // namespace

void filter_integer_key(QChar& key, const QString& text, int minus_mode, int max_digits) {
    if (!(key == QLatin1Char('-') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || is_control(key)))
        return drop(key);
    if (passes_untested(key))
        return;
    if (!apply_minus_mode(key, text, minus_mode) || text.isEmpty())
        return;
    if (length_without_sign(text) >= max_digits)
        drop(key);
}

void filter_decimal_key(QChar& key, const QString& text, int minus_mode, int max_length, int max_decimals) {
    const QChar separator = decimal_separator();
    if (!(key == QLatin1Char('-') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == separator ||
          is_control(key)))
        return drop(key);
    if (passes_untested(key))
        return;
    if (key == separator && text.contains(separator))
        return drop(key);
    if (!apply_minus_mode(key, text, minus_mode) || text.isEmpty())
        return;
    if (length_without_sign(text) >= max_length)
        return drop(key);
    const qsizetype at = text.indexOf(separator);
    if (at >= 0 && text.size() - at - 1 >= max_decimals)
        drop(key);
}

void filter_length_key(QChar& key, const QString& text, int max_length) {
    if (passes_untested(key))
        return;
    if (text.size() >= max_length)
        drop(key);
}

namespace {

void attach(QLineEdit* edit, std::function<void(QChar&, const QString&)> filter) {
    install_char_guard(edit, std::move(filter));
}

// Installed after the field's filters, it sees the key first and sends it on as the key meant.
class KeyAlias : public QObject {
public:
    KeyAlias(QLineEdit* edit, QChar typed, QChar meant) : QObject(edit), edit_(edit), typed_(typed), meant_(meant) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() != QString(typed_)) return false;
        QKeyEvent meant(QEvent::KeyPress, meant_.toUpper().unicode(), key->modifiers(), QString(meant_), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(edit_, &meant);
        return true;
    }

private:
    QLineEdit* edit_;
    QChar typed_, meant_;
};

} // namespace

void type_key_as(QLineEdit* edit, QChar typed, QChar meant) { edit->installEventFilter(new KeyAlias(edit, typed, meant)); }

void attach_integer_filter(QLineEdit* edit, int minus_mode, int max_digits) {
    attach(edit, [=](QChar& key, const QString& text) {
        const QChar typed = key;
        filter_integer_key(key, text, minus_mode, max_digits);
        // A beep alone leaves "MA2601" typed as "2601" unexplained.
        if (key.isNull() && typed.isPrint() && !typed.isDigit() && typed != QLatin1Char('-'))
            show_field_hint(edit, digits_hint(edit));
    });
}

void attach_decimal_filter(QLineEdit* edit, int minus_mode, int max_length, int max_decimals) {
    attach(edit, [=](QChar& key, const QString& text) {
        filter_decimal_key(key, text, minus_mode, max_length, max_decimals);
    });
    if (decimal_separator() != QLatin1Char('.')) type_key_as(edit, QLatin1Char('.'), decimal_separator());
    show_as_amount(edit, max_decimals);
}

void attach_length_filter(QLineEdit* edit, int max_length) {
    attach(edit, [=](QChar& key, const QString& text) { filter_length_key(key, text, max_length); });
}

} // namespace morvel
