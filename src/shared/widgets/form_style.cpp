#include "shared/widgets/form_style.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/edit_focus.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/core/text_format.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace morvel {

namespace {

template <typename T> bool is_exactly(const QObject* object) {
    return object->metaObject() == &T::staticMetaObject;
}

bool is_panel(const QWidget* widget) {
    return is_exactly<QFrame>(widget) ||
           (is_exactly<QWidget>(widget) && widget->objectName().startsWith(QLatin1String("pn")));
}

void style_grid(QTableView* grid) {
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, style_colour::base);
    grid->setPalette(palette);
    const bool editing = decimal_digit(widget_tag(grid), 1) == 1;
    grid->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(editing);  // the row indicator
    grid->horizontalHeader()->setVisible(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(true);
    grid->setShowGrid(true);
    grid->setTabKeyNavigation(true);
    grid->viewport()->update();
}

void style_memo(QAbstractScrollArea* memo, const QColor& text) {
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Text, text);
    memo->setPalette(palette);
}

void style_check_memo(QWidget* widget) {
    const QString name = widget->objectName().toLower();
    const bool faults = name == QLatin1String("scchyby");
    if (!faults && name != QLatin1String("scnavrhy"))
        return;
    const QColor text = faults ? QColor(Qt::red) : QColor(Qt::blue);
    // The fault list is red while it lists faults; its verdict "BEZ  CHYBY." is no alarm.
    const auto colour_of = [faults, text](const QString& content) {
        return faults && content.simplified().startsWith(QLatin1String("BEZ CHYBY")) ? QColor(0x00, 0x66, 0x00) : text;
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget); plain && is_exactly<QPlainTextEdit>(widget)) {
        plain->setReadOnly(true);
        style_memo(plain, colour_of(plain->toPlainText()));
        if (faults)
            QObject::connect(plain, &QPlainTextEdit::textChanged, plain,
                             [plain, colour_of] { style_memo(plain, colour_of(plain->toPlainText())); });
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget); rich && is_exactly<QTextEdit>(widget)) {
        rich->setReadOnly(true);
        style_memo(rich, colour_of(rich->toPlainText()));
        if (faults)
            QObject::connect(rich, &QTextEdit::textChanged, rich,
                             [rich, colour_of] { style_memo(rich, colour_of(rich->toPlainText())); });
    }
}

} // namespace

QColor form_colour(int tag) {
    switch (decimal_digit(tag, 1)) {
    case 2:
        return style_colour::green;
    case 3:
        return style_colour::info;
    default:
        return style_colour::base;
    }
}

QColor panel_colour(int tag, const QString& name) {
    QColor colour;
    switch (decimal_digit(tag, 1)) {
    case 0:
    case 1:
        colour = style_colour::base;
        break;
    case 2:
        colour = style_colour::green;
        break;
    case 3:
        colour = style_colour::info;
        break;
    case 4:
        colour = style_colour::alert;
        break;
    case 5:
        colour = style_colour::grey;
        break;
    default:
        break;
    }
    if (tag != 0)
        return colour;
    // The later rule wins where two apply.
    const auto starts = [&name](const char* prefix) { return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); };
    if (starts("pnTlacitka"))
        colour = style_colour::sky_blue;
    if (starts("pnUpravit"))
        colour = style_colour::edit_panel;
    if (name.startsWith(QLatin1String("pnInfo")))
        colour = style_colour::info;
    if (name == QLatin1String("pnFiltr"))
        colour = style_colour::green;
    if (name == QLatin1String("pnFiltrT"))
        colour = style_colour::filter_title;
    if (name == QLatin1String("pnTisky"))
        colour = style_colour::sky_blue;
    if (name == QLatin1String("pnHlava"))
        colour = style_colour::grey;
    if (name == QLatin1String("pnPata"))
        colour = style_colour::background;
    if (name == QLatin1String("pnNastroje"))
        colour = style_colour::base;
    return colour;
}

void style_form(QWidget* form) {
    fill_background(form, form_colour(widget_tag(form)));
    switch (form->property("helpContext").toInt()) {
    case 1:
        form->setWindowTitle(window_caption(QStringLiteral("Nový záznam")));
        break;
    case 2:
        form->setWindowTitle(window_caption(QStringLiteral("Kopie záznamu")));
        break;
    case 3:
        form->setWindowTitle(window_caption(QStringLiteral("Oprava záznamu")));
        break;
    default:
        break;
    }
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<QTableView*>(child); grid && is_exactly<QTableView>(child)) {
            style_grid(grid);
        } else if (auto* edit = qobject_cast<QLineEdit*>(child); edit && is_exactly<QLineEdit>(child)) {
            if (edit->isReadOnly())
                set_edit_background(edit, style_colour::read_only);
        } else if (is_panel(child)) {
            const QColor colour = panel_colour(widget_tag(child), child->objectName());
            if (colour.isValid())
                fill_background(child, colour);
        } else {
            style_check_memo(child);
        }
    }
}

void fit_edit_to_length(QLineEdit* edit) {
    constexpr int widest_chars = 30;
    if (edit->maxLength() >= 32767 || edit->maximumWidth() < QWIDGETSIZE_MAX) return;
    const QFontMetrics metrics = edit->fontMetrics();
    const int chars = std::min(edit->maxLength(), widest_chars);
    const int char_width = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const QMargins m = edit->textMargins();
    edit->setMinimumWidth(std::max(edit->minimumWidth(), chars * char_width + m.left() + m.right() + 12));
}

int find_combo_prefix(const QComboBox* combo, const QString& text, int n) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(n) == text)
            return i;
    return -1;
}

void popup_button_menu(QAbstractButton* button) {
    QMenu* menu = nullptr;
    if (auto* push = qobject_cast<QPushButton*>(button))
        menu = push->menu();
    else if (auto* tool = qobject_cast<QToolButton*>(button))
        menu = tool->menu();
    if (menu)
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void hide_all_tabs(QTabWidget* pages) {
    if (!pages)
        return;
    pages->tabBar()->hide();
    // No tab to stop on: Tab goes straight to the page's fields.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    pages->setFocusPolicy(Qt::NoFocus);
}

} // namespace morvel
