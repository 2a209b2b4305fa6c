#include "shared/widgets/alt_keys.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QShortcut>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>

namespace morvel {

namespace {

// Letters a Czech keyboard gives with Alt on every layout: the unaccented ones and digits.
bool plain_key(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The text a button had before this kit underlined a letter of it, and the text it made of it.
constexpr char given_from[] = "morvel_alt_key_given_from";

bool key_given(const QAbstractButton* b) {
    const QStringList texts = b->property(given_from).toStringList();
    return texts.size() == 2 && texts.at(1) == b->text();  // not since set otherwise by its window
}

// The keys the shown controls of the window underline (but the buttons in `leave_out`): a hidden
// panel's buttons never clash with them, as Qt takes an Alt key only from a shown control.
QSet<QChar> taken_keys(QWidget* window, const QList<QAbstractButton*>& leave_out = {}) {
    QSet<QChar> taken;
    const auto note = [&taken](const QString& text) {
        if (const QChar key = alt_key_of(text); !key.isNull())
            taken.insert(key);
    };
    const auto own = [window](const QWidget* w) { return w->window() == window && w->isVisibleTo(window); };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (own(b) && !leave_out.contains(b))
            note(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (own(l) && l->buddy())
            note(l->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (own(g))
            note(g->title());
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (own(bar))
            for (const QAction* menu : bar->actions())
                note(menu->text());
    for (const QTabBar* bar : window->findChildren<QTabBar*>())
        if (own(bar))
            for (int i = 0; i < bar->count(); ++i)
                note(bar->tabText(i));
    return taken;
}

// The letters a text could underline, best first: the first letters of its words, then any
// unaccented letter or digit, then an accented letter (the Czech row of the keyboard).
QList<qsizetype> key_positions(const QString& text, const QSet<QChar>& taken) {
    QList<qsizetype> positions;
    QSet<QChar> offered;
    for (int pass = 0; pass < 3; ++pass)
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const bool starts_word = i == 0 || !text.at(i - 1).isLetterOrNumber();
            const bool fits = pass == 0 ? starts_word && plain_key(c) : pass == 1 ? plain_key(c) : c.isLetter();
            if (fits && !taken.contains(c.toLower()) && !offered.contains(c.toLower())) {
                offered.insert(c.toLower());
                positions << i;
            }
        }
    return positions;
}

// Buttons to letters so that as many buttons as can be get a key, each its best free one
// (augmenting paths: a button may take a letter from another that has a second choice).
class KeyMatching {
public:
    explicit KeyMatching(QList<QString> texts, const QSet<QChar>& taken) : texts_(std::move(texts)) {
        for (const QString& t : texts_)
            choices_ << key_positions(t, taken);
        chosen_.fill(-1, texts_.size());
        for (qsizetype b = 0; b < texts_.size(); ++b) {
            QSet<QChar> seen;
            assign(b, seen);
        }
    }
    // The position of the button's letter in its text, or -1.
    qsizetype position(qsizetype button) const { return chosen_.at(button); }

private:
    QChar letter(qsizetype button, qsizetype at) const { return texts_.at(button).at(at).toLower(); }

    bool assign(qsizetype button, QSet<QChar>& seen) {
        for (qsizetype at : choices_.at(button)) {
            const QChar c = letter(button, at);
            if (seen.contains(c))
                continue;
            seen.insert(c);
            const qsizetype holder = owner_.value(c, -1);
            if (holder < 0 || assign(holder, seen)) {
                owner_[c] = button;
                chosen_[button] = at;
                return true;
            }
        }
        return false;
    }

    QList<QString> texts_;
    QList<QList<qsizetype>> choices_;
    QList<qsizetype> chosen_;
    QHash<QChar, qsizetype> owner_;
};

// A letter given while another control that underlines it was hidden is shared once both are
// shown, and Qt then presses neither by it: of the shown buttons holding a given letter, each one
// whose letter a control before it holds gives it up, to be matched again with the others.
void drop_shared_keys(QWidget* window) {
    QList<QAbstractButton*> given;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisibleTo(window) && key_given(b) && !alt_key_of(b->text()).isNull())
            given << b;
    QSet<QChar> held = taken_keys(window, given);
    for (QAbstractButton* b : given) {
        const QChar key = alt_key_of(b->text());
        if (!held.contains(key)) {
            held.insert(key);
            continue;
        }
        const QString plain = b->property(given_from).toStringList().at(0);
        b->setProperty(given_from, QVariant());
        b->setText(plain);
        if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->defaultAction())
            tool->defaultAction()->setIconText(plain);
    }
}

bool gets_alt_key(const QAbstractButton* button) {
    return (qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button)) &&
           !button->text().isEmpty() && alt_key_of(button->text()).isNull();
}

bool key_in_use(QWidget* window, const QKeySequence& key) {
    for (const QAction* a : window->findChildren<QAction*>())
        if (a->shortcuts().contains(key))
            return true;
    for (const QShortcut* s : window->findChildren<QShortcut*>())
        if (s->key() == key)
            return true;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->shortcut() == key)
            return true;
    return false;
}

void list_key(QWidget* window, QAbstractButton* button, const QString& caption, Qt::Key key) {
    if (QString(button->text()).remove(QLatin1Char('&')) != caption || key_in_use(window, QKeySequence(key)))
        return;
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->animateClick();
    });
}

void press_by(const QKeySequence& key, QAbstractButton* button) {
    auto* shortcut = new QShortcut(key, button);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->animateClick();
    });
}

// A button whose every letter another control underlines is pressed by Alt and a free digit,
// told in its hint, with its text kept.
void digit_key(QAbstractButton* button, QSet<QChar>& taken) {
    if (button->findChild<QShortcut*>())
        return;
    for (QChar digit : QStringLiteral("1234567890")) {
        const QKeySequence key(QKeySequence(QStringLiteral("Alt+") + digit));
        // A button of a panel shown later that underlines the digit ("Dosaď &1.") keeps it.
        if (taken.contains(digit) || key_in_use(button->window(), key))
            continue;
        taken.insert(digit);
        press_by(key, button);
        const QString hint = key.toString(QKeySequence::NativeText);
        button->setToolTip(button->toolTip().isEmpty() ? hint : button->toolTip() + QStringLiteral(" (") + hint + QLatin1Char(')'));
        return;
    }
}

} // namespace

bool has_own_key(const QAbstractButton* button) {
    const QKeySequence key = button->shortcut();
    if (!key.isEmpty() && key != QKeySequence::mnemonic(button->text()))
        return true;
    if (button->findChild<QShortcut*>())
        return true;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    return tool && tool->defaultAction() && !tool->defaultAction()->shortcut().isEmpty();
}

QChar alt_key_of(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

void give_alt_keys(QWidget* window) {
    drop_shared_keys(window);
    QList<QAbstractButton*> buttons;
    QList<QString> texts;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisibleTo(window) || !gets_alt_key(button))
            continue;
        buttons << button;
    }
    // A button with a key of its own (Esc, F2) yields the letters to those without one.
    std::stable_partition(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return !has_own_key(b); });
    for (const QAbstractButton* button : buttons)
        texts << QString(button->text()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QSet<QChar> taken = taken_keys(window);
    const KeyMatching matching(texts, taken);
    for (qsizetype b = 0; b < buttons.size(); ++b)
        if (matching.position(b) >= 0)
            taken.insert(texts.at(b).at(matching.position(b)).toLower());
    for (qsizetype b = 0; b < buttons.size(); ++b) {
        QAbstractButton* button = buttons.at(b);
        if (matching.position(b) < 0) {
            digit_key(button, taken);
            continue;
        }
        QString text = texts.at(b);
        const QKeySequence alt(QKeySequence::mnemonic(text.insert(matching.position(b), QLatin1Char('&'))));
        // The underlined text would put its Alt key in place of a key the button has (F2).
        const QKeySequence own = button->shortcut();
        button->setProperty(given_from, QStringList{button->text(), text});
        button->setText(text);
        // A menu command's button shows its command's text again whenever the command changes.
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction())
            tool->defaultAction()->setIconText(text);
        if (!own.isEmpty()) {
            button->setShortcut(own);
            press_by(alt, button);
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window)
            continue;
        list_key(window, button, QStringLiteral("Přidat"), Qt::Key_Insert);
        list_key(window, button, QStringLiteral("Vymazat"), Qt::Key_Delete);
    }
}

} // namespace morvel
