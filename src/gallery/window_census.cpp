#include "gallery/window_census.h"

#include "gallery/print_census.h"
#include "shared/widgets/alt_keys.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/window_front.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>

namespace morvel::gallery {

QString control_name(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                      w->objectName().isEmpty() ? QStringLiteral("(bez jména)") : w->objectName());
}

namespace {

constexpr int desk_width = 1280;
constexpr int desk_height = 1024;

// The text as shown: without the mnemonic marks.
QString shown_text(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int text_width(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Parts of composite controls are laid out by their owner and may lie over each other.
bool is_inner_part(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
                 qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
                 qobject_cast<const QLineEdit*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
                 qobject_cast<const QTabWidget*>(p) || qobject_cast<const QAbstractButton*>(p));
}

bool shown(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && w->isVisible(); }

void check_label(const QLabel* label, QStringList& faults) {
    if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) return;
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int needed = 0;
    if (Qt::mightBeRichText(label->text())) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setHtml(label->text());
        doc.setDocumentMargin(0);
        needed = int(doc.idealWidth());
    } else {
        needed = text_width(label->fontMetrics(), shown_text(label->text()));
    }
    if (needed > room.width() + 1)
        faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4").arg(control_name(label), label->text()).arg(needed).arg(room.width());
}

void check_button(const QAbstractButton* button, QStringList& faults) {
    if (is_inner_part(button)) return;  // a grid's corner, a tab bar's arrows
    if (button->text().isEmpty() && button->icon().isNull()) {
        const bool mark = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        if (!mark) faults << QStringLiteral("%1 shows nothing").arg(control_name(button));
        return;
    }
    if (button->text().isEmpty()) return;
    if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return;
    const QSize hint = button->sizeHint();
    if (button->width() + 1 < hint.width())
        faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4")
                      .arg(control_name(button), button->text()).arg(hint.width()).arg(button->width());
}

// Every button with a word on it has an Alt key, none shared with another shown button.
void check_alt_keys(const QList<QWidget*>& widgets, QStringList& faults) {
    QHash<QChar, const QAbstractButton*> keys;
    for (const QWidget* w : widgets) {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if (!button || is_inner_part(button) || qobject_cast<const QCheckBox*>(button) ||
            qobject_cast<const QRadioButton*>(button))
            continue;
        const QString text = button->text();
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            continue;
        const QChar key = alt_key_of(text);
        if (key.isNull() && has_own_key(button))
            continue;  // reached by a key of its own (Esc, F2)
        if (key.isNull())
            faults << QStringLiteral("%1 \"%2\" has no Alt key").arg(control_name(button), button->text());
        else if (const QAbstractButton* other = keys.value(key))
            faults << QStringLiteral("%1 and %2 share Alt+%3").arg(control_name(other), control_name(button), key.toUpper());
        else
            keys.insert(key, button);
    }
}

void check_tabs(const QTabBar* bar, QStringList& faults) {
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QString text = shown_text(bar->tabText(i));
        const int needed = bar->fontMetrics().horizontalAdvance(text);
        const int room = bar->tabRect(i).width() - bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        if (needed > room + 1 || bar->tabRect(i).right() > bar->width())
            faults << QStringLiteral("%1 tab \"%2\" is cut: needs %3 px, has %4").arg(control_name(bar), text).arg(needed).arg(room);
    }
}

void check_header(const QHeaderView* header, QStringList& faults) {
    if (!header->model() || header->orientation() != Qt::Horizontal) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const QString text = header->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int needed = text_width(header->fontMetrics(), text) + 2 * margin;
        if (needed > header->sectionSize(c) + 1)
            faults << QStringLiteral("%1 column \"%2\" is cut: needs %3 px, has %4")
                          .arg(control_name(header->parentWidget()), text).arg(needed).arg(header->sectionSize(c));
    }
}

void check_line_edit(const QLineEdit* edit, QStringList& faults) {
    if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return;
    if (edit->parentWidget() && (qobject_cast<const QComboBox*>(edit->parentWidget()) ||
                                 qobject_cast<const QAbstractSpinBox*>(edit->parentWidget())))
        return;
    const QString shown = field_shown_text(edit);
    const int needed = edit->fontMetrics().horizontalAdvance(shown);
    const QMargins m = edit->textMargins();
    const int room = edit->contentsRect().width() - m.left() - m.right() - 6;
    if (needed > room + 1)
        faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4").arg(control_name(edit), shown).arg(needed).arg(room);
}

QString visible_text(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return shown_text(l->text()).trimmed();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return shown_text(b->text()).trimmed();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) return shown_text(g->title()).trimmed();
    return {};
}

void check_names(const QWidget* window, const QList<QWidget*>& widgets, QStringList& faults) {
    QSet<QString> names;
    names.insert(window->objectName());
    for (const QObject* o : window->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"))) names.insert(o->objectName());
    const auto check = [&](const QWidget* w, const QString& text) {
        if (!text.isEmpty() && names.contains(text))
            faults << QStringLiteral("%1 shows the object name \"%2\"").arg(control_name(w), text);
    };
    check(window, window->windowTitle());
    for (const QWidget* w : widgets) {
        check(w, visible_text(w));
        if (const auto* bar = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i) check(w, shown_text(bar->tabText(i)));
        if (const auto* header = qobject_cast<const QHeaderView*>(w); header && header->model())
            for (int c = 0; c < header->count(); ++c)
                check(w, header->model()->headerData(c, header->orientation(), Qt::DisplayRole).toString());
    }
}

void check_overlaps(const QList<QWidget*>& widgets, QStringList& faults) {
    QHash<const QWidget*, QList<const QWidget*>> siblings;
    for (const QWidget* w : widgets) {
        // A background picture fills its parent under the controls laid over it.
        const bool background = w->parentWidget() && w->geometry() == w->parentWidget()->rect();
        if (!is_inner_part(w) && !w->isWindow() && !background) siblings[w->parentWidget()] << w;
    }
    for (const auto& group : siblings) {
        for (int i = 0; i < group.size(); ++i)
            for (int j = i + 1; j < group.size(); ++j) {
                const QRect both = group[i]->geometry() & group[j]->geometry();
                if (both.width() > 1 && both.height() > 1)
                    faults << QStringLiteral("%1 and %2 overlap").arg(control_name(group[i]), control_name(group[j]));
            }
    }
}

void check_inside(const QList<QWidget*>& widgets, QStringList& faults) {
    for (const QWidget* w : widgets) {
        if (is_inner_part(w) || w->isWindow() || !w->parentWidget()) continue;
        // Content of a scroll area may be larger than what is shown; the user scrolls to it.
        if (w->parentWidget()->objectName() == QLatin1String("qt_scrollarea_viewport")) continue;
        const QRect room = w->parentWidget()->rect();
        if (!room.contains(w->geometry()) && (w->geometry() & room) != w->geometry())
            faults << QStringLiteral("%1 reaches out of %2").arg(control_name(w), control_name(w->parentWidget()));
    }
}

} // namespace

QStringList census_faults(QWidget* window) {
    QStringList faults;
    if (window->width() > desk_width || window->height() > desk_height)
        faults << QStringLiteral("%1 is %2×%3, larger than the desk").arg(control_name(window)).arg(window->width()).arg(window->height());
    QList<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (shown(w, window) && w->window() == window) widgets << w;
    check_names(window, widgets, faults);
    check_overlaps(widgets, faults);
    check_inside(widgets, faults);
    check_alt_keys(widgets, faults);
    for (const QWidget* w : widgets) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) check_label(label, faults);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) check_button(button, faults);
        else if (const auto* bar = qobject_cast<const QTabBar*>(w)) check_tabs(bar, faults);
        else if (const auto* header = qobject_cast<const QHeaderView*>(w)) check_header(header, faults);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) check_line_edit(edit, faults);
    }
    if (auto* preview = dynamic_cast<PrintPreviewWindow*>(window)) {
        QElapsedTimer waited;
        waited.start();
        while (!preview->rendering_finished() && waited.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!preview->document()) faults << QStringLiteral("the preview shows no report");
        else
            for (const QString& fault : print_faults(*preview->document())) faults << QStringLiteral("print ") + fault;
    }
    faults.removeDuplicates();
    return faults;
}

QString title_fault(QWidget* window, const QString& firm_label) {
    if (is_standard_dialog(window) || dynamic_cast<PrintPreviewWindow*>(window)) return QString();
    const QString title = window->windowTitle();
    const QString ending = QStringLiteral(" - ") + firm_label;
    if (title.endsWith(ending) && title.size() > ending.size()) return QString();
    return QStringLiteral("%1 is titled \"%2\", not \"<task> - %3\"").arg(control_name(window), title, firm_label);
}

} // namespace morvel::gallery
