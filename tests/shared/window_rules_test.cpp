// Rules every window keeps as it opens and as keys reach it: questions in front of the window that
// raised them, No by default, a kept window opening on its first control, checkboxes and pickers
// in the chain of Enter.
#include "shared/core/czech_formats.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_fit.h"
#include "shared/widgets/alt_keys.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/field_hint.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/window_front.h"
#include "support/temp_folder.h"
#include "ui_helpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace morvel;
using morvel::test::wait_until;

namespace {

// What the next message box looked like once it was shown, then answered by Enter.
struct SeenBox {
    bool seen = false;
    QWidget* owner = nullptr;
    QWindow* transient = nullptr;
    bool on_top = false;
    bool active = false;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
};

std::shared_ptr<SeenBox> watch_next_box() {
    auto seen = std::make_shared<SeenBox>();
    auto* poll = new QTimer(test::test_scope());
    QObject::connect(poll, &QTimer::timeout, [poll, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || QApplication::activeWindow() != box)
            return;
        poll->stop();
        seen->seen = true;
        seen->owner = box->parentWidget();
        seen->transient = box->windowHandle()->transientParent();
        seen->on_top = box->windowHandle()->flags() & Qt::WindowStaysOnTopHint;
        seen->active = QApplication::activeWindow() == box;
        seen->default_button = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start(10);
    return seen;
}

// A maximised window that stays on top, as the print preview is, over the program's main window.
struct PreviewOverMain {
    QWidget main;
    QWidget preview{&main, Qt::Window | Qt::WindowStaysOnTopHint};
    PreviewOverMain() {
        test::show_active(&main);
        preview.showMaximized();
        test::show_active(&preview);
    }
};

} // namespace

TEST(WindowRules, AQuestionComesToTheFrontOfTheMaximisedPreviewThatRaisedIt) {
    PreviewOverMain windows;
    auto seen = watch_next_box();
    EXPECT_FALSE(ask_yes_no(QStringLiteral("Uložit sestavu do souboru PDF?"), QStringLiteral("Náhled")));
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(seen->owner, &windows.preview);
    EXPECT_TRUE(seen->on_top) << "a question behind a window that stays on top looks like a frozen program";
    EXPECT_TRUE(seen->active);
    EXPECT_EQ(seen->default_button, QMessageBox::No);

    // A box made without a parent anywhere in the program: transient for the preview all the same,
    // and its Yes is no default for a question.
    test::show_active(&windows.preview);
    seen = watch_next_box();
    EXPECT_EQ(QMessageBox::question(nullptr, QStringLiteral("Dotaz"), QStringLiteral("Přepsat?"),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::No);
    ASSERT_TRUE(seen->seen);
    EXPECT_EQ(seen->transient, windows.preview.windowHandle());
    EXPECT_TRUE(seen->on_top);
    EXPECT_EQ(seen->default_button, QMessageBox::No);
}

TEST(WindowRules, AMessageBelongsToTheActiveWindowNotTheNoteOrAHiddenOne) {
    QWidget hidden;
    hidden.resize(1, 1);
    PreviewOverMain windows;
    EXPECT_EQ(raising_window(), &windows.preview);
    windows.preview.hide();
    test::show_active(&windows.main);
    EXPECT_EQ(raising_window(), &windows.main);
}

TEST(WindowRules, AKeptWindowOpensOnItsFirstControlEachTime) {
    QWidget main;
    test::show_active(&main);
    QDialog window(&main);
    auto* layout = new QVBoxLayout(&window);
    auto* compute = new QPushButton(QStringLiteral("Zpracuj výplaty"), &window);
    auto* month = new QLineEdit(&window);
    auto* back = new QPushButton(QStringLiteral("Zpět"), &window);
    for (QWidget* w : {static_cast<QWidget*>(compute), static_cast<QWidget*>(month), static_cast<QWidget*>(back)})
        layout->addWidget(w);
    QObject::connect(back, &QPushButton::clicked, &window, &QDialog::reject);
    int computed = 0;
    QObject::connect(compute, &QPushButton::clicked, [&] { ++computed; });

    for (int opening = 1; opening <= 2; ++opening) {
        test::show_active(&window);
        ASSERT_TRUE(wait_until([&] { return window.focusWidget() == compute; }, 1000)) << "opening " << opening;
        QTest::keyClick(compute, Qt::Key_Return);
        EXPECT_EQ(computed, opening) << "Enter on opening computes";
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Return);
        ASSERT_FALSE(window.isVisible());
    }

    // A window that puts the focus on a control of its own choice before it opens keeps it.
    month->setFocus();
    test::show_active(&window);
    QApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), month);
}

TEST(WindowRules, ACheckboxTakesSpaceAndPassesDigitsAndEnterToTheNextField) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* price = new QLineEdit(&window);
    auto* tracked = new QCheckBox(QStringLiteral("Sledovat daňové hodnoty"), &window);
    auto* amount = new QLineEdit(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(price), static_cast<QWidget*>(tracked), static_cast<QWidget*>(amount),
                       static_cast<QWidget*>(ok)})
        layout->addWidget(w);
    test::show_active(&window);

    price->setFocus();
    QTest::keyClicks(price, "150");
    QTest::keyClick(price, Qt::Key_Return);
    ASSERT_TRUE(tracked->hasFocus());
    QTest::keyClick(tracked, Qt::Key_Space);
    EXPECT_TRUE(tracked->isChecked());
    QTest::keyClick(tracked, Qt::Key_Return);
    EXPECT_TRUE(amount->hasFocus()) << "Enter moves past a checkbox";
    EXPECT_TRUE(window.isVisible());

    tracked->setFocus();
    for (char digit : std::string("25001"))  // as the keyboard types: each key to the focused control
        QTest::keyClick(QApplication::focusWidget(), digit);
    EXPECT_EQ(amount->text(), QStringLiteral("25001")) << "every digit lands in the next field";
    EXPECT_EQ(price->text(), QStringLiteral("150"));
    EXPECT_TRUE(tracked->isChecked());
}

TEST(WindowRules, APickerOpensByF4OrItsClickAndEnterPassesItBy) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* activity = new QLineEdit(&window);
    auto* pick = new QPushButton(QStringLiteral("..."), &window);
    auto* quantity = new QLineEdit(&window);
    auto* save = new QPushButton(QStringLiteral("Uložit"), &window);
    save->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(activity), static_cast<QWidget*>(pick), static_cast<QWidget*>(quantity),
                       static_cast<QWidget*>(save)})
        layout->addWidget(w);
    int picked = 0, saved = 0;
    QObject::connect(pick, &QPushButton::clicked, [&] { ++picked; });
    QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
    test::show_active(&window);

    activity->setFocus();
    QTest::keyClick(activity, Qt::Key_Return);
    EXPECT_TRUE(quantity->hasFocus());
    activity->setFocus();
    QTest::keyClick(activity, Qt::Key_Tab);
    EXPECT_TRUE(quantity->hasFocus());
    EXPECT_EQ(picked, 0);
    activity->setFocus();
    QTest::keyClick(activity, Qt::Key_F4);
    EXPECT_EQ(picked, 1);
    QTest::mouseClick(pick, Qt::LeftButton);
    EXPECT_EQ(picked, 2);
    QTest::keyClick(quantity, Qt::Key_F4);  // no picker after the last field
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(saved, 0);
}

TEST(WindowRules, EveryButtonGetsAnAltKeyOfItsOwnAndAListsInsertAndDelete) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* add = new QPushButton(QStringLiteral("Přidat"), &window);
    auto* change = new QPushButton(QStringLiteral("Opravit"), &window);
    auto* remove = new QPushButton(QStringLiteral("Vymazat"), &window);
    auto* print = new QPushButton(QStringLiteral("&Tisk"), &window);
    auto* post = new QPushButton(QStringLiteral("Tisk a zaúčtování"), &window);
    auto* save = new QPushButton(QStringLiteral("Zapiš hodnoty [F2]"), &window);
    save->setShortcut(QKeySequence(Qt::Key_F2));
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(add), static_cast<QWidget*>(change),
                       static_cast<QWidget*>(remove), static_cast<QWidget*>(print), static_cast<QWidget*>(post),
                       static_cast<QWidget*>(save)})
        layout->addWidget(w);
    std::map<QPushButton*, int> pressed;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        QObject::connect(b, &QPushButton::clicked, [&pressed, b] { ++pressed[b]; });
    test::show_active(&window);

    EXPECT_EQ(add->text(), QStringLiteral("&Přidat"));
    EXPECT_EQ(change->text(), QStringLiteral("&Opravit"));
    EXPECT_EQ(remove->text(), QStringLiteral("&Vymazat"));
    EXPECT_EQ(print->text(), QStringLiteral("&Tisk"));
    EXPECT_EQ(post->text(), QStringLiteral("Tisk &a zaúčtování")) << "T is taken by Tisk";
    EXPECT_EQ(save->text(), QStringLiteral("&Zapiš hodnoty [F2]"));
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::Key_F2)) << "the Alt key comes beside F2, not in its place";

    name->setFocus();
    QTest::keyClicks(name, "Krava");
    QTest::keyClick(name, Qt::Key_Delete);  // a field keeps its own Delete
    EXPECT_EQ(pressed[remove], 0);
    for (auto [key, modifiers, button] : {std::tuple{Qt::Key_Insert, Qt::NoModifier, add},
                                          std::tuple{Qt::Key_A, Qt::AltModifier, post},
                                          std::tuple{Qt::Key_Z, Qt::AltModifier, save},
                                          std::tuple{Qt::Key_F2, Qt::NoModifier, save}}) {
        const int before = pressed[button];
        QTest::keyClick(name, key, modifiers);
        EXPECT_TRUE(wait_until([&] { return pressed[button] == before + 1; }, 1000)) << button->text().toStdString();
    }
    change->setFocus();
    QTest::keyClick(change, Qt::Key_Delete);
    EXPECT_TRUE(wait_until([&] { return pressed[remove] == 1; }, 1000));

    // Shown again, the window keeps the keys it gave and makes no second Insert.
    window.hide();
    test::show_active(&window);
    EXPECT_EQ(add->text(), QStringLiteral("&Přidat"));
    const int before = pressed[add];
    QTest::keyClick(name, Qt::Key_Insert);
    wait_until([] { return false; }, 400);
    EXPECT_EQ(pressed[add], before + 1);
}

// A letter is given while another button that underlines it is hidden (an offer shown only at
// times, a panel of a page): once both are shown, Qt would press neither by it.
TEST(WindowRules, AButtonShownAgainNeverSharesItsAltKey) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* offer = new QWidget(&window);
    auto* add = new QPushButton(QStringLiteral("Přidat"), offer);
    (new QVBoxLayout(offer))->addWidget(add);
    auto* items = new QWidget(&window);
    auto* add_item = new QPushButton(QStringLiteral("Přidat"), items);
    (new QVBoxLayout(items))->addWidget(add_item);
    layout->addWidget(offer);
    layout->addWidget(items);
    items->hide();
    std::map<QPushButton*, int> pressed;
    for (QPushButton* b : {add, add_item})
        QObject::connect(b, &QPushButton::clicked, [&pressed, b] { ++pressed[b]; });
    test::show_active(&window);
    ASSERT_EQ(add->text(), QStringLiteral("&Přidat"));
    offer->hide();
    items->show();
    ASSERT_TRUE(wait_until([&] { return add_item->text() == QStringLiteral("&Přidat"); }, 1000)) << "P is free while the offer is hidden";

    offer->show();
    ASSERT_TRUE(wait_until([&] { return alt_key_of(add_item->text()) != QLatin1Char('p'); }, 1000))
        << add_item->text().toStdString();
    EXPECT_EQ(add->text(), QStringLiteral("&Přidat")) << "the first keeps its letter";
    EXPECT_FALSE(alt_key_of(add_item->text()).isNull());
    for (QPushButton* b : {add, add_item}) {
        const int before = pressed[b];
        QTest::keyClick(&window, Qt::Key(alt_key_of(b->text()).toUpper().unicode()), Qt::AltModifier);
        EXPECT_TRUE(wait_until([&] { return pressed[b] == before + 1; }, 1000)) << b->text().toStdString();
    }
}

TEST(WindowRules, ADigitsOnlyFieldSaysWhyALetterWasRefused) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* number = new QLineEdit(&window);
    attach_integer_filter(number, minus_never, 8);
    set_digits_hint(number, document_digits_hint);
    auto* typed = new TkvEdit(&window);
    typed->setEditType(EditType::etInteger);
    auto* text = new QLineEdit(&window);
    for (QWidget* w : {static_cast<QWidget*>(number), static_cast<QWidget*>(typed), static_cast<QWidget*>(text)})
        layout->addWidget(w);
    test::show_active(&window);
    const QRect number_place = number->geometry();

    number->setFocus();
    QTest::keyClicks(number, "2601");
    EXPECT_EQ(window.findChild<QLabel*>("fieldHint"), nullptr) << "digits say nothing";
    number->clear();
    QTest::keyClicks(number, "MA2601");
    EXPECT_EQ(number->text(), QStringLiteral("2601"));
    auto* hint = window.findChild<QLabel*>("fieldHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Číslo dokladu má jen číslice."));
    EXPECT_EQ(hint->y(), number->geometry().bottom() + 2) << "just below the field";
    EXPECT_EQ(number->geometry(), number_place) << "the window's layout stays";
    text->setFocus();
    EXPECT_FALSE(hint->isVisible()) << "leaving the field takes its note away";

    typed->setFocus();
    QTest::keyClick(typed, Qt::Key_X);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Pole má jen číslice."));
    EXPECT_TRUE(typed->text().isEmpty());
}

TEST(WindowRules, AnAmountFieldShowsItsCzechFormWhenLeftAndItsDigitsWhileTyped) {
    apply_czech_formats();
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* amount = new QLineEdit(&window);
    attach_decimal_filter(amount, minus_first_only, 15, 2);
    auto* quantity = new QLineEdit(&window);
    attach_decimal_filter(quantity, minus_first_only, 15, 3);
    auto* kg = new QLineEdit(&window);
    attach_integer_filter(kg, minus_never, 7);
    show_as_amount(kg, 0);
    auto* document = new QLineEdit(&window);
    attach_integer_filter(document, minus_never, 8);
    for (QLineEdit* e : {amount, quantity, kg, document})
        layout->addWidget(e);
    test::show_active(&window);

    amount->setFocus();
    QTest::keyClicks(amount, "1250000");
    EXPECT_EQ(field_shown_text(amount), QStringLiteral("1250000")) << "typed without the spaces";
    QTest::keyClick(amount, Qt::Key_Tab);
    ASSERT_TRUE(quantity->hasFocus());
    EXPECT_EQ(field_shown_text(amount), QStringLiteral("1 250 000,00"));
    EXPECT_EQ(amount->text(), QStringLiteral("1250000")) << "what the window reads stays as typed";
    EXPECT_EQ(parse_amount(amount->text()), 1250000.0);

    QTest::keyClicks(quantity, "15,1");
    QTest::keyClick(quantity, Qt::Key_Tab);
    QTest::keyClicks(kg, "83169");
    QTest::keyClick(kg, Qt::Key_Tab);
    QTest::keyClicks(document, "2601");
    QTest::keyClick(document, Qt::Key_Tab);
    EXPECT_EQ(field_shown_text(quantity), QStringLiteral("15,100"));
    EXPECT_EQ(field_shown_text(kg), QStringLiteral("83 169"));
    EXPECT_EQ(field_shown_text(document), QStringLiteral("2601")) << "a number that is no amount is not grouped";

    // Back in the field the digits are there to edit; typed again, the new figure shows grouped.
    amount->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(field_shown_text(amount), QStringLiteral("1250000"));
    QTest::keyClick(amount, Qt::Key_End);
    QTest::keyClicks(amount, ",5");
    document->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(amount->text(), QStringLiteral("1250000,5"));
    EXPECT_EQ(field_shown_text(amount), QStringLiteral("1 250 000,50"));

    // What the user sees is what a field holding the grouped text draws, whichever side it keeps
    // to and whatever colours its window gives it.
    const struct {
        Qt::Alignment side;
        QString style;
    } looks[] = {{Qt::AlignLeft, {}},
                 {Qt::AlignRight, {}},
                 {Qt::AlignRight, QStringLiteral("QLineEdit { background: #FFFF80; color: #b00000; padding: 0 6px; }")}};
    for (const auto& look : looks) {
        amount->setAlignment(look.side);
        amount->setStyleSheet(look.style);
        QLineEdit twin(field_shown_text(amount));
        twin.setAlignment(look.side);
        twin.setStyleSheet(look.style);
        twin.setFixedSize(amount->size());
        twin.ensurePolished();
        const QImage shown = amount->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = twin.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, expected) << int(look.side) << " " << look.style.toStdString();
    }
}

TEST(WindowRules, AnAmountIsGroupedWithTheFieldsDecimalsAndAnythingElseShowsAsItIs) {
    const struct {
        const char* text;
        int decimals;
        const char* shown;
    } cases[] = {{"1250000", 2, "1 250 000,00"}, {"3040,00", 2, "3 040,00"}, {"-1234,5", 2, "-1 234,50"},
                 {",5", 2, "0,50"},             {"731,5", 1, "731,5"},       {"15,125", 2, "15,125"},
                 {"83169", 0, "83 169"},        {"0", 2, "0,00"},            {"", 2, ""},
                 {"-", 2, "-"},                 {"1 250,00", 2, "1 250,00"}, {"12.5", 2, "12.5"},
                 {"...", 2, "..."}};
    for (const auto& c : cases)
        EXPECT_EQ(amount_display_text(QString::fromUtf8(c.text), c.decimals), QString::fromUtf8(c.shown)) << c.text;
}

TEST(WindowRules, NoWindowOpensLargerThanTheScreensFreeAreaOrOffIt) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget tall;
    tall.setGeometry(free.left() + 100, free.top() + 112, 600, free.height() + 200);
    tall.show();
    EXPECT_LE(tall.frameGeometry().height(), free.height());
    EXPECT_TRUE(free.contains(tall.frameGeometry())) << "its buttons at the bottom stay on the screen";
    // Before a desktop maps a window it tells no frame; the title bar it adds must fit as well.
    EXPECT_LE(tall.height() + title_bar_allowance + border_allowance, free.height());

    QWidget low;
    low.setGeometry(free.left() + 241, free.bottom() - 40, 500, 259);
    low.show();
    EXPECT_EQ(low.size(), QSize(500, 259)) << "a window that fits keeps its size";
    EXPECT_TRUE(free.contains(low.frameGeometry()));
}

TEST(WindowRules, AWindowOpensWhereItWasClosedLastTheFirstTimeCentred) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(free.left() + 60, free.top() + 40, 900, 700);
    test::show_active(&owner);
    const auto centre_gap = [](const QWidget& w, const QRect& over) {
        return (w.frameGeometry().center() - over.center()).manhattanLength();
    };
    {
        QDialog task(&owner);
        task.setObjectName(QStringLiteral("TFormUloha"));
        task.resize(300, 200);
        task.show();
        EXPECT_LE(centre_gap(task, owner.frameGeometry()), 2) << "the first opening is centred over its owner";
        const QPoint first = task.pos();
        task.hide();
        owner.move(owner.pos() + QPoint(30, 20));
        task.show();
        EXPECT_EQ(task.pos(), first) << "opened again without a move, it opens in the same place";
        task.windowHandle()->setFramePosition(first + QPoint(-45, 70));  // the user drags it away
        ASSERT_TRUE(wait_until([&] { return task.pos() == first + QPoint(-45, 70); }, 2000));
        task.hide();
        task.show();
        EXPECT_EQ(task.pos(), first + QPoint(-45, 70));
        task.hide();
    }
    // One made anew finds its place; one of another name opens centred; a place the program gives stands.
    QDialog again(&owner);
    again.setObjectName(QStringLiteral("TFormUloha"));
    again.resize(300, 200);
    again.show();
    const QPoint kept = again.pos();
    again.hide();
    QDialog other(&owner);
    other.setObjectName(QStringLiteral("TFormJina"));
    other.resize(300, 200);
    other.show();
    EXPECT_LE(centre_gap(other, owner.frameGeometry()), 2);
    EXPECT_NE(other.pos(), kept);
    other.hide();
    again.move(free.topLeft() + QPoint(5, 6));
    again.show();
    EXPECT_EQ(again.pos(), free.topLeft() + QPoint(5, 6));

    QWidget alone(nullptr, Qt::Window);
    alone.setObjectName(QStringLiteral("TFormSama"));
    alone.resize(400, 300);
    alone.show();
    EXPECT_LE(centre_gap(alone, free), 2) << "a window of no owner is centred on the screen";
}

TEST(WindowRules, AFileDialogSpeaksCzechWhateverTheSystemsLocale) {
    test::TempFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("Sestavy"));
    QFile file(folder.path() + QStringLiteral("/predvaha.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    file.close();
    apply_czech_formats();
    QFileDialog dialog(nullptr, QStringLiteral("Uložit sestavu do souboru"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QAbstractProxyModel* shown = dialog.proxyModel();
    ASSERT_NE(shown, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(dialog.findChild<QFileSystemModel*>());
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(wait_until([&] { return files->rowCount(files->index(folder.path())) == 2; }, 5000));
    const auto row_of = [&](const QString& name) {
        return dialog.proxyModel()->mapFromSource(files->index(folder.path() + QLatin1Char('/') + name));
    };
    const QModelIndex sub = row_of(QStringLiteral("Sestavy"));
    const QModelIndex pdf = row_of(QStringLiteral("predvaha.pdf"));
    EXPECT_EQ(shown->data(sub.siblingAtColumn(2)).toString(), QStringLiteral("Složka"));
    EXPECT_EQ(shown->data(pdf.siblingAtColumn(1)).toString(), QStringLiteral("1,50 kB"));
    const QString modified = shown->data(pdf.siblingAtColumn(3)).toString();
    EXPECT_EQ(modified, QFileInfo(file).lastModified().toString(QStringLiteral("d.M.yyyy H:mm")));
    EXPECT_EQ(shown->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Změněno"));
    EXPECT_EQ(shown->data(pdf.siblingAtColumn(2)).toString(), QStringLiteral("dokument PDF"));
    // Qt's own texts of the dialog, as a user under LANG=C.UTF-8 sees them.
    QStringList texts;
    for (auto* label : dialog.findChildren<QLabel*>())
        if (label->isVisible()) texts << label->text();
    for (auto* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible()) texts << (button->text().isEmpty() ? button->toolTip() : button->text());
    auto* places = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    texts << places->model()->index(0, 0).data().toString();
    for (const char* czech : {"Hledat v:", "Název &souboru:", "Soubory typu:", "&Uložit", "&Zrušit", "Zpět",
                              "Vytvořit novou složku", "Podrobný pohled", "Počítač"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(czech))) << czech << "\n" << texts.join(QLatin1Char('|')).toStdString();
    dialog.reject();
}
