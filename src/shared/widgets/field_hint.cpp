#include "shared/widgets/field_hint.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace morvel {

namespace {

constexpr int shown_ms = 4000;
constexpr char hint_property[] = "digitsHint";

// Hides the note when its field loses the focus.
class HintWatch : public QObject {
public:
    HintWatch(QLabel* note, QObject* parent) : QObject(parent), note_(note) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && note_)
            note_->hide();
        return false;
    }

private:
    QPointer<QLabel> note_;
};

QLabel* note_of(QWidget* window) {
    if (auto* note = window->findChild<QLabel*>(QStringLiteral("fieldHint"), Qt::FindDirectChildrenOnly))
        return note;
    auto* note = new QLabel(window);
    note->setObjectName(QStringLiteral("fieldHint"));
    note->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px solid #a0a0a0; padding: 1px 4px; }"));
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* timer = new QTimer(note);
    timer->setObjectName(QStringLiteral("fieldHintTimer"));
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    note->hide();
    return note;
}

} // namespace

void show_field_hint(QLineEdit* field, const QString& text) {
    QWidget* window = field->window();
    QLabel* note = note_of(window);
    note->setText(text);
    note->adjustSize();
    QPoint at = field->mapTo(window, QPoint(0, field->height() + 1));
    at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - note->width())));
    if (at.y() + note->height() > window->height())
        at.setY(field->mapTo(window, QPoint(0, 0)).y() - note->height() - 1);
    note->move(at);
    note->raise();
    note->show();
    if (!field->property("fieldHintWatched").toBool()) {
        field->setProperty("fieldHintWatched", true);
        field->installEventFilter(new HintWatch(note, field));
    }
    note->findChild<QTimer*>(QStringLiteral("fieldHintTimer"))->start(shown_ms);
}

void set_digits_hint(QLineEdit* field, const QString& text) { field->setProperty(hint_property, text); }

QString digits_hint(const QLineEdit* field) {
    const QString own = field->property(hint_property).toString();
    return own.isEmpty() ? QStringLiteral("Pole má jen číslice.") : own;
}

} // namespace morvel
