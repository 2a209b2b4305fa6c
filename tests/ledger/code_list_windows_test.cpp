#include "code_list_support.h"
#include "ledger/windows/code_lists/account_pairs_window.h"
#include "ledger/core/code_lists/calculation_units.h"
#include "ledger/windows/code_lists/calculation_units_window.h"
#include "ledger/windows/code_lists/chart_window.h"
#include "ledger/windows/code_lists/cost_centres_window.h"
#include "ledger/windows/code_lists/outputs_window.h"
#include "ledger/windows/code_lists/texts_window.h"
#include "ledger/windows/ledger_windows.h"
#include "platform/store/table_cursor.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/ui_helpers.h"
#include "support/test_scope.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

using Fill = std::function<void(QWidget*)>;

void type_into(QWidget* detail, const QHash<QString, QString>& texts) {
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        auto* edit = detail->findChild<QLineEdit*>(it.key());
        ASSERT_TRUE(edit) << it.key().toStdString();
        edit->setText(it.value());
    }
}

// Fills the detail when it shows and saves it.
void save_detail(const QString& form, const QHash<QString, QString>& texts) {
    test::when_modal(form, [texts](QWidget* d) {
        type_into(d, texts);
        d->findChild<QPushButton*>("btUlozit")->click();
    });
}

struct WindowCase {
    const char* form;
    const char* detail;
    std::function<LedgerListWindow*(LedgerSession&)> make;
    QHash<QString, QString> added, edited; // typed into the detail
    const char* column;                    // a column the typing set
    QVariant added_value, edited_value;
    const char* question; // asked before deleting
    std::function<void(store::Database&)> prepare = {};
};

const QList<WindowCase>& window_cases() {
    static const QList<WindowCase> cases{
        {"TForm156",
         "TForm157",
         [](LedgerSession& s) { return new ChartWindow(s); },
         {{"scSu", "604"}, {"scAu", "1"}, {"scNazev", "Tržby za zboží"}, {"scSt1", "5"}},
         {{"scNazev", "Tržby za zboží tuzemsko"}},
         "Nazev",
         QStringLiteral("Tržby za zboží"),
         QStringLiteral("Tržby za zboží tuzemsko"),
         "Smazat záznam?"},
        {"TForm5",
         "TForm6",
         [](LedgerSession& s) { return new OutputsWindow(s); },
         {{"scVykon", "20"}, {"scText", "Rostlinná výroba"}, {"scSt2", "5"}, {"scSt3", "3"}},
         {{"scText", "Živočišná výroba"}},
         "Text",
         QStringLiteral("Rostlinná výroba"),
         QStringLiteral("Živočišná výroba"),
         "Opravdu chcete vypustit označený výkon?"},
        {"TForm8",
         "TForm131",
         [](LedgerSession& s) { return new TextsWindow(s); },
         {{"scText", "Nákup materiálu"}, {"scMdSu", "501"}, {"scDalSu", "321"}},
         {{"scMdAu", "1"}},
         "Ucty",
         QStringLiteral("501********321********"),
         QStringLiteral("501**1*****321********"),
         "Smazat záznam"},
        {"TForm110",
         "TForm111",
         [](LedgerSession& s) { return new AccountPairsWindow(s); },
         {{"scPodvojnost", "4"},
          {"scSuMD", "501"},
          {"scSuD", "321"},
          {"scText", "Materiál"},
          {"scKcs", "-12,5"}},
         {{"scKcs", "100"}},
         "Kcs",
         -12.5,
         100.0,
         "Opravdu chcete smazat souvztažnost?"},
        {"TForm99",
         "TForm177",
         [](LedgerSession& s) { return new CalculationUnitsWindow(s); },
         {{"scCislo", "120"}, {"scText", "Pšenice ozimá"}},
         {{"scCislo", "121"}},
         "Cislo",
         120,
         121,
         "Smazat záznam?",
         [](store::Database& db) { ensure_calculation_units_table(db); }},
    };
    return cases;
}

// Two rows that sort around what the cases add.
void add_neighbours(store::Database& db, const QString& table) {
    const QHash<QString, QList<QVariantHash>> rows{
        {"Osnova",
         {{{"Su", 211}, {"Au", 0}, {"Nazev", "Pokladna"}}, {{"Su", 701}, {"Au", 0}, {"Nazev", "Počáteční"}}}},
        {"Vykony", {{{"Vykon", 1}, {"Text", "A"}}, {{"Vykon", 90}, {"Text", "Z"}}}},
        {"Texty",
         {{{"Ucty", "211********211********"}, {"Text", "A"}},
          {{"Ucty", "9999999999999999999999"}, {"Text", "Z"}}}},
        {"Souvztaz", {{{"Podvojnost", 1}, {"Text", "A"}}, {{"Podvojnost", 99}, {"Text", "Z"}}}},
        {"Kalk_jed", {{{"Cislo", 1}, {"Text", "A"}}, {{"Cislo", 900}, {"Text", "Z"}}}},
    };
    for (const QVariantHash& r : rows.value(table))
        db.insert(table, r);
}

} // namespace

TEST(CodeListWindows, EachWindowAddsEditsAndDeletesAndStaysOnTheRow) {
    for (const WindowCase& c : window_cases()) {
        SCOPED_TRACE(c.form);
        test::CodeListFirm f;
        if (c.prepare) c.prepare(f.db());
        std::unique_ptr<LedgerListWindow> w(c.make(f.session));
        const QString table = w->cursor().tableName();
        add_neighbours(f.db(), table);
        w->reload();
        EXPECT_EQ(w->objectName(), QLatin1String(c.form));
        w->show();
        ASSERT_EQ(w->model()->rowCount(), 2);

        save_detail(QLatin1String(c.detail), c.added);
        w->action(QStringLiteral("acPridat"))->trigger();
        ASSERT_EQ(w->model()->rowCount(), 3);
        EXPECT_EQ(w->grid()->currentIndex().row(), 1) << "the new row sorts between the two";
        EXPECT_EQ(w->current_row().value(QLatin1String(c.column)), c.added_value);

        const qint64 key = w->current_row_key();
        save_detail(QLatin1String(c.detail), c.edited);
        w->action(QStringLiteral("acUpravit"))->trigger();
        EXPECT_EQ(w->current_row_key(), key);
        EXPECT_EQ(w->current_row().value(QLatin1String(c.column)), c.edited_value);

        auto refused = test::answer_next_box(QMessageBox::No);
        w->action(QStringLiteral("acSmazat"))->trigger();
        EXPECT_EQ(refused->text, QString::fromUtf8(c.question));
        EXPECT_EQ(w->model()->rowCount(), 3);
        auto confirmed = test::answer_next_box(QMessageBox::Yes);
        w->action(QStringLiteral("acSmazat"))->trigger();
        EXPECT_TRUE(confirmed->seen);
        EXPECT_EQ(f.db()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Pocitadlo = ?").arg(table), {key})
                      .toInt(),
                  0);
        ASSERT_EQ(w->model()->rowCount(), 2);
        EXPECT_TRUE(w->grid()->currentIndex().isValid());
    }
}

TEST(CodeListWindows, EmptyListsDisableEditDeleteAndPrint) {
    test::CodeListFirm f;
    ensure_calculation_units_table(f.db());
    for (const WindowCase& c : window_cases()) {
        std::unique_ptr<LedgerListWindow> w(c.make(f.session));
        w->show();
        for (const char* name : {"acUpravit", "acSmazat"})
            EXPECT_FALSE(w->action(QLatin1String(name))->isEnabled()) << c.form;
        QAction* print = w->action(QStringLiteral("acTisk")) ? w->action(QStringLiteral("acTisk"))
                                                             : w->action(QStringLiteral("acNahled"));
        EXPECT_FALSE(print->isEnabled()) << c.form;
    }
}

TEST(CodeListWindows, ChartDetailRefusesADuplicateAndAddedRowHiddenByTheFilterIsShown) {
    test::CodeListFirm f;
    add_neighbours(f.db(), QStringLiteral("Osnova"));
    ChartWindow w(f.session);
    w.show();
    w.findChild<QLineEdit*>("scNazevFiltr")->setText(QStringLiteral("pokl"));
    w.build_chart_query();
    ASSERT_EQ(w.model()->rowCount(), 1);

    test::when_modal(QStringLiteral("TForm157"), [](QWidget* d) {
        type_into(d, {{"scSu", "211"}, {"scAu", "0"}, {"scNazev", "Druhá pokladna"}});
        EXPECT_EQ(d->findChild<QPlainTextEdit*>("scChyby")->toPlainText(),
                  QStringLiteral("Kombinace SU, AU již existuje"));
        EXPECT_FALSE(d->findChild<QPushButton*>("btUlozit")->isEnabled());
        type_into(d, {{"scSu", "602"}, {"scAu", ""}, {"scNazev", "Tržby z prodeje služeb"}});
        EXPECT_EQ(d->findChild<QPlainTextEdit*>("scChyby")->toPlainText(),
                  QStringLiteral("AU nesmí být prázdné"));
        type_into(d, {{"scAu", "0"}});
        d->findChild<QRadioButton*>("rbPAS")->setChecked(true);
        d->findChild<QPushButton*>("btUlozit")->click();
    });
    w.action(QStringLiteral("acPridat"))->trigger();
    EXPECT_EQ(w.findChild<QLineEdit*>("scNazevFiltr")->text(), QString()); // "Vše" ran
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_EQ(w.current_row().integer("Su"), 602);
    EXPECT_EQ(w.current_row().text("Aktivni"), QStringLiteral("PAS"));
    EXPECT_EQ(w.model()->data(w.model()->index(w.grid()->currentIndex().row(), 5)).toString(),
              QStringLiteral("..."));

    // Deleting the first row leaves the new first row current.
    w.grid()->setCurrentIndex(w.model()->index(0, 0));
    test::answer_next_box(QMessageBox::Yes);
    w.action(QStringLiteral("acSmazat"))->trigger();
    EXPECT_EQ(w.grid()->currentIndex().row(), 0);
    EXPECT_EQ(w.current_row().integer("Su"), 602);
}

TEST(CodeListWindows, OutputDetailRefusesAHalfIntervalAndCancelAddsNothing) {
    test::CodeListFirm f;
    OutputsWindow w(f.session);
    w.show();
    test::when_modal(QStringLiteral("TForm6"), [](QWidget* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("scSt1")->text(),
                  QStringLiteral("0")); // a new output allows centre 0
        type_into(d, {{"scVykon", "5"}, {"scStOd", "10"}});
        auto refused = test::answer_next_box();
        d->findChild<QPushButton*>("btUlozit")->click();
        EXPECT_EQ(refused->text,
                  QStringLiteral("Nepřípustná kombinace u středisek zadaných intervalem - opravte."));
        EXPECT_TRUE(d->isVisible());
        d->findChild<QPushButton*>("btStorno")->click();
    });
    w.action(QStringLiteral("acPridat"))->trigger();
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Vykony")).toInt(), 0);

    save_detail(QStringLiteral("TForm6"), {{"scVykon", "5"}, {"scSt1", "7"}, {"scSt2", "3"}, {"scSt3", "7"}});
    w.action(QStringLiteral("acPridat"))->trigger();
    const store::Record row = w.current_row();
    EXPECT_EQ((QList<int>{row.integer("St1"), row.integer("St2"), row.integer("St3"), row.integer("St10"),
                          row.integer("Stod"), row.integer("Stdo")}),
              (QList<int>{3, 7, -1, -1, -1, -1}));
}

TEST(CodeListWindows, UnitDetailStaysOpenUntilNumberAndTextAreGiven) {
    test::CodeListFirm f;
    ensure_calculation_units_table(f.db());
    CalculationUnitsWindow w(f.session);
    w.show();
    EXPECT_EQ(w.action(QStringLiteral("acSmazat"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    test::when_modal(QStringLiteral("TForm177"), [](QWidget* d) {
        auto* messages = d->findChild<QPlainTextEdit*>("scChyby");
        EXPECT_EQ(messages->toPlainText(), QStringLiteral("Zadejte Číslo\nZadejte Text"));
        type_into(d, {{"scCislo", "abc"}, {"scText", "Kukuřice"}});
        d->findChild<QPushButton*>("btUlozit")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages->toPlainText(), QStringLiteral("Zadejte Číslo"));
        d->findChild<QPushButton*>("btStorno")->click();
    });
    w.action(QStringLiteral("acPridat"))->trigger();
    EXPECT_EQ(w.model()->rowCount(), 0);
}

TEST(CodeListWindows, CalculationUnitsOpenerCreatesTheTable) {
    test::CodeListFirm f;
    QWidget owner;
    test::when_modal(QStringLiteral("TForm99"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    open_calculation_units(&owner, f.session);
    EXPECT_TRUE(f.db().tableExists(QStringLiteral("Kalk_jed")));
}

TEST(CodeListWindows, EachPrintRendersTheListedRows) {
    test::CodeListFirm f;
    ensure_calculation_units_table(f.db());
    for (const char* table : {"Osnova", "Vykony", "Texty", "Souvztaz", "Kalk_jed"})
        add_neighbours(f.db(), table);
    f.db().insert(QStringLiteral("Osnova"), {{"Su", 501}, {"Au", 0}, {"Nazev", "Spotřeba"}, {"St1", 4}});
    std::vector<std::unique_ptr<LedgerListWindow>> windows;
    for (const WindowCase& c : window_cases())
        windows.emplace_back(c.make(f.session));
    windows.emplace_back(new CostCentresWindow(f.session));
    for (auto& w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        int pages = 0;
        QString first_text;
        bool seen = false;
        QTimer::singleShot(0, morvel::test::test_scope(), [&] {
            test::wait_until(
                [&] {
                    for (QWidget* top : QApplication::topLevelWidgets())
                        if (auto* p = dynamic_cast<PrintPreviewWindow*>(top);
                            p && p->isVisible() && p->rendering_finished()) {
                            seen = true;
                            pages = p->document()->page_count();
                            for (const auto& inst : p->document()->instances())
                                for (int i = 0; i < int(inst.items.size()); ++i)
                                    first_text += p->document()->item_text(inst, i) + '|';
                            p->close();
                            return true;
                        }
                    return false;
                },
                5000);
        });
        QAction* print = w->action(QStringLiteral("acTisk")) ? w->action(QStringLiteral("acTisk"))
                                                             : w->action(QStringLiteral("acNahled"));
        ASSERT_TRUE(print->isEnabled());
        print->trigger();
        EXPECT_TRUE(seen);
        EXPECT_GE(pages, 1);
        EXPECT_TRUE(first_text.contains(QStringLiteral("rok %1").arg(f.session.year)))
            << first_text.toStdString();
        EXPECT_TRUE(first_text.contains(QStringLiteral("Počet záznamů: "))) << first_text.toStdString();
    }
}

TEST(CodeListWindows, UnitCellsChangeInPlaceOnlyToAcceptedValues) {
    test::CodeListFirm f;
    ensure_calculation_units_table(f.db());
    add_neighbours(f.db(), QStringLiteral("Kalk_jed"));
    CalculationUnitsWindow w(f.session);
    w.show();
    QAbstractItemModel* m = w.grid()->model();
    ASSERT_TRUE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);
    auto refused = test::answer_next_box();
    EXPECT_FALSE(m->setData(m->index(1, 0), QStringLiteral("9x")));
    EXPECT_EQ(refused->text, QStringLiteral("Zadejte Číslo"));
    EXPECT_TRUE(m->setData(m->index(1, 1), QStringLiteral("Oves")));
    EXPECT_TRUE(m->setData(m->index(1, 0), QStringLiteral("77")));
    EXPECT_EQ(w.current_row().text("Text"), QStringLiteral("Oves"));
    EXPECT_EQ(w.current_row().integer("Cislo"), 77);
    EXPECT_EQ(f.db()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM Kalk_jed WHERE Cislo = 77 AND Text = 'Oves'"))
                  .toInt(),
              1);
}

TEST(CodeListWindows, EnterOnAnEmptyChartAddsAnAccount) {
    test::CodeListFirm f;
    ChartWindow w(f.session);
    w.show();
    bool shown = false;
    test::when_modal(QStringLiteral("TForm157"), [&shown](QWidget* d) {
        shown = true;
        EXPECT_EQ(d->findChild<QLineEdit*>("scSu")->text(), QStringLiteral("0"));
        d->findChild<QPushButton*>("btStorno")->click();
    });
    test::press_key(w.grid(), Qt::Key_Return);
    EXPECT_TRUE(shown);
    EXPECT_EQ(w.model()->rowCount(), 0);
}
