#include "support/print_ink.h"

#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_error.h"
#include "platform/report/report_template.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::report;

namespace {

// One line a row: its text in the colour its row names, a fixed green mark beside it.
const char* coloured_template = R"T({
  "morvel_report": 1, "name": "barvy", "title": "Barvy", "master": "radky", "datasets": ["radky"],
  "bands": [{"kind": "detail", "height": 8, "items": [
    {"kind": "field", "expr": "text", "rect": [0, 0, 80, 8], "font": {"size": 16, "bold": true}, "color_expr": "barva"},
    {"kind": "field", "expr": "'zelená ' + text", "rect": [90, 0, 90, 8], "font": {"size": 16, "bold": true},
     "color": "green"}]}]
})T";

DataSources rows_of(const std::vector<std::pair<const char*, const char*>>& rows) {
    auto lines = std::make_shared<MemoryDataset>(QStringList{QStringLiteral("text"), QStringLiteral("barva")});
    for (const auto& [text, colour] : rows) lines->add_row({QString::fromUtf8(text), QString::fromUtf8(colour)});
    DataSources s;
    s.add(QStringLiteral("radky"), lines);
    return s;
}

} // namespace

// A row's colour field paints its item; a blank one keeps the item's own colour; a fixed colour
// holds on every row; the template written back keeps both.
TEST(ReportColour, ItemsPrintInTheirRowsAndFixedColours) {
    const Report report = parse_template(coloured_template, QStringLiteral("barvy.mrt"));
    const std::vector<std::pair<const char*, const char*>> rows{
        {"ZISK", ""}, {"ZTRÁTA", "red"}, {"MODRÁ", "#0000ff"}, {"SUMÁŘ", "green"}};
    ReportDocument doc(report, rows_of(rows));
    doc.run_to_end();
    const std::pair<const char*, const char*> expected[] = {
        {"ZISK", "black"}, {"ZTRÁTA", "red"}, {"MODRÁ", "blue"}, {"SUMÁŘ", "green"}};
    for (const auto& [text, ink] : expected) {
        SCOPED_TRACE(text);
        EXPECT_EQ(test::ink_of_field(doc, QStringLiteral("text"), QString::fromUtf8(text)), QLatin1String(ink));
        EXPECT_EQ(test::ink_of_field(doc, QStringLiteral("'zelená ' + text"), QStringLiteral("zelená ") + QString::fromUtf8(text)),
                  QStringLiteral("green"));
    }

    const Report again = parse_template(template_json(report), QStringLiteral("barvy.mrt"));
    EXPECT_EQ(again.bands[0].items[0].color_expr, QStringLiteral("barva"));
    EXPECT_EQ(again.bands[0].items[1].color, QColor(Qt::darkGreen));
}

// A band event colours one printing only.
TEST(ReportColour, BandEventColoursOnePrinting) {
    ReportBuilder b(QStringLiteral("barvy"), QStringLiteral("Barvy"));
    b.master(QStringLiteral("radky")).detail(8).field(QStringLiteral("text"), 0, 0, 80, 8).name(QStringLiteral("t")).size(16).bold();
    b.on_print([](BandEvent& e) {
        if (e.value_of(QStringLiteral("text")).toString() == QLatin1String("MINUS")) e.set_color(QStringLiteral("t"), Qt::red);
    });
    ReportDocument doc(b.build(), rows_of({{"PLUS", ""}, {"MINUS", ""}, {"ZASE", ""}}));
    doc.run_to_end();
    EXPECT_EQ(test::ink_of_field(doc, QStringLiteral("text"), QStringLiteral("PLUS")), QStringLiteral("black"));
    EXPECT_EQ(test::ink_of_field(doc, QStringLiteral("text"), QStringLiteral("MINUS")), QStringLiteral("red"));
    EXPECT_EQ(test::ink_of_field(doc, QStringLiteral("text"), QStringLiteral("ZASE")), QStringLiteral("black"));
}

TEST(ReportColour, UnknownColourOfATemplateIsRefused) {
    QByteArray json(coloured_template);
    json.replace("\"green\"", "\"zelenkavá\"");
    try {
        parse_template(json, QStringLiteral("barvy.mrt"));
        FAIL() << "an unknown colour was taken";
    } catch (const ReportError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("zelenkavá"))) << e.what();
    }
}
