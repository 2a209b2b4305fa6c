#include "report_fixture.h"
#include "support/temp_folder.h"

#include "platform/report/expression.h"
#include "platform/report/file_outputs.h"
#include "platform/report/page_output.h"
#include "platform/report/report_error.h"
#include "platform/report/value_format.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

using namespace morvel;
using namespace morvel::report;

namespace {

// Texts of all instances of a band, in print order.
QStringList band_texts(ReportDocument& doc, const QString& band, int item) {
    doc.run_to_end();
    QStringList out;
    for (const auto& inst : doc.instances())
        if (doc.report().bands[size_t(inst.band)].name == band) out << doc.item_text(inst, item);
    return out;
}

} // namespace

TEST(ReportEngine, GroupFootersSumTheirGroup) {
    ReportDocument doc(test::journal_form().build(), test::journal_sources(7));
    // Accounts: rows 1-3 on 311, 4-6 on 321, 7 on 501.
    EXPECT_EQ(band_texts(doc, "soucet", 1), (QStringList{"63,00", "157,50", "73,50"}));
    EXPECT_EQ(band_texts(doc, "skupina", 0), (QStringList{"Účet 311", "Účet 321", "Účet 501"}));
    EXPECT_EQ(band_texts(doc, "zaver", 1), QStringList{"294,00"});
    EXPECT_EQ(band_texts(doc, "zaver", 2), QStringList{"7"});
}

TEST(ReportEngine, NestedGroupsCloseInnerFirst) {
    auto ds = std::make_shared<MemoryDataset>(QStringList{"a", "b", "c", "d", "x"});
    for (int i = 0; i < 16; ++i) ds->add_row({i / 8, i / 4, i / 2, i, 1});
    ReportBuilder b("r", "r");
    b.master("t");
    const char* names[] = {"a", "b", "c", "d"};
    for (int level = 0; level < 4; ++level) b.group_header(level, names[level], 4, QStringLiteral("h%1").arg(level)).field(names[level], 0, 0, 10, 4);
    b.detail(4, "det").field("x", 0, 0, 10, 4);
    for (int level = 3; level >= 0; --level)
        b.group_footer(level, 4, QStringLiteral("f%1").arg(level)).field("SUM(x)", 0, 0, 10, 4);
    ReportDocument doc(b.build(), DataSources().add("t", ds));
    EXPECT_EQ(band_texts(doc, "f0", 0), (QStringList{"8", "8"}));
    EXPECT_EQ(band_texts(doc, "f1", 0), (QStringList{"4", "4", "4", "4"}));
    EXPECT_EQ(band_texts(doc, "f2", 0).size(), 8);
    EXPECT_EQ(band_texts(doc, "f3", 0), QStringList(16, "1"));
    // Inner footer before outer footer before the next outer header.
    QStringList order;
    for (const auto& inst : doc.instances()) order << doc.report().bands[size_t(inst.band)].name;
    const int first_f0 = order.indexOf("f0");
    EXPECT_EQ(order.mid(first_f0 - 3, 5), (QStringList{"f3", "f2", "f1", "f0", "h0"}));
}

TEST(ReportEngine, PagesBreakAndCountPages) {
    // 277 mm body less 10 header and 7 footer leaves 260 mm: 52 bands of 5 mm per page.
    ReportDocument doc(test::journal_form().build(), test::journal_sources(100, 1000));
    doc.run_to_end();
    // 1 group header + 100 detail + 1 footer + 1 summary = 103 bands of 5 mm.
    EXPECT_EQ(doc.page_count(), 2);
    EXPECT_EQ(band_texts(doc, "pata", 0), (QStringList{"strana 1 z 2", "strana 2 z 2"}));
    EXPECT_EQ(band_texts(doc, "hlava", 1), (QStringList{"Rok 2026", "Rok 2026"}));
    for (const auto& inst : doc.instances())
        EXPECT_LE(inst.y + inst.height, 297 - 10 + 1e-6) << inst.band;
}

TEST(ReportEngine, RepeatedGroupHeaderOpensEveryPageItsGroupContinuesOn) {
    auto report = test::journal_form().build();
    report.band("skupina")->repeat_on_new_page = true;
    ReportDocument doc(std::move(report), test::journal_sources(100, 1000));
    doc.run_to_end();
    ASSERT_EQ(doc.page_count(), 2);
    QList<int> pages;
    QStringList texts;
    for (const auto& inst : doc.instances())
        if (doc.report().bands[size_t(inst.band)].name == QLatin1String("skupina")) {
            pages << inst.page;
            texts << doc.item_text(inst, 0);
        }
    EXPECT_EQ(pages, (QList<int>{0, 1}));
    EXPECT_EQ(texts[0], texts[1]);
    // On the second page it stands right below the page and column headers, before any detail.
    QStringList second_page;
    for (const auto& inst : doc.instances())
        if (inst.page == 1) second_page << doc.report().bands[size_t(inst.band)].name;
    EXPECT_EQ(second_page.indexOf("skupina"), second_page.indexOf("radek") - 1);
}

TEST(ReportEngine, PageFooterSumsItsPageOnly) {
    auto b = test::journal_form();
    b.page_footer(7, "pata2").field("SUM(castka)", 0, 0, 40, 5).format("0.00");
    auto report = b.build();
    report.bands.erase(report.bands.end() - 2);  // the first page footer
    ReportDocument doc(std::move(report), test::journal_sources(60, 1000));
    const QStringList sums = band_texts(doc, "pata2", 0);
    ASSERT_EQ(sums.size(), 2);
    double total = 0;
    for (const auto& s : sums) total += QString(s).replace(',', '.').toDouble();
    EXPECT_DOUBLE_EQ(total, 10.5 * 60 * 61 / 2);
}

TEST(ReportEngine, TotalCarriesPrintedRowsFromPageToPage) {
    auto b = test::journal_form();
    b.page_header(6, "prevod").field("TOTAL(castka)", 0, 0, 40, 5).format("0.00");
    b.page_footer(7, "pata2").field("SUM(castka)", 0, 0, 40, 5).format("0.00")
        .field("TOTAL(castka)", 50, 0, 40, 5).format("0.00");
    auto report = b.build();
    std::erase_if(report.bands, [](const Band& band) {
        return band.name == QLatin1String("hlava") || band.name == QLatin1String("pata");
    });
    ReportDocument doc(std::move(report), test::journal_sources(150, 1000));
    const QStringList page_sums = band_texts(doc, "pata2", 0);
    const QStringList carried = band_texts(doc, "pata2", 1);
    const QStringList brought = band_texts(doc, "prevod", 0);
    ASSERT_GE(page_sums.size(), 3);
    auto number = [](QString s) { return s.remove(QChar(' ')).replace(',', '.').toDouble(); };
    double running = 0;
    for (int page = 0; page < page_sums.size(); ++page) {
        EXPECT_DOUBLE_EQ(number(brought[page]), running) << page;
        running += number(page_sums[page]);
        EXPECT_DOUBLE_EQ(number(carried[page]), running) << page;
    }
    EXPECT_DOUBLE_EQ(running, 10.5 * 150 * 151 / 2);
}

TEST(ReportEngine, PrintIfLeavesOutBandsWhereFalse) {
    for (const auto& [flag, expected] : {std::pair{QVariant(true), 3}, {QVariant(false), 0}, {QVariant(0), 0},
                                         {QVariant(QString()), 0}, {QVariant(QStringLiteral("ano")), 3}}) {
        auto report = test::journal_form().build();
        report.band("soucet")->print_if = QStringLiteral("seskupovat");
        report.variables << QStringLiteral("seskupovat");
        DataSources sources = test::journal_sources(7);
        sources.set(QStringLiteral("seskupovat"), flag);
        ReportDocument doc(std::move(report), sources);
        EXPECT_EQ(band_texts(doc, "soucet", 1).size(), expected) << flag.toString().toStdString();
    }
}

TEST(ReportEngine, NewPageBeforeGroupAndHiddenBand) {
    auto b = test::journal_form();
    auto report = b.build();
    report.band("skupina")->new_page_before = true;
    report.band("soucet")->visible = false;
    ReportDocument doc(std::move(report), test::journal_sources(9));
    EXPECT_EQ(band_texts(doc, "soucet", 1).size(), 0);
    EXPECT_EQ(doc.page_count(), 3);
}

TEST(ReportEngine, BandEventChangesItemsBeforePrint) {
    auto b = test::journal_form();
    auto report = b.build();
    report.band("radek")->before_print = [](BandEvent& e) {
        if (e.value_of("doklad").toInt() == 2) e.set_band_visible(false);
        if (e.item_value("castka").toDouble() > 40) e.set_text("text", "velká");
        e.set_visible("castka", e.value_of("doklad").toInt() != 3);
    };
    ReportDocument doc(std::move(report), test::journal_sources(5));
    EXPECT_EQ(band_texts(doc, "radek", 1), (QStringList{"Položka č. 1", "Položka č. 3", "velká", "velká"}));
    int hidden = 0;
    for (const auto& inst : doc.instances())
        if (doc.report().bands[size_t(inst.band)].name == "radek" && !inst.items[2].visible) ++hidden;
    EXPECT_EQ(hidden, 1);
}

TEST(ReportEngine, StretchBandGrowsWithWrappedText) {
    ReportBuilder b("r", "r");
    b.master("t").detail(5, "d").stretch().field("text", 0, 0, 30, 5).wrap();
    auto ds = std::make_shared<MemoryDataset>(QStringList{"text"});
    ds->add_row({QString("krátký")});
    ds->add_row({QString("velmi dlouhý text, který se do třiceti milimetrů nevejde na jeden řádek")});
    ReportDocument doc(b.build(), DataSources().add("t", ds));
    doc.run_to_end();
    ASSERT_EQ(doc.instances().size(), 2u);
    EXPECT_DOUBLE_EQ(doc.instances()[0].height, 5);
    EXPECT_GT(doc.instances()[1].height, 10);
}

// The bold line fits 49.5 mm on paper (49.2 mm) but takes 50.9 mm on a screen of 110 dpi: the
// preview wraps it, and the band is as tall as the preview's two lines.
TEST(ReportEngine, StretchBandHoldsTheLinesThePreviewWraps) {
    ReportBuilder b("r", "r");
    b.default_font(FontStyle{QStringLiteral("DejaVu Sans"), 7});
    b.master("t").detail(3.7, "d").stretch().field("text", 0, 0, 50.5, 3.7).wrap().bold();
    auto ds = std::make_shared<MemoryDataset>(QStringList{"text"});
    ds->add_row({QString("Organizace:")});
    ds->add_row({QString("Organizace zaplatila za pracovníka:")});
    ReportDocument doc(b.build(), DataSources().add("t", ds));
    doc.run_to_end();
    ASSERT_EQ(doc.instances().size(), 2u);
    EXPECT_DOUBLE_EQ(doc.instances()[0].height, 3.7);
    EXPECT_GT(doc.instances()[1].height, 6);
}

// Lines of 8 points stand taller on a screen, where each takes whole pixels, than on paper: the
// band holds the error list of the trial balance as the preview draws it at 110 and 150 dpi.
TEST(ReportEngine, StretchBandHoldsManyLinesAsTallAsThePreview) {
    ReportBuilder b("r", "r");
    const QFont font(QStringLiteral("DejaVu Sans"), 8);
    b.default_font(FontStyle{font.family(), 8});
    b.master("t").detail(20, "d").stretch().field("text", 0, 8, 277, 12).wrap();
    QStringList lines{QStringLiteral("Účty, které chybí v účtovém rozvrhu:"), QString(), QStringLiteral(" SU    AU"),
                      QStringLiteral("=========")};
    for (int i = 1; i <= 30; ++i) lines << QStringLiteral("124   %1").arg(i);
    const QString text = lines.join(QLatin1Char('\n'));
    auto ds = std::make_shared<MemoryDataset>(QStringList{"text"});
    ds->add_row({text});
    ReportDocument doc(b.build(), DataSources().add("t", ds));
    doc.run_to_end();
    ASSERT_EQ(doc.instances().size(), 1u);
    for (const int dpi : {110, 150}) {
        QImage screen(1, 1, QImage::Format_ARGB32);
        screen.setDotsPerMeterX(int(dpi / 0.0254));
        screen.setDotsPerMeterY(int(dpi / 0.0254));
        const double px_per_mm = screen.dotsPerMeterX() / 1000.0;
        const QRectF room(0, 0, 276 * px_per_mm, 1e7);
        const double preview_mm = QFontMetricsF(font, &screen).boundingRect(room, Qt::TextWordWrap, text).height() / px_per_mm;
        EXPECT_GE(doc.instances()[0].height, 8 + preview_mm) << dpi << " dpi";
    }
}

TEST(ReportEngine, MissingDatasetAndBadExpressionsSayWhy) {
    try {
        ReportDocument doc(test::journal_form().build(), DataSources());
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("datovou sadu „denik“")) << e.message().toStdString();
    }
    const struct { const char* expr; const char* says; } cases[] = {
        {"neznamy + 1", "neznámé pole nebo proměnná „neznamy“"},
        {"'neukončený", "neukončený text"},
        {"SUM(castka", "chybí „)“"},
        {"system('rm')", "neznámá funkce „system“"},
        {"castka ; 1", "nepovolený znak „;“"},
    };
    for (const auto& c : cases) {
        auto b = test::journal_form();
        b.detail(5).field(c.expr, 0, 0, 10, 5);
        try {
            ReportDocument doc(b.build(), test::journal_sources(1));
            ADD_FAILURE() << c.expr;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
        }
    }
}

TEST(ReportEngine, ExpressionsAndFormats) {
    struct Ctx : EvalContext {
        QVariant symbol(int slot) const override { return slot == 0 ? QVariant(12.5) : QVariant(); }
        QVariant aggregate(int) const override { return {}; }
    } ctx;
    Resolver r;
    r.symbol = [](const QString& n) { return n == "a" ? 0 : n == "blank" ? 1 : -1; };
    auto eval = [&](const char* e) { return Expression::compile(e, r).evaluate(ctx); };
    EXPECT_DOUBLE_EQ(eval("a * 2 + 1").toDouble(), 26);
    EXPECT_DOUBLE_EQ(eval("-(a - 2.5) / 2").toDouble(), -5);
    EXPECT_EQ(eval("'x' + a + \"y\"").toString(), "x12,5y");
    EXPECT_EQ(eval("blank + 'z'").toString(), "z");
    EXPECT_TRUE(eval("a / 0").isNull());
    EXPECT_EQ(fill_page_marks(eval("'strana ' + PAGE + ' z ' + PAGES").toString(), 3, 9), "strana 3 z 9");

    // Long chains run in a loop; only nesting is limited, with a message rather than a crash.
    QString chain = "a";
    for (int i = 0; i < 50000; ++i) chain += i % 2 ? " + 1" : " - 1";
    EXPECT_DOUBLE_EQ(Expression::compile(chain, r).evaluate(ctx).toDouble(), 12.5);
    EXPECT_EQ(eval("'x' + 1 + 2 * 3").toString(), "x16");
    EXPECT_DOUBLE_EQ(eval("2 * 3 / 4 * a").toDouble(), 18.75);
    EXPECT_DOUBLE_EQ(Expression::compile(QString(100, '(') + "a" + QString(100, ')'), r).evaluate(ctx).toDouble(), 12.5);
    for (const QString& deep : {QString(20000, '(') + "a" + QString(20000, ')'), QString(20000, '-') + "a",
                                QString("SUM(").repeated(101) + "a" + QString(101, ')')}) {
        try {
            Expression::compile(deep, r);
            ADD_FAILURE() << "compiled " << deep.left(20).toStdString();
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains("příliš hluboko")) << e.message().toStdString();
        }
    }

    EXPECT_EQ(format_value(QDate(2026, 3, 1), "d.M.yyyy"), "1.3.2026");
    EXPECT_EQ(format_value(QVariant(), "0.00"), "");
}

TEST(ReportEngine, NumbersShowInCzechForm) {
    const struct {
        QVariant value;
        const char* format;
        const char* text;
    } cases[] = {
        {53025.0, "# ##0.00", "53 025,00"},
        {1234567.891, "# ##0.00", "1 234 567,89"},
        {1234567.891, "#,##0.00", "1 234 567,89"},
        {-1234.5, "# ##0.00", "-1 234,50"},
        {999.996, "# ##0.00", "1 000,00"},
        {1234.5, "0.00", "1234,50"},
        {-0.001, "0.00", "0,00"},
        {-5.5, "0,0", "-5,5"},
        {7, "0", "7"},
        {1234567.887, "", "1 234 567,887"},
        {-0.25, "", "-0,25"},
        {2026, "", "2026"},  // years, document and account numbers stay plain
        {12345678, "", "12345678"},
        {QString("12.5"), "0.00", "12.5"},  // a text is never read as a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_value(c.value, c.format), c.text) << c.format << " " << c.value.toString().toStdString();
}
