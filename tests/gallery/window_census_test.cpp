#include "support/temp_folder.h"

#include "gallery/amount_census.h"
#include "gallery/demo_install.h"
#include "gallery/print_census.h"
#include "gallery/window_catalogue.h"
#include "gallery/window_census.h"
#include "ledger/main_window/ledger_main_window.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/window_front.h"
#include "shared/core/window_fit.h"
#include "support/checkout_paths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QListWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace morvel;

namespace {

bool any_fault_mentions(const QStringList& faults, const QString& text) {
    return std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return f.contains(text); });
}

} // namespace

TEST(WindowCensus, FindsNamesCutTextsOverlapsAndBlankButtons) {
    QWidget window;
    window.setObjectName("TFZkouska");
    window.setGeometry(0, 0, 400, 200);
    auto* named = new QLabel("Edit34", &window);
    named->setObjectName("Edit34");
    named->setGeometry(10, 10, 100, 20);
    auto* cut = new QLabel("Bankovní účet pro platby", &window);
    cut->setObjectName("lbUcet");
    cut->setGeometry(10, 40, 30, 20);
    auto* over = new QLabel("Název", &window);
    over->setObjectName("lbNazev");
    over->setGeometry(20, 12, 60, 20);
    auto* blank = new QPushButton(&window);
    blank->setObjectName("btVyber");
    blank->setGeometry(10, 70, 30, 24);
    auto* grid = new QTableView(&window);
    grid->setObjectName("DBGrid1");
    grid->setGeometry(10, 100, 380, 90);
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({"Bankovní spojení odběratele"});
    grid->setModel(&model);
    grid->setColumnWidth(0, 30);
    window.show();

    const QStringList faults = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "shows the object name \"Edit34\"")) << faults.join('\n').toStdString();
    EXPECT_TRUE(any_fault_mentions(faults, "lbUcet is cut"));
    EXPECT_TRUE(any_fault_mentions(faults, "overlap"));
    EXPECT_TRUE(any_fault_mentions(faults, "btVyber shows nothing"));
    EXPECT_TRUE(any_fault_mentions(faults, "column \"Bankovní spojení odběratele\" is cut"));

    named->setText("Pokladna");
    cut->resize(300, 20);
    over->move(200, 10);
    blank->setText("…");
    blank->resize(blank->sizeHint());
    grid->setColumnWidth(0, 300);
    EXPECT_EQ(gallery::census_faults(&window), QStringList());
}

// The cuts users met: a grid title cut in its bold face, an amount cut by its column, a list cut
// by its page once the user turns to the page.
TEST(WindowCensus, FindsBoldTitlesAndCellsCutByTheirColumns) {
    QWidget window;
    window.setObjectName("TForm13");
    window.setGeometry(0, 0, 600, 300);
    auto* grid = new QTableWidget(3, 2, &window);
    grid->setObjectName("DBGrid1");
    grid->setGeometry(10, 10, 580, 280);
    grid->setHorizontalHeaderLabels({"Cena bez DPH", "Kč Dal"});
    grid->horizontalHeader()->setHighlightSections(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < 3; ++row) {
        grid->setItem(row, 0, new QTableWidgetItem("12,00"));
        grid->setItem(row, 1, new QTableWidgetItem(row == 2 ? "6 621,00" : "0,00"));
    }
    grid->selectRow(0);  // every title of a selected row prints bold
    const QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // As wide as the title in the plain face: the bold title does not fit.
    grid->setColumnWidth(0, header->fontMetrics().horizontalAdvance("Cena bez DPH") + 2 * margin);
    const int amount = grid->fontMetrics().horizontalAdvance("6 621,00");
    grid->setColumnWidth(1, amount);
    window.show();
    QApplication::processEvents();

    QStringList faults = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "column \"Cena bez DPH\" is cut")) << faults.join('\n').toStdString();
    EXPECT_TRUE(any_fault_mentions(faults, "column \"Kč Dal\" cuts \"6 621,00\"")) << faults.join('\n').toStdString();
    EXPECT_FALSE(any_fault_mentions(faults, "cuts \"0,00\""));

    grid->resizeColumnsToContents();
    faults = gallery::census_faults(&window);
    EXPECT_EQ(faults, QStringList());
}

// A grid over the employee cards: left with the cursor's own headings it shows "Prijmeni_puvodni";
// with the card's labels it shows nothing wrong; a plain word the program chose ("Datum") is no fault.
TEST(WindowCensus, FindsATitleThatIsTheStoredColumnsName) {
    test::TempFolder temp;
    store::Database db(temp.path());
    db.createTable(store::TableBuilder("Os_karty").integer("Cislo").text("Prijmeni_puvodni", 30).text("Datum", 10));
    db.exec(QStringLiteral("INSERT INTO Os_karty (Cislo, Prijmeni_puvodni, Datum) VALUES (1, 'Nová', '1.1.2026')"));
    store::TableCursor cursor(db, QStringLiteral("Os_karty"));
    store::TableModel model(cursor);
    QWidget window;
    window.setObjectName("TForm6");
    window.setGeometry(0, 0, 700, 200);
    auto* grid = new QTableView(&window);
    grid->setObjectName("DBGrid1");
    grid->setGeometry(10, 10, 680, 180);
    grid->setModel(&model);
    grid->resizeColumnsToContents();
    window.show();
    QApplication::processEvents();

    QStringList faults = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "column \"Prijmeni_puvodni\" is titled by its stored name"))
        << faults.join('\n').toStdString();
    EXPECT_FALSE(any_fault_mentions(faults, "\"Datum\" is titled"));

    model.setColumns({{"Cislo", "Číslo", {}}, {"Prijmeni_puvodni", "Rodné příjmení", {}}, {"Datum", "Datum", {}}});
    grid->resizeColumnsToContents();
    faults = gallery::census_faults(&window);
    EXPECT_EQ(faults, QStringList());
}

// The journal browse as it opened 958 px wide: "Kč Dal" a few pixels under the grid's edge reads
// "6 621,0"; the columns beyond it are the ones the user scrolls to.
TEST(WindowCensus, FindsAColumnCutByTheGridsEdgeWhereTheDeskHasRoom) {
    QWidget window;
    window.setObjectName("TForm13");
    auto* layout = new QHBoxLayout(&window);
    auto* grid = new QTableWidget(1, 4, &window);
    grid->setObjectName("DBGrid1");
    grid->setHorizontalHeaderLabels({"doklad", "Kč Má dáti", "Kč Dal", "t e x t"});
    for (int c = 0; c < 4; ++c) {
        grid->setItem(0, c, new QTableWidgetItem(c == 2 ? "6 621,00" : "0,00"));
        grid->setColumnWidth(c, 200);
    }
    layout->addWidget(grid);
    const int edge_room = 580;  // the viewport ends 20 px into "Kč Dal"
    window.show();
    QApplication::processEvents();
    window.resize(window.width() - grid->viewport()->width() + edge_room, 300);
    QApplication::processEvents();
    ASSERT_EQ(grid->viewport()->width(), edge_room);

    QStringList faults = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "column \"Kč Dal\" is cut by the grid's edge")) << faults.join('\n').toStdString();

    window.resize(window.width() + 20, 300);  // "Kč Dal" whole, "t e x t" wholly beyond the edge
    QApplication::processEvents();
    faults = gallery::census_faults(&window);
    EXPECT_EQ(faults, QStringList());
}

TEST(WindowCensus, TurnsEveryTabAndFindsAListCutByItsPage) {
    QWidget window;
    window.setObjectName("TForm23");
    window.setGeometry(0, 0, 500, 300);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName("PageControl1");
    tabs->setGeometry(10, 10, 480, 280);
    tabs->addTab(new QWidget, "&Příkaz");
    auto* items_page = new QWidget;
    tabs->addTab(items_page, "P&oložky");
    auto* items = new QListWidget(items_page);
    items->setObjectName("lbPolozky");
    items->addItem("1 250,50");
    items->setGeometry(10, 10, 440, 400);  // taller than the page
    window.show();

    QStringList faults = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "QListWidget lbPolozky reaches out of")) << faults.join('\n').toStdString();
    EXPECT_EQ(tabs->currentIndex(), 0) << "the census leaves the window on the page it was opened on";

    items->setGeometry(10, 10, 440, 150);
    faults = gallery::census_faults(&window);
    EXPECT_EQ(faults, QStringList());
}

TEST(WindowCensus, FindsButtonsWithoutAnAltKeyOrSharingOne) {
    QWidget window;
    window.setObjectName("TFZkouska");
    auto* layout = new QHBoxLayout(&window);
    auto* save = new QPushButton("Uložit", &window);
    save->setObjectName("btUlozit");
    auto* change = new QPushButton("&Upravit", &window);
    change->setObjectName("btUpravit");
    auto* pick = new QPushButton("...", &window);
    pick->setObjectName("btVyber");
    for (QWidget* w : {static_cast<QWidget*>(save), static_cast<QWidget*>(change), static_cast<QWidget*>(pick)})
        layout->addWidget(w);
    window.show();
    EXPECT_EQ(gallery::census_faults(&window), QStringList()) << "the kit gives Uložit a key of its own";

    save->setText("&Uložit");  // as a window that set its texts after opening
    const QStringList shared = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(shared, "btUpravit and QPushButton btUlozit share Alt+U") ||
                any_fault_mentions(shared, "btUlozit and QPushButton btUpravit share Alt+U"))
        << shared.join('\n').toStdString();
    save->setText("Uložit");
    EXPECT_TRUE(any_fault_mentions(gallery::census_faults(&window), "btUlozit \"Uložit\" has no Alt key"));
}

// The payroll hub's "Jednotné měsíční hlášení": its command's Alt+J and its button's underlined J
// are two bindings of one key, and Qt runs neither. A list Tab walks past and a field behind a note
// that takes Tab as a character are reached by the mouse only.
TEST(WindowCensus, FindsAKeyBoundTwiceAndControlsTabNeverReaches) {
    QWidget window;
    window.setObjectName("TForm1");
    auto* layout = new QVBoxLayout(&window);
    auto* report = new QAction("Jednotné měsíční hlášení", &window);
    report->setObjectName("acJmhz");
    report->setShortcut(QKeySequence("Alt+J"));
    window.addAction(report);
    auto* hub = new QToolButton(&window);
    hub->setObjectName("btJmhz");
    hub->setDefaultAction(report);
    report->setIconText("&Jednotné měsíční hlášení");
    auto* number = new QLineEdit(&window);
    number->setObjectName("edCislo");
    auto* kind = new QComboBox(&window);
    kind->setObjectName("scDruhDokladu");
    kind->addItems({"Všeobecný doklad", "Přijatá faktura"});
    kind->setFocusPolicy(Qt::ClickFocus);
    auto* note = new QPlainTextEdit(&window);
    note->setObjectName("mmPoznamka");
    auto* after_note = new QLineEdit(&window);
    after_note->setObjectName("edText");
    for (QWidget* w : std::initializer_list<QWidget*>{hub, number, kind, note, after_note}) layout->addWidget(w);
    window.show();
    note->setTabChangesFocus(false);  // as a note the kit's rules have not reached
    number->setFocus();

    QStringList faults = gallery::census_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "Alt+J is bound twice: QAction acJmhz, QToolButton btJmhz")) << faults.join('\n').toStdString();
    EXPECT_TRUE(any_fault_mentions(faults, "QComboBox scDruhDokladu is out of the Tab chain"));
    EXPECT_TRUE(any_fault_mentions(faults, "QLineEdit edText is out of the Tab chain"));
    EXPECT_FALSE(any_fault_mentions(faults, "mmPoznamka is out of"));

    report->setShortcut(QKeySequence());
    kind->setFocusPolicy(Qt::StrongFocus);
    note->setTabChangesFocus(true);
    faults = gallery::census_faults(&window);
    EXPECT_EQ(faults, QStringList());
}

// A desktop adds its title bar above a window: one exactly as high as the desk has its buttons
// below the screen's edge; a maximised one without a place of its own opens wherever the window
// manager puts it where the desktop does not maximise it.
TEST(WindowCensus, FindsAWindowTheDesktopsTitleBarPushesOffTheDesk) {
    const struct {
        int height;
        bool fits;
    } heights[] = {{1024, false}, {1024 - title_bar_allowance - border_allowance + 1, false}, {1024 - title_bar_allowance - border_allowance, true}};
    for (const auto& h : heights) {
        QWidget window;
        window.setObjectName("TForm30");
        window.setMinimumSize(600, h.height);
        window.show();
        QApplication::processEvents();
        const QStringList faults = gallery::census_faults(&window);
        EXPECT_EQ(any_fault_mentions(faults, "larger than the desk"), !h.fits) << h.height << ": " << faults.join('\n').toStdString();
    }

    QWidget left_to_the_desktop;
    left_to_the_desktop.setObjectName("TFUsrPrev");
    left_to_the_desktop.resize(1061, 259);
    left_to_the_desktop.showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(any_fault_mentions(gallery::census_faults(&left_to_the_desktop), "no place of its own"));
    QWidget placed;
    placed.setObjectName("TFUsrPrev");
    show_maximised(&placed);
    QApplication::processEvents();
    EXPECT_EQ(gallery::census_faults(&placed), QStringList());
}

TEST(WindowCensus, TitleNamesTheTaskThenTheFirm) {
    const QString firm = "Farma Lhota  |  2026  |  FARMA26";
    const struct {
        QString title;
        bool follows;
    } cases[] = {{"Saldokonto - " + firm, true}, {firm, false}, {"Saldokonto", false}, {" - " + firm, false}, {"", false},
                 {"Účtový rozvrh - " + firm + " - " + firm, false}};
    for (const auto& c : cases) {
        QWidget window;
        window.setWindowTitle(c.title);
        EXPECT_EQ(gallery::title_fault(&window, firm).isEmpty(), c.follows) << c.title.toStdString();
    }
    QMessageBox question;
    question.setWindowTitle("Upozornění");
    EXPECT_EQ(gallery::title_fault(&question, firm), QString());
}

TEST(WindowCensus, EveryWindowOfEveryProgramReadsWholeOnTheDesk) {
    apply_czech_formats();
    test::TempFolder tmp;
    gallery::DemoInstall install(tmp.path(), morvel::test::source_dir() + QStringLiteral("/data"));
    const QString firm = install.ledger().session().firmLabel;
    ASSERT_FALSE(firm.isEmpty());
    QStringList faults;
    for (const gallery::CataloguedWindow& entry : gallery::window_catalogue()) {
        const QString name = entry.program + '-' + entry.name;
        bool seen = false;
        entry.open(install, [&](QWidget* window) {
            seen = true;
            for (const QString& fault : gallery::census_faults(window) + gallery::amount_style_faults(window))
                faults << name + ": " + fault;
            if (gallery::works_on_the_firm(entry))
                if (const QString fault = gallery::title_fault(window, firm); !fault.isEmpty()) faults << name + ": " + fault;
            // A print entry that brings a message instead of its preview checks nothing of the print.
            if (entry.name.startsWith("TFUsrPrev") && !dynamic_cast<PrintPreviewWindow*>(window))
                faults << name + ": no print came up but \"" + window->windowTitle() + "\"";
        });
        EXPECT_TRUE(seen) << name.toStdString() << " did not come up";
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST(AmountCensus, GridsShowCodesUngroupedAndLabelsTheirAmountsGrouped) {
    QWidget window;
    auto* label = new QLabel("Celkem: 1250.50 Kč", &window);
    auto* grid = new QTableView(&window);
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"číslo faktury", "zbývá"});
    model.setItem(0, 0, new QStandardItem("2 026004"));
    model.setItem(0, 1, new QStandardItem("1 250,50"));
    grid->setModel(&model);
    const QStringList faults = gallery::amount_style_faults(&window);
    EXPECT_TRUE(any_fault_mentions(faults, "\"1250.50\"")) << faults.join('\n').toStdString();
    EXPECT_TRUE(any_fault_mentions(faults, "code column \"číslo faktury\""));
    EXPECT_EQ(faults.size(), 2);

    label->setText("Celkem: 1 250,50 Kč");
    model.item(0, 0)->setText("2026004");
    EXPECT_EQ(gallery::amount_style_faults(&window), QStringList());
}

TEST(PrintCensus, FindsTextsCutOverlappingAndOffThePaper) {
    // A heading and its amount column as laid out with faults, then mended.
    const auto form = [](double heading_width, double percent_x, double note_x) {
        report::ReportBuilder b("qrZkouska", "zkouška");
        b.margins(10, 10, 10, 10).master("radky");
        b.column_header(6);
        b.text("Zůstatek k počátku období", 0, 0, heading_width, 5);
        b.text("celkem  Kč", 144, 0, 32, 5).right();
        b.text("procento", percent_x, 0, 16, 5);
        b.text("poznámka", note_x, 0, 30, 5);
        b.detail(5).field("castka", 144, 0, 32, 5).right();
        return b.build();
    };
    report::DataSources sources;
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"castka"});
    rows->add_row({"1 250,50"});
    sources.add("radky", rows);

    report::ReportDocument faulty(form(20, 170, 185), sources);
    faulty.run_to_end();
    const QStringList faults = gallery::print_faults(faulty);
    EXPECT_TRUE(any_fault_mentions(faults, "\"Zůstatek k počátku období\" leaves its box")) << faults.join('\n').toStdString();
    EXPECT_TRUE(any_fault_mentions(faults, "\"celkem Kč\" and \"procento\" overlap"));
    EXPECT_TRUE(any_fault_mentions(faults, "\"poznámka\" runs off the paper"));

    report::ReportDocument mended(form(60, 177, 100), sources);
    mended.run_to_end();
    EXPECT_EQ(gallery::print_faults(mended), QStringList());
}

// A text that fits its box on paper but not in the preview, where letters are hinted to the
// screen's pixels: the pay slip's bold line in its box of 49 mm.
TEST(PrintCensus, FindsATextThatFitsOnPaperButNotInThePreview) {
    const auto slip = [](double box_width) {
        report::ReportBuilder b("qrPaska", "výplatní páska");
        b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
        b.margins(10, 10, 10, 10).master("radky");
        b.detail(3.7).field("tucne", 0, 0, box_width, 3.7).bold();
        return b.build();
    };
    report::DataSources sources;
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{"tucne"});
    rows->add_row({"Organizace zaplatila za pracovníka:"});
    sources.add("radky", rows);

    report::ReportDocument cut(slip(50), sources);
    cut.run_to_end();
    const QStringList faults = gallery::print_faults(cut);
    EXPECT_TRUE(any_fault_mentions(faults, "\"Organizace zaplatila za pracovníka:\" leaves its box")) << faults.join('\n').toStdString();

    report::ReportDocument mended(slip(54), sources);
    mended.run_to_end();
    EXPECT_EQ(gallery::print_faults(mended), QStringList());
}
