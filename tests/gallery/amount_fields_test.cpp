// Whole-crown amounts, premiums and herd pieces show grouped once the user leaves them, in the
// windows as the programs open them on the demonstration firm; codes, years and postcodes typed
// into the same kind of digits-only field stay as typed.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "gallery/window_catalogue.h"
#include "shared/core/czech_formats.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/amount_display.h"
#include "support/checkout_paths.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace morvel;

namespace {

// Turns every page the field lies on to the front, so it can take the focus.
void bring_forward(QWidget* field) {
    for (QWidget* child = field; child && child->parentWidget(); child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) stack->setCurrentWidget(child);
}

QWidget* other_focusable(QWidget* window, const QWidget* field) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w != field && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !field->isAncestorOf(w) && !w->isAncestorOf(field))
            return w;
    return nullptr;
}

} // namespace

TEST(AmountFields, WholeCrownsAndHerdPiecesShowGroupedWhenLeftCodesYearsAndPostcodesNever) {
    apply_czech_formats();
    test::TempFolder tmp;
    gallery::DemoInstall install(tmp.path(), test::source_dir() + QStringLiteral("/data"));
    const struct {
        const char* window;
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"Ledgrix-TForm137-priznani-k-dph", "scPole1a", "1250000", "1 250 000"},
        {"Ledgrix-TForm137-priznani-k-dph", "scRok", "2026", "2026"},
        {"Payrix-TForm14-nastaveni-mezd", "scMaxVzSoc", "2234736", "2 234 736"},
        {"Payrix-TForm117-prehled-o-vysi-pojistneho-pred-2010", "scNahradaNeschop", "45210", "45 210"},
        {"Payrix-TForm117-prehled-o-vysi-pojistneho-pred-2010", "scPocetZamestnancuCelkem", "12000", "12000"},
        {"Payrix-TFMZ_118-rocni-zuctovani", "scCisloOd", "100200", "100200"},
        {"Raruzezu-TForm196-sazby-ceske-posty", "scDo50000", "12500", "12 500"},
        {"Raruzezu-TForm25-slozenka", "DBEdit6", "39301", "39301"},
        {"Zodoziv-TForm8-pocatecni-stavy-hromadne", "edKusy", "12500", "12 500"},
        {"Vuradur-TForm15-skladova-fakturace", "edCislovatOd", "2026000123", "2026000123"},
        {"Zudodo-TForm18-tisk-pohybu", "Edit35", "20260001", "20260001"},
        {"Daz-TForm3-karta-majetku", "Rok_zvyseni_vstupni_ceny", "2024", "2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.field);
        const gallery::CataloguedWindow* entry = nullptr;
        for (const gallery::CataloguedWindow& e : gallery::window_catalogue())
            if (e.program + '-' + e.name == QLatin1String(c.window)) entry = &e;
        ASSERT_NE(entry, nullptr);
        // The service program's windows are reached from its shown main window.
        if (entry->program == QLatin1String("Raruzezu")) install.service().show();
        bool seen = false;
        entry->open(install, [&](QWidget* window) {
            seen = true;
            auto* edit = window->findChild<QLineEdit*>(QLatin1String(c.field));
            ASSERT_NE(edit, nullptr);
            bring_forward(edit);
            test::show_active(window);
            edit->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(test::wait_until([edit] { return edit->hasFocus(); }, 2000));
            // Set, not typed: a typed change would have the window ask about it as it closes.
            edit->setText(QLatin1String(c.typed));
            EXPECT_EQ(field_shown_text(edit), QLatin1String(c.typed)) << "the plain digits while in the field";

            QWidget* next = other_focusable(window, edit);
            ASSERT_NE(next, nullptr);
            next->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(test::wait_until([edit] { return !edit->hasFocus(); }, 2000));
            EXPECT_EQ(edit->text(), QLatin1String(c.typed)) << "what the window reads stays as typed";
            EXPECT_EQ(field_shown_text(edit), QString::fromUtf8(c.shown));
        });
        EXPECT_TRUE(seen);
    }
}
