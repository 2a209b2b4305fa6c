#include "platform/report_fixture.h"
#include "support/temp_folder.h"
#include "shared/ui_helpers.h"
#include "support/workbook_rows.h"

#include "platform/ini_file.h"
#include "shared/widgets/print_preview_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace morvel;

namespace {


template <typename T>
T* control(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

TEST(PrintPreview, OpensPagesAndEnablesPrintOnlyWhenLaidOut) {
    test::TempFolder tmp;
    PrintPreviewWindow window(tmp.path());
    EXPECT_EQ(window.objectName(), "TFUsrPrev");
    window.show_report(test::journal_form().build(), test::journal_sources(20000, 1000), "TForm13");
    auto* print = control<QToolButton>(window, "btPrint");
    EXPECT_FALSE(window.rendering_finished());
    EXPECT_FALSE(print->isEnabled());
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    ASSERT_TRUE(window.rendering_finished());
    EXPECT_TRUE(print->isEnabled());
    const int pages = window.document()->page_count();
    EXPECT_GT(pages, 300);
    control<QToolButton>(window, "btLast")->click();
    EXPECT_EQ(window.current_page(), pages);
    control<QToolButton>(window, "btPrevious")->click();
    EXPECT_EQ(control<QLabel>(window, "lbPagesFromTo")->text(), QString("Strana %1 z %2").arg(pages - 1).arg(pages));
    EXPECT_EQ(control<QSpinBox>(window, "edTo")->value(), pages);
    EXPECT_TRUE(QFile::exists(tmp.file("RepIni/TForm13TForm13qrDenik.ini")));
    EXPECT_FALSE(read_ini_value(tmp.file("Tisky.ini"), "Settings", "UsrPrevCreate", "").isEmpty());
}

// PageDown and PageUp turn the pages from the page in sight, which would only scroll by them.
TEST(PrintPreview, PageKeysTurnThePages) {
    test::TempFolder tmp;
    PrintPreviewWindow window(tmp.path());
    window.show_report(test::journal_form().build(), test::journal_sources(200, 10), "TForm13");
    ASSERT_TRUE(test::wait_until([&] { return window.rendering_finished(); }, 20000));
    const int pages = window.document()->page_count();
    ASSERT_GT(pages, 2);
    test::show_active(&window);
    QWidget* page_view = window.findChild<QScrollArea*>();
    ASSERT_NE(page_view, nullptr);
    page_view->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } steps[] = {{Qt::Key_PageDown, Qt::NoModifier, 2}, {Qt::Key_PageDown, Qt::NoModifier, 3},
                 {Qt::Key_PageUp, Qt::NoModifier, 2},   {Qt::Key_End, Qt::ControlModifier, pages},
                 {Qt::Key_PageDown, Qt::NoModifier, pages}, {Qt::Key_Home, Qt::ControlModifier, 1},
                 {Qt::Key_PageUp, Qt::NoModifier, 1}};
    for (const auto& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(window.current_page(), step.page) << QKeySequence(step.key | step.modifiers).toString().toStdString();
    }
    // A spin box would step its own value by PageDown.
    auto* copies = control<QSpinBox>(window, "edCopies");
    const int copies_before = copies->value();
    copies->setFocus();
    QTest::keyClick(copies, Qt::Key_PageDown);
    EXPECT_EQ(window.current_page(), 2);
    EXPECT_EQ(copies->value(), copies_before);
    const std::pair<const char*, const char*> hints[] = {
        {"btFirst", "(Ctrl+Home)"}, {"btPrevious", "(PgUp)"}, {"btNext", "(PgDown)"}, {"btLast", "(Ctrl+End)"}};
    for (const auto& [name, key] : hints) EXPECT_TRUE(control<QToolButton>(window, name)->toolTip().endsWith(key)) << name;
}

TEST(PrintPreview, PaperSettingsSaveAndReadBackPerReportAndAsDefault) {
    test::TempFolder tmp;
    PrintSettings s;
    s.format = 4;
    s.width = 250;
    s.length = 300;
    s.orientation = "poLandscape";
    s.printer = "Laser v kanceláři";
    s.stretch = true;
    save_report_settings(tmp.path(), "TForm1qrA", s);
    const PrintSettings back = load_print_settings(tmp.path(), "TForm1qrA");
    EXPECT_EQ(back.width, 250);
    EXPECT_EQ(back.orientation, "poLandscape");
    EXPECT_EQ(back.printer, "Laser v kanceláři");
    EXPECT_TRUE(back.stretch);
    EXPECT_EQ(load_print_settings(tmp.path(), "TForm1qrB").width, 210);  // no own choice, no default
    save_template_settings(tmp.path(), s);
    EXPECT_EQ(load_print_settings(tmp.path(), "TForm1qrB").length, 300);
    EXPECT_EQ(setting_summary(back), "Volné listy různé na šířku roztažená (250x300) , Laser v kanceláři");

    const struct { int w, l, left, right; bool ok; } cases[] = {
        {210, 297, 10, 10, true}, {40, 297, 0, 0, false}, {210, 501, 10, 10, false}, {210, 297, 80, 90, false},
        {210, 297, -1, 10, false}, {50, 50, 0, 0, true}};
    for (const auto& c : cases) {
        PrintSettings t;
        t.width = c.w, t.length = c.l, t.left = c.left, t.right = c.right, t.top = 0, t.bottom = 0;
        EXPECT_EQ(check_paper_size(t), c.ok) << c.w << "x" << c.l;
    }
}

TEST(PrintPreview, SaveInTheWindowRelaysOutWithoutCompounding) {
    test::TempFolder tmp;
    PrintPreviewWindow window(tmp.path());
    std::vector<QString> messages;
    window.show_information = [&](const QString& m) { messages.push_back(m); };
    const auto form = test::journal_form().build();
    window.show_report(form, test::journal_sources(30), "TForm13");
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    control<QComboBox>(window, "edFormat")->setCurrentIndex(1);  // A3: printable 277 instead of 190 mm
    EXPECT_EQ(control<QSpinBox>(window, "edWidth")->value(), 297);
    EXPECT_EQ(control<QSpinBox>(window, "edLength")->value(), 420);
    EXPECT_FALSE(control<QSpinBox>(window, "edWidth")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(window, "btPrint")->isEnabled());
    control<QPushButton>(window, "btSave")->click();
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    const double once = window.laid_out_report().bands[2].items[1].rect.width();
    EXPECT_NEAR(once, 80 * 277.0 / 190, 0.6);
    control<QPushButton>(window, "btSave")->click();  // again: scaled from the design, not from the last layout
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    EXPECT_DOUBLE_EQ(window.laid_out_report().bands[2].items[1].rect.width(), once);
    EXPECT_EQ(load_print_settings(tmp.path(), "TForm13TForm13qrDenik").format, 1);

    control<QSpinBox>(window, "edLength")->setEnabled(true);
    control<QComboBox>(window, "edFormat")->setCurrentIndex(4);
    control<QSpinBox>(window, "edWidth")->setValue(40);
    control<QPushButton>(window, "btSave")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith("Nesprávně nastavené rozměry:"));
    EXPECT_EQ(load_print_settings(tmp.path(), "TForm13TForm13qrDenik").format, 1);  // nothing stored
}

TEST(PrintPreview, InvoiceArchiveAsksBeforeOverwritingAndStornoKeepsNothing) {
    test::TempFolder tmp;
    PrintPreviewWindow window(tmp.path());
    int asked = 0;
    window.ask_yes_no = [&](const QString& q) {
        ++asked;
        EXPECT_EQ(q, "Faktura č. 7 již v archivu existuje. Přepsat?");
        return false;
    };
    window.archive_file_name = tmp.file("Archiv/FA7.qrp");
    window.overwrite_question = "Faktura č. 7 již v archivu existuje. Přepsat?";
    window.archive_flag = true;
    window.show_report(test::journal_form().build(), test::journal_sources(5), "TForm5");
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    window.close();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(test::run_tool("pdftotext", {window.archive_target(), "-"}).contains("Položka č. 5"));

    tmp.write("Archiv/FA7.pdf", "stará");
    window.show_report(test::journal_form().build(), test::journal_sources(5), "TForm5");
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    window.close();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tmp.read("Archiv/FA7.pdf"), "stará");  // answered No

    window.show_report(test::journal_form().build(), test::journal_sources(5), "TForm5");
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    control<QToolButton>(window, "btStorno")->click();
    EXPECT_FALSE(window.archive_flag);
    EXPECT_EQ(asked, 1);
}

// A caller that deletes the preview from inside its modal run, after the run's visibility watch is
// already due (a slow machine), must get control back without that watch touching the freed window.
// The tests run with freed memory filled (MALLOC_PERTURB_), so such a tick crashes every time.
TEST(PrintPreview, DeletedInsideItsOwnRunEndsTheRunCleanly) {
    test::TempFolder tmp;
    QPointer<PrintPreviewWindow> window = new PrintPreviewWindow(tmp.path());
    bool deleted_in_run = false;
    QTimer::singleShot(0, [&] {
        QElapsedTimer overdue;
        overdue.start();
        while (overdue.elapsed() < 120) {} // let the watch's 50 ms tick fall due behind this event
        delete window.data();
        deleted_in_run = true;
    });
    window->preview(test::journal_form().build(), test::journal_sources(10, 10), "TForm13");
    EXPECT_TRUE(deleted_in_run);
    EXPECT_TRUE(window.isNull());
}

TEST(PrintPreview, OpensWithTheKeysAndEscClosesItAlsoBesideStorno) {
    test::TempFolder tmp;
    PrintPreviewWindow window(tmp.path());
    for (const bool storno : {false, true}) {
        window.archive_file_name = tmp.file("Archiv/FA8.qrp");
        window.archive_flag = storno;
        window.show_storno(storno);
        window.show_report(test::journal_form().build(), test::journal_sources(5), "TForm5");
        test::wait_until([&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window; }, 10000);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "storno " << storno;
        EXPECT_EQ(QApplication::focusWidget()->window(), &window) << "storno " << storno;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "storno " << storno;
    }
    EXPECT_FALSE(window.archive_flag);  // Esc beside "Storno" is "Storno": the invoice is not issued
    EXPECT_FALSE(QFile::exists(window.archive_target()));
}

TEST(PrintPreview, WithoutPrinterTiskSaysSoAndEveryOutputIsSavedByKeyboard) {
    test::TempFolder tmp;
    PrintPreviewWindow window(tmp.path());
    window.available_printers = [] { return QStringList(); };
    QStringList questions, messages;
    window.ask_yes_no = [&](const QString& q) {
        questions << q;
        return true;
    };
    window.show_information = [&](const QString& m) { messages << m; };
    QString asked_with;
    QString answer = tmp.file("deník");
    window.choose_output_file = [&](const QString& proposed) {
        asked_with = proposed;
        return answer;
    };
    const report::Report form = test::journal_form().build();
    window.show_report(form, test::journal_sources(5), "TForm13");
    test::wait_until([&] { return window.rendering_finished(); });
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(window.windowTitle().contains(form.title)) << window.windowTitle().toStdString();
    EXPECT_FALSE(window.windowTitle().contains("software"));
    EXPECT_TRUE(control<QLabel>(window, "scSetting")->text().contains("žádná tiskárna"));

    control<QToolButton>(window, "btPrint")->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Není k dispozici žádná tiskárna."));
    EXPECT_TRUE(asked_with.endsWith(".pdf"));
    EXPECT_TRUE(test::run_tool("pdftotext", {tmp.file("deník.pdf"), "-"}).contains("Položka č. 5"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("deník.pdf"));

    // Ctrl+S saves whatever kind the file name asks for, with or without a printer.
    for (const char* file : {"deník.xlsx", "deník.html", "deník.txt"}) {
        answer = tmp.file(file);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QFile::exists(answer)) << file;
        const QString content =
            answer.endsWith(".xlsx") ? test::workbook_rows(answer).join(QLatin1Char(10)) : QString::fromUtf8(tmp.read(file));
        EXPECT_TRUE(content.contains("Položka č. 5")) << file;
    }
    answer = tmp.file("deník.doc");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(answer));
    EXPECT_TRUE(messages.last().contains("jen jako PDF, XLSX, HTML nebo TXT"));
}

// Closed, the preview gives the keyboard back to the window it came from and to the control that
// held it, whatever the desktop activates then (offscreen, as a desktop that gives the focus to
// the window under the pointer or to none, it activates nothing); a question raised next still
// comes to the front.
TEST(PrintPreview, ClosedItGivesTheKeysBackToTheWindowAndControlTheyCameFrom) {
    test::TempFolder tmp;
    QWidget owner;
    owner.setObjectName("TFormVlastnik");
    auto* first = new QLineEdit(&owner);
    auto* second = new QLineEdit(&owner);
    second->move(0, 40);
    test::show_active(&owner);
    second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second);
    auto* preview = new PrintPreviewWindow(tmp.path(), &owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* focus = QApplication::focusWidget(); focus && dynamic_cast<PrintPreviewWindow*>(focus->window())) {
            closer.stop();
            QTest::keyClick(focus, Qt::Key_Escape);
        }
    });
    closer.start();
    preview->preview(test::journal_form().build(), test::journal_sources(5), "TForm5");
    ASSERT_TRUE(test::wait_until([&] { return QApplication::activeWindow() == &owner; }, 10000));
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_NE(QApplication::focusWidget(), first);

    QMessageBox question(QMessageBox::Question, "Tisk", "Vytisknout znovu?", QMessageBox::Yes | QMessageBox::No, &owner);
    auto* again = new PrintPreviewWindow(tmp.path(), &owner);
    again->setAttribute(Qt::WA_DeleteOnClose);
    again->show_report(test::journal_form().build(), test::journal_sources(5), "TForm5");
    ASSERT_TRUE(test::wait_until([&] { return QApplication::activeWindow() == again; }, 10000));
    again->close();
    question.show();
    ASSERT_TRUE(test::wait_until([&] { return QApplication::activeWindow() == &question; }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &question) << "the window the preview came from leaves the front to the question";
}
