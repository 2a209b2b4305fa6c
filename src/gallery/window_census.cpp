/*
 * Measures the controls of a shown window and collects, as lines of text, what a user would find
 * cut, overlapping, titled by an internal name or out of the keyboard's reach. census_faults first
 * places the window on a fixed desk, then runs check_in_sight on what is visible, and again for
 * the other pages of the tab widgets in sight. check_in_sight gathers the visible widgets once,
 * gives the list to the window-wide checks, then gives each widget to the check for its class. The
 * checks share only the fault list, which they append to. The window must be shown and laid out
 * beforehand, because sizes are read from the live widgets. title_fault stands apart and judges
 * the title alone.
 */
#include "gallery/window_census.h"

#include "gallery/print_census.h"
#include "platform/store/table_model.h"
#include "shared/widgets/alt_keys.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/keyboard_rules.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QTimer>
#include <QDialog>
#include <QTableView>
#include <QTreeView>

namespace morvel::gallery {

// Identifies a control in the fault texts by class and object name. Unnamed controls of one class
// read alike, so their otherwise equal faults become one line when census_faults removes
// duplicates.
QString control_name(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                      w->objectName().isEmpty() ? QStringLiteral("(bez jména)") : w->objectName());
}

namespace {

// The desk, in pixels, that a window with its frame must fit. check_cell_widths also uses the
// width to decide whether a window could be made wider.
constexpr int desk_width = 1280;
constexpr int desk_height = 1024;

// The text as shown: without the mnemonic marks.
QString shown_text(QString text) {
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed. "R&&D &plan" becomes "R\x01D &plan", then "R\x01D plan", then "R&D plan".
    // Removing the marks first would lose the real ampersand too.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Width of the longest line, since a text with line breaks needs only that much room. An empty
// text gives 0.
int text_width(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Parts of composite controls are laid out by their owner and may lie over each other.
bool is_inner_part(const QWidget* w) {
    // Qt gives its own internal children names that begin with "qt_".
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    // Only the direct parent counts. A control placed in a scroll area has the viewport as its
    // parent, not the scroll area, so it is still checked as a control of its own.
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
                 qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
                 qobject_cast<const QLineEdit*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
                 qobject_cast<const QTabWidget*>(p) || qobject_cast<const QAbstractButton*>(p));
}

// isVisible() also needs the window itself to be on screen, so a window not yet shown yields no
// widgets and its controls no faults.
bool shown(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && w->isVisible(); }

void check_label(const QLabel* label, QStringList& faults) {
    // A wrapping label breaks its text to the width it has, and a picture has no text to measure,
    // so neither can be cut in the sense tested here.
    if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) return;
    // The label's own margin is taken off left and right only; height is not judged.
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int needed = 0;
    // Rich text is laid out in a document, because measuring the raw string would count its tags
    // as text. The document's default margin is set to 0 so that only the text is counted.
    if (Qt::mightBeRichText(label->text())) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setHtml(label->text());
        doc.setDocumentMargin(0);
        needed = int(doc.idealWidth());
    } else {
        needed = text_width(label->fontMetrics(), shown_text(label->text()));
    }
    // One pixel of rounding is allowed, here and in the other width checks: with room for 80 px, a
    // need of 81 passes and 82 is reported.
    if (needed > room.width() + 1)
        faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4").arg(control_name(label), label->text()).arg(needed).arg(room.width());
}

void check_button(const QAbstractButton* button, QStringList& faults) {
    if (is_inner_part(button)) return;  // a grid's corner, a tab bar's arrows
    if (button->text().isEmpty() && button->icon().isNull()) {
        // A check box or radio button without text still shows its mark, so only other buttons
        // count as blank.
        const bool mark = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        if (!mark) faults << QStringLiteral("%1 shows nothing").arg(control_name(button));
        return;
    }
    if (button->text().isEmpty()) return;
    // An icon-only tool button does not paint its text, so the text cannot be cut. Without an icon
    // the text is what shows, and the button is measured after all.
    if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return;
    // The size hint covers the frame and icon as well as the text, so the "needs" figure is the
    // width of the whole button.
    const QSize hint = button->sizeHint();
    if (button->width() + 1 < hint.width())
        faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4")
                      .arg(control_name(button), button->text()).arg(hint.width()).arg(button->width());
}

// Every button with a word on it has an Alt key, none shared with another shown button.
void check_alt_keys(const QList<QWidget*>& widgets, QStringList& faults) {
    // Maps an Alt key to the first button found with it. That button stays in the map, so a third
    // one with the same key is again reported against the first.
    QHash<QChar, const QAbstractButton*> keys;
    for (const QWidget* w : widgets) {
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if (!button || is_inner_part(button) || qobject_cast<const QCheckBox*>(button) ||
            qobject_cast<const QRadioButton*>(button))
            continue;
        const QString text = button->text();
        // Buttons without a letter, such as "..." or "+", need no Alt key. An empty text has no
        // letter either and is skipped the same way.
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
            continue;
        const QChar key = alt_key_of(text);
        // This must come before the next test, which would report a button closed or run by its
        // own key as having no Alt key.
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
        // The tab's rectangle includes the style's horizontal padding, which the text cannot use.
        const int room = bar->tabRect(i).width() - bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        // A tab can also fail by running past the end of the bar although its text fits. The
        // message is the same then, so "needs 40 px, has 60" means the tab lies partly outside the
        // bar.
        if (needed > room + 1 || bar->tabRect(i).right() > bar->width())
            faults << QStringLiteral("%1 tab \"%2\" is cut: needs %3 px, has %4").arg(control_name(bar), text).arg(needed).arg(room);
    }
}

// A header section as the header paints it: the text bold where the header highlights the current
// column (a grid that selects whole rows highlights every one), between the style's margins.
int header_text_room_needed(const QHeaderView* header, int section) {
    QFont font = header->font();
    // The model's font for this section takes precedence over the header's own, as it does when
    // the header is painted.
    if (const QVariant f = header->model()->headerData(section, header->orientation(), Qt::FontRole); f.canConvert<QFont>())
        font = qvariant_cast<QFont>(f);
    if (header->highlightSections()) font.setBold(true);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    int needed = text_width(QFontMetrics(font), text) + 2 * margin;
    // The sort arrow is allowed a square as high as the header plus one margin. With a text of 50,
    // margins of 4 and a height of 24, a plain section needs 58 px and the sorted one 86.
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        needed += header->height() + margin;
    return needed;
}

// A heading that is a stored column's name rather than its label: the name itself, written as an
// identifier with an underscore ("Prijmeni_puvodni"). A plain word equal to a column ("Datum",
// "Sklad", "SU") is as often the label the program chose.
bool is_raw_column_name(const QString& title, const QStringList& columns) {
    // The three tests must hold together: "Datum" fails for want of an underscore even if such a
    // column exists, and "prijmeni_puvodni" matches "Prijmeni_puvodni" because case is ignored.
    const QString text = title.trimmed();
    return text.contains(QLatin1Char('_')) && !text.contains(QLatin1Char(' ')) && columns.contains(text, Qt::CaseInsensitive);
}

void check_header(const QHeaderView* header, QStringList& faults) {
    if (!header->model() || header->orientation() != Qt::Horizontal) return;
    // The stored column names come as a dynamic property of the model. A model without it gives an
    // empty list, and then no title is taken for a raw name.
    const QStringList columns = header->model()->property(store::table_columns_property).toStringList();
    for (int c = 0; c < header->count(); ++c) {
        // c is a logical index, so columns the user has moved are still matched with their own
        // title and size.
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const QString text = header->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty()) continue;
        // The fault names the grid around the header. The width is tested afterwards as well, so
        // one column can give both faults.
        if (is_raw_column_name(text, columns))
            faults << QStringLiteral("%1 column \"%2\" is titled by its stored name, not a label")
                          .arg(control_name(header->parentWidget()), text);
        const int needed = header_text_room_needed(header, c);
        if (needed > header->sectionSize(c) + 1)
            faults << QStringLiteral("%1 column \"%2\" is cut: needs %3 px, has %4")
                          .arg(control_name(header->parentWidget()), text).arg(needed).arg(header->sectionSize(c));
    }
}

// Finds the horizontal header of a table or tree. Other views, such as lists, give null and
// check_cell_widths leaves them alone.
QHeaderView* column_header_of(const QAbstractItemView* view) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) return tree->header();
    return nullptr;
}

// Counts the parents of an index: 0 for a top-level row, 2 for a child of a child.
int tree_depth(QModelIndex index) {
    int depth = 0;
    while ((index = index.parent()).isValid()) ++depth;
    return depth;
}

// The cells of the rows in sight, each as wide as its delegate asks (the text between the
// delegate's margins); a column narrower than one of them shows it elided or cut. Told once a
// column, with its widest cell.
void check_cell_widths(const QAbstractItemView* view, QStringList& faults) {
    const QHeaderView* header = column_header_of(view);
    if (!header || !view->model() || !header->isVisible()) return;
    const auto* table = qobject_cast<const QTableView*>(view);
    const auto* tree = qobject_cast<const QTreeView*>(view);
    // A table draws its grid line inside the section, so a cell has one pixel less than the
    // column's width.
    const int grid_line = table && table->showGrid() ? 1 : 0;
    // The column at the left edge serves as the probe for finding rows by their height in the
    // viewport. A negative index means that no column is there and nothing can be measured.
    const int probe = header->logicalIndexAt(0);
    if (probe < 0) return;
    struct Widest {
        int needed = 0;
        QString text;
    };
    // Keyed by logical column. Cells are only collected here and reported after the scan, which
    // gives one fault a column.
    QHash<int, Widest> widest;
    const int bottom = view->viewport()->height();
    for (int y = 0; y < bottom;) {
        const QModelIndex row = view->indexAt(QPoint(header->sectionViewportPosition(probe) + 1, y));
        // An invalid index means the space below the last row, so a short grid ends the scan
        // early.
        if (!row.isValid()) break;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
            const QModelIndex cell = row.siblingAtColumn(c);
            // A cell holding a widget shows that widget, not the text the delegate would measure.
            if (!cell.isValid() || view->indexWidget(cell)) continue;
            const QString text = cell.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty()) continue;
            int needed = view->sizeHintForIndex(cell).width() + grid_line;
            // In a tree the first column as shown also carries the indentation, with one step more
            // when the top level has expanders. An indentation of 20 at depth 2 adds 20 × 3 = 60
            // px.
            if (tree && c == header->logicalIndex(0))
                needed += tree->indentation() * (tree_depth(cell) + (tree->rootIsDecorated() ? 1 : 0));
            if (needed > widest[c].needed) widest[c] = {needed, text};
        }
        // The row's rectangle may end on the grid line that indexAt still gives to it.
        y = std::max(y + 1, view->visualRect(row).bottom() + 1);
        // The parent is compared as well as the row number, because numbering starts again under
        // each parent. Row 0 and its own first child, also row 0, would otherwise pass for one row
        // and the child would be skipped.
        while (y < bottom && view->indexAt(QPoint(header->sectionViewportPosition(probe) + 1, y)).row() == row.row() &&
               view->indexAt(QPoint(header->sectionViewportPosition(probe) + 1, y)).parent() == row.parent())
            ++y;
    }
    // A column under the grid's right edge by a little as the window opens ("6 621,0" of "6 621,00"
    // reads as a figure), which a wider window would show whole on the desk. A column mostly out of
    // sight is one the user scrolls to.
    if (const QScrollBar* across = view->horizontalScrollBar(); across && across->maximum() > 0 && across->value() == 0) {
        // Columns are walked from left to right as shown, up to the one that crosses this edge.
        const int edge = view->viewport()->width();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int c = header->logicalIndex(visual);
            if (header->isSectionHidden(c)) continue;
            const int left = header->sectionViewportPosition(c), right = left + header->sectionSize(c);
            if (left >= edge) break;
            if (right <= edge) continue;
            const QMargins decoration = window_decoration(view->window());
            // At most a quarter of the column may be hidden, and the window with its frame must
            // still fit the desk once widened. For a column of 80 px, 20 hidden pixels are
            // reported (80 <= 80) and 21 are not (84 > 80).
            if ((right - edge) * 4 <= header->sectionSize(c) &&
                view->window()->width() + decoration.left() + decoration.right() + (right - edge) <= desk_width)
                faults << QStringLiteral("%1 column \"%2\" is cut by the grid's edge: the window needs %3 px more")
                              .arg(control_name(view),
                                   view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
                              .arg(right - edge);
            // Only one column can straddle the edge; those after it start beyond it.
            break;
        }
    }
    // The hash has no fixed order, so the faults of several columns may come in any order.
    for (auto it = widest.cbegin(); it != widest.cend(); ++it) {
        const int has = header->sectionSize(it.key());
        if (it->needed > has + 1)
            faults << QStringLiteral("%1 column \"%2\" cuts \"%3\": needs %4 px, has %5")
                          .arg(control_name(view),
                               view->model()->headerData(it.key(), Qt::Horizontal, Qt::DisplayRole).toString(), it->text)
                          .arg(it->needed).arg(has);
    }
}

void check_line_edit(const QLineEdit* edit, QStringList& faults) {
    // A password field shows other characters than its text, so the text's width says nothing
    // about it.
    if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal) return;
    // The edit inside a combo box or spin box is sized by its owner and is not judged alone.
    if (edit->parentWidget() && (qobject_cast<const QComboBox*>(edit->parentWidget()) ||
                                 qobject_cast<const QAbstractSpinBox*>(edit->parentWidget())))
        return;
    const QString shown = field_shown_text(edit);
    const int needed = edit->fontMetrics().horizontalAdvance(shown);
    const QMargins m = edit->textMargins();
    // Beyond the text margins another 6 px are taken off: a contents width of 100 without margins
    // leaves 94, so a text of 95 passes and 96 is reported.
    const int room = edit->contentsRect().width() - m.left() - m.right() - 6;
    if (needed > room + 1)
        faults << QStringLiteral("%1 is cut: \"%2\" needs %3 px, has %4").arg(control_name(edit), shown).arg(needed).arg(room);
}

// Texts the program itself sets on a control. Contents of entry fields are left out, so a value
// that happens to equal an object name is not reported.
QString visible_text(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return shown_text(l->text()).trimmed();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return shown_text(b->text()).trimmed();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) return shown_text(g->title()).trimmed();
    return {};
}

void check_names(const QWidget* window, const QList<QWidget*>& widgets, QStringList& faults) {
    QSet<QString> names;
    names.insert(window->objectName());
    // Collects names from non-widgets too, such as actions and layouts, and from hidden children,
    // since any of them may have slipped into a visible text.
    for (const QObject* o : window->findChildren<QObject*>())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"))) names.insert(o->objectName());
    // The match is exact and case-sensitive. Empty texts are skipped, which also covers a window
    // without a name, whose empty name is in the set.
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
    // Only children of the same parent are compared. Their geometries share one coordinate system,
    // and a child lying over its own parent is normal.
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
                // Both sides of the shared area must exceed one pixel, so controls that merely
                // touch or share a border line pass.
                if (both.width() > 1 && both.height() > 1)
                    faults << QStringLiteral("%1 and %2 overlap").arg(control_name(group[i]), control_name(group[j]));
            }
    }
}

// A control shows whole only inside every one of its parents up to the window: a parent clips it.
void check_inside(const QWidget* window, const QList<QWidget*>& widgets, QStringList& faults) {
    for (const QWidget* w : widgets) {
        if (is_inner_part(w) || w->isWindow() || !w->parentWidget()) continue;
        // Climbs from the direct parent to the window and reports only the first parent that clips
        // the control. At x 90 and 20 px wide in a panel of 100, it covers 90 to 109 and reaches
        // out of 0 to 99.
        for (const QWidget* room = w->parentWidget(); room; room = room->parentWidget()) {
            // Content of a scroll area may be larger than what is shown; the user scrolls to it.
            if (room->objectName() == QLatin1String("qt_scrollarea_viewport")) break;
            const QRect place(w->mapTo(room, QPoint(0, 0)), w->size());
            if (!room->rect().contains(place)) {
                faults << QStringLiteral("%1 reaches out of %2").arg(control_name(w), control_name(room));
                break;
            }
            if (room == window) break;
        }
    }
}

// Every key the window binds while shown, each with what it is bound to: the commands of its
// controls, its own shortcuts, and the Alt keys of its buttons, labels, group boxes and tabs. Qt
// runs none of two bindings of one key ("Ambiguous shortcut overload").
void check_shortcuts(const QWidget* window, const QList<QWidget*>& widgets, QStringList& faults) {
    QHash<QKeySequence, QStringList> bound;
    QSet<const QAction*> seen;  // a button's command is also among the window's
    const auto bind = [&](const QKeySequence& key, const QString& name) {
        // Texts without a mnemonic give an empty sequence, which must not be gathered as one
        // shared key.
        if (!key.isEmpty()) bound[key] << name;
    };
    // Shortcuts limited to a focused widget are left out, because they do not compete with the
    // window's keys at all times.
    const auto window_wide = [](Qt::ShortcutContext c) { return c == Qt::WindowShortcut || c == Qt::ApplicationShortcut; };
    // The window is added by hand, since the list holds only its children while many commands hang
    // on the window itself.
    QList<const QWidget*> owners{window};
    for (const QWidget* w : widgets) owners << w;
    for (const QWidget* w : owners)
        for (const QAction* a : w->actions()) {
            if (seen.contains(a) || !a->isEnabled() || !a->isVisible() || !window_wide(a->shortcutContext())) continue;
            for (const QKeySequence& key : a->shortcuts()) bind(key, QStringLiteral("QAction %1").arg(a->objectName().isEmpty() ? a->text() : a->objectName()));
            seen.insert(a);
        }
    for (const QShortcut* s : window->findChildren<QShortcut*>()) {
        // The search also finds shortcuts in child dialogs and on hidden pages. Those do not act
        // in this window as it stands, so the host must belong to it and be shown.
        const auto* host = qobject_cast<const QWidget*>(s->parent());
        if (!s->isEnabled() || !window_wide(s->context()) || !host || host->window() != window ||
            !(host == window || shown(host, window)))
            continue;
        for (const QKeySequence& key : s->keys()) bind(key, QStringLiteral("QShortcut of %1").arg(control_name(host)));
    }
    for (const QWidget* w : widgets) {
        if (!w->isEnabled()) continue;
        // A button's shortcut covers both a key set directly and the mnemonic Qt takes from its
        // text. The other controls below have their mnemonic read from the text.
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) bind(button->shortcut(), control_name(button));
        else if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
            bind(QKeySequence::mnemonic(label->text()), control_name(label));
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            bind(QKeySequence::mnemonic(box->title()), control_name(box));
        else if (const auto* bar = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && bar->isTabVisible(i))
                    bind(QKeySequence::mnemonic(bar->tabText(i)),
                         QStringLiteral("%1 tab \"%2\"").arg(control_name(bar), shown_text(bar->tabText(i))));
    }
    for (auto it = bound.cbegin(); it != bound.cend(); ++it)
        if (it->size() > 1)
            faults << QStringLiteral("%1 is bound twice: %2").arg(it.key().toString(), it->join(QStringLiteral(", ")));
}

// A control Tab cannot stop on whatever it walks past, or Tab never comes to from the control the
// window opens on: the ring Qt walks, ended by a text that takes Tab as a character. A button is
// also pressed by its Alt key; a "..." picker opens by F4 in its field.
bool tab_stop(const QWidget* w, const QWidget* window) {
    // A control with a focus proxy is no stop of its own, since its focus goes to the proxy.
    // check_tab_chain judges such a control by the widget at the end of its proxies.
    return w->window() == window && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy();
}

// An editable text area that keeps Tab as a character holds the user there, so the walk cannot go
// on past it. A read-only one, or one told to change focus on Tab, lets it through.
bool takes_tab(const QWidget* w) {
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly() && !text->tabChangesFocus();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly() && !text->tabChangesFocus();
    return false;
}

QWidget* focus_target(QWidget* w) {
    while (w->focusProxy()) w = w->focusProxy();
    return w;
}

void check_tab_chain(QWidget* window, const QList<QWidget*>& widgets, QStringList& faults) {
    QWidget* start = window->focusWidget();
    // With no focused control in this window, the walk starts at the first Tab stop after the
    // window in the focus ring. The ring is closed, so coming back to the window means there is no
    // stop, and nothing is reported.
    if (!start || start->window() != window) {
        for (start = window->nextInFocusChain(); start != window && !tab_stop(start, window); start = start->nextInFocusChain()) {}
        if (start == window) return;
    }
    QSet<const QWidget*> reached{focus_target(start)};
    // When the window opens on a text that takes Tab, only that text counts as reached.
    if (!takes_tab(start))
        for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
            if (!tab_stop(w, window)) continue;
            reached.insert(w);
            // The text area was just added as reached; only what follows it stays out of reach by
            // this walk.
            if (takes_tab(w)) break;
        }
    for (QWidget* w : widgets) {
        if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || is_inner_part(w) || w->isWindow() ||
            reached.contains(focus_target(w)))
            continue;
        if (qobject_cast<const QLabel*>(w)) continue;  // a text to read, selectable by the mouse
        // Push and tool buttons may stay outside the ring when another key reaches them. Check
        // boxes and radio buttons get no such exemption.
        if (const auto* button = qobject_cast<const QAbstractButton*>(w);
            button && !qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w) &&
            (is_picker_button(button) || !alt_key_of(button->text()).isNull() || has_own_key(button)))
            continue;
        // Tab stops on the ticked choice of a group; the arrows move among the others.
        if (const auto* choice = qobject_cast<const QRadioButton*>(w); choice && choice->autoExclusive()) {
            // The group is taken as the radio buttons directly under the same parent. If Tab
            // reaches the second of three, the first and third pass too.
            const QList<QRadioButton*> group = w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            if (std::any_of(group.begin(), group.end(), [&](const QRadioButton* r) { return reached.contains(r); })) continue;
        }
        faults << QStringLiteral("%1 is out of the Tab chain").arg(control_name(w));
    }
}

void check_in_sight(QWidget* window, QStringList& faults) {
    QList<QWidget*> widgets;
    // Only visible children belonging to this window are kept; the children of a dialog opened
    // from it have another window and are dropped.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (shown(w, window) && w->window() == window) widgets << w;
    check_names(window, widgets, faults);
    check_overlaps(widgets, faults);
    check_inside(window, widgets, faults);
    check_alt_keys(widgets, faults);
    check_shortcuts(window, widgets, faults);
    check_tab_chain(window, widgets, faults);
    // The order of the casts matters: a header view is also an item view. Tested after the views,
    // it would go to check_cell_widths, which finds no column header for it and returns, and
    // titles would go unmeasured.
    for (const QWidget* w : widgets) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) check_label(label, faults);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) check_button(button, faults);
        else if (const auto* bar = qobject_cast<const QTabBar*>(w)) check_tabs(bar, faults);
        else if (const auto* header = qobject_cast<const QHeaderView*>(w)) check_header(header, faults);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) check_cell_widths(view, faults);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) check_line_edit(edit, faults);
    }
}

// The window as a desktop shows it: with its title bar, and a maximised one in the place it has
// where the desktop leaves it unmaximised or the user restores it.
void check_on_desk(const QWidget* window, QStringList& faults) {
    const QMargins decoration = window_decoration(window);
    const bool maximised = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // A maximised window is judged by the size it returns to when restored, not by the screen it
    // fills at the moment.
    const QRect client = maximised ? window->normalGeometry() : window->geometry();
    // Grows the client area by the frame. With margins of 4 at the sides and bottom and 30 on top,
    // a client of 1270×1000 becomes 1278×1034, which is too high for the desk though the client
    // alone would fit.
    const QRect outer(maximised ? client.topLeft() : window->frameGeometry().topLeft(), client.size().grownBy(decoration));
    const QRect desk(0, 0, desk_width, desk_height);
    // Size is tested first, since a window larger than the desk would fail the position test
    // wherever it stood.
    if (outer.width() > desk.width() || outer.height() > desk.height())
        faults << QStringLiteral("%1 is %2×%3, with its title bar %4×%5, larger than the desk")
                      .arg(control_name(window))
                      .arg(client.width())
                      .arg(client.height())
                      .arg(outer.width())
                      .arg(outer.height());
    else if (!desk.contains(outer))
        faults << QStringLiteral("%1 opens at %2,%3 with its title bar, its %4×%5 frame partly off the desk")
                      .arg(control_name(window))
                      .arg(outer.x())
                      .arg(outer.y())
                      .arg(outer.width())
                      .arg(outer.height());
    // Qt sets this attribute when a window is given a position explicitly. Without it the restored
    // place is left to the desktop.
    if (maximised && !window->testAttribute(Qt::WA_Moved))
        faults << QStringLiteral("%1 opens maximised with no place of its own: a desktop that leaves it unmaximised puts it anywhere")
                      .arg(control_name(window));
}

// Handling one layout request can post further ones, so events are processed in three short
// rounds, each limited to 10 ms.
void settle_layouts() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// Returns the faults in the order found, empty when there are none. The tab widgets are put back
// on the pages they opened on, but events are processed meanwhile, so the caller must expect the
// window's own handlers to run.
QStringList census_faults(QWidget* window) {
    QStringList faults;
    check_on_desk(window, faults);
    check_in_sight(window, faults);
    // Each page of a tab widget as the user turns to it: a page may lay out otherwise than the first.
    // A field left on the way may answer with a message; it is closed, as the user would.
    QTimer closer;
    // The timer also fires inside the event loop of a modal message, which is what lets
    // setCurrentIndex return when leaving a field opens one. Being local, it stops when the
    // function ends.
    closer.setInterval(30);
    QObject::connect(&closer, &QTimer::timeout, window, [window] {
        QWidget* modal = QApplication::activeModalWidget();
        // The examined window may itself be modal and must not be closed by its own census.
        if (!modal || modal == window) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
    });
    closer.start();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // Tab widgets on a page not open now are passed over here; the page they stand on is still
        // checked when the outer widget turns to it.
        if (!shown(tabs, window) || tabs->window() != window) continue;
        const int opened_on = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            // The page the window opened on was covered by the first check_in_sight.
            if (page == opened_on || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page)) continue;
            tabs->setCurrentIndex(page);
            // The new page gets its final sizes only after its layout events have run; measuring
            // at once could read stale geometry.
            settle_layouts();
            check_in_sight(window, faults);
        }
        // Restored before the next tab widget is taken, so that each one is examined with the
        // others on their opening pages.
        tabs->setCurrentIndex(opened_on);
        settle_layouts();
    }
    if (auto* preview = dynamic_cast<PrintPreviewWindow*>(window)) {
        QElapsedTimer waited;
        waited.start();
        // Events must keep running for the preview to finish, but the wait ends after 20 seconds.
        // Whatever document exists by then is judged, and none at all is a fault.
        while (!preview->rendering_finished() && waited.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!preview->document()) faults << QStringLiteral("the preview shows no report");
        else
            for (const QString& fault : print_faults(*preview->document())) faults << QStringLiteral("print ") + fault;
    }
    // Each page check looks at the whole window again, so faults outside the pages repeat. The
    // first occurrence is kept, and with it the order.
    faults.removeDuplicates();
    return faults;
}

// Returns the fault, or an empty string when the title is "<task> - <firm>" or the window is
// exempt.
QString title_fault(QWidget* window, const QString& firm_label) {
    if (is_standard_dialog(window) || dynamic_cast<PrintPreviewWindow*>(window)) return QString();
    const QString title = window->windowTitle();
    const QString ending = QStringLiteral(" - ") + firm_label;
    // Must precede the test of the ending: for the firm "Alfa", the title "Sklad Alfa - Alfa" ends
    // correctly but names the firm twice.
    if (title.count(firm_label) > 1)
        return QStringLiteral("%1 is titled \"%2\", naming the firm twice").arg(control_name(window), title);
    // The size test demands some text before the separator, so " - Alfa" alone is still a fault.
    if (title.endsWith(ending) && title.size() > ending.size()) return QString();
    return QStringLiteral("%1 is titled \"%2\", not \"<task> - %3\"").arg(control_name(window), title, firm_label);
}

} // namespace morvel::gallery
