// Every shipped template previewed as a user sees it first (no paper choice of its own yet).
#include "platform/report_fixture.h"
#include "support/temp_folder.h"
#include "shared/ui_helpers.h"

#include "platform/report/page_output.h"
#include "platform/report/report_template.h"
#include "shared/widgets/print_preview_window.h"
#include "support/checkout_paths.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace morvel;

namespace {

const QString templates = morvel::test::shipped_data(QStringLiteral("sablony"));


// Datasets and variables holding every name the template's expressions use, each row reading
// `sample` in every field, so that any template renders without its program.
report::DataSources sample_sources(const report::Report& r, const QString& sample, int rows) {
    std::map<QString, QStringList> fields;  // dataset (lower case) -> fields
    QStringList variables;
    const QRegularExpression quoted(QStringLiteral("'[^']*'|\"[^\"]*\""));
    const QRegularExpression name(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?"));
    const QStringList reserved{"SUM", "COUNT", "PAGE", "PAGES"};
    const auto collect = [&](QString expr) {
        expr.remove(quoted);
        for (const auto& m : name.globalMatch(expr)) {
            const QString n = m.captured(0);
            if (reserved.contains(n, Qt::CaseInsensitive) || n.front().isDigit()) continue;
            if (n.contains('.')) fields[n.section('.', 0, 0).toLower()] << n.section('.', 1);
            else if (r.variables.contains(n, Qt::CaseInsensitive)) variables << n;
            else fields[r.master.toLower()] << n;
        }
    };
    for (const report::Band& band : r.bands) {
        collect(band.condition);
        for (const report::Item& item : band.items) {
            if (item.kind == report::ItemKind::Field) collect(item.text);
            collect(item.color_expr);  // a colour named per printing reads the data too
        }
    }
    for (const QString& ds : r.datasets) fields[ds.toLower()];
    if (!r.master.isEmpty()) fields[r.master.toLower()];
    report::DataSources s;
    for (auto& [ds, list] : fields) {
        list.removeDuplicates();
        auto data = std::make_shared<report::MemoryDataset>(list);
        for (int i = 0; i < rows; ++i) data->add_row(QVariantList(list.size(), sample));
        s.add(ds, data);
    }
    for (const QString& v : variables) s.set(v, sample);
    return s;
}

QString page_size_line(const QString& pdf) {
    for (const QString& line : test::run_tool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Page size:")) return line;
    return {};
}

} // namespace

TEST(ShippedTemplates, PreviewOnTheirOwnPaperAndFitIt) {
    const QStringList files = QDir(templates).entryList({"*.mrt"}, QDir::Files);
    QImage measure(1, 1, QImage::Format_RGB32);  // 10 pixels a millimetre
    measure.setDotsPerMeterX(10000);
    measure.setDotsPerMeterY(10000);
    ASSERT_GE(files.size(), 10);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        test::TempFolder tmp;
        const report::Report designed = report::load_template(templates + "/" + file);
        PrintPreviewWindow window(tmp.path());
        window.show_report(designed, sample_sources(designed, "Vzorek", 3), "TFTest");
        test::wait_until([&] { return window.rendering_finished(); }, 10000);
        ASSERT_TRUE(window.rendering_finished());
        const report::Report& shown = window.laid_out_report();
        EXPECT_EQ(shown.page.orientation, designed.page.orientation);
        EXPECT_DOUBLE_EQ(shown.page.page_width(), designed.page.page_width());
        EXPECT_DOUBLE_EQ(shown.page.page_height(), designed.page.page_height());
        const double printable = shown.page.page_width() - shown.page.left - shown.page.right;
        for (const report::Band& band : shown.bands)
            for (const report::Item& item : band.items) {
                if (!item.visible) continue;
                EXPECT_LE(item.rect.right(), printable + 0.5) << item.name.toStdString() << item.text.toStdString();
                if (item.kind != report::ItemKind::Text || item.word_wrap) continue;
                QFont font(item.font.family);
                font.setPointSizeF(item.font.size);
                font.setBold(item.font.bold);
                const double text_mm = QFontMetricsF(font, &measure).horizontalAdvance(item.text) / 10;
                EXPECT_LE(text_mm, item.rect.width() + 0.5) << "cut: " << item.text.toStdString();
            }
    }
}

TEST(ShippedTemplates, LandscapeChartExportsLandscapeWithSearchableText) {
    test::TempFolder tmp;
    const report::Report designed = report::load_template(templates + "/uc_uctovy_osnova.mrt");
    ASSERT_EQ(designed.page.orientation, report::Orientation::Landscape);
    PrintPreviewWindow window(tmp.path());
    window.show_report(designed, sample_sources(designed, "Účetní firma", 2), "TFTest");
    test::wait_until([&] { return window.rendering_finished(); }, 10000);
    ASSERT_NE(window.document(), nullptr);
    report::write_pdf(*window.document(), tmp.file("osnova.pdf"));

    const QStringList size = page_size_line(tmp.file("osnova.pdf")).split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(size.size(), 5);
    EXPECT_GT(size[2].toDouble(), size[4].toDouble()) << "page is not landscape";

    const QString text = test::run_tool("pdftotext", {tmp.file("osnova.pdf"), "-"});
    EXPECT_TRUE(text.contains("firma")) << text.toStdString();  // no "fi" ligature glyph
    for (const report::Band& band : designed.bands) {
        for (const report::Item& item : band.items) {
            if (item.kind != report::ItemKind::Text) continue;
            for (const QString& word : item.text.split(' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(text.contains(word)) << word.toStdString();
        }
    }
}
