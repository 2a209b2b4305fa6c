#include "report_fixture.h"
#include "support/temp_folder.h"

#include "platform/report/file_outputs.h"
#include "platform/report/markup_text.h"
#include "platform/report/report_error.h"
#include "platform/report/report_template.h"
#include "platform/report/template_editor.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::report;

namespace {

// The journal form of report_fixture.h written by hand as users write templates.
const char* journal_template = R"T({
  "morvel_report": 1,
  "name": "uc_denik",
  "title": "Účetní deník",
  "master": "denik",
  "datasets": ["denik"],
  "variables": ["roro"],
  "page": {"paper": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
  "bands": [
    {"kind": "page_header", "name": "hlava", "height": 10, "items": [
      {"kind": "text", "name": "nadpis", "text": "Účetní deník", "rect": [0, 0, 100, 6], "font": {"bold": true}},
      {"kind": "field", "expr": "'Rok ' + roro", "rect": [110, 0, 40, 6]}]},
    {"kind": "group_header", "level": 0, "condition": "ucet", "height": 5, "items": [
      {"kind": "field", "expr": "'Účet ' + ucet", "rect": [0, 0, 60, 5], "font": {"bold": true}}]},
    {"kind": "detail", "height": 5, "items": [
      {"kind": "field", "expr": "doklad", "rect": [0, 0, 20, 5], "align": "right"},
      {"kind": "field", "expr": "text", "rect": [25, 0, 80, 5]},
      {"kind": "field", "expr": "castka", "rect": [110, 0, 40, 5], "format": "# ##0.00", "align": "right"}]},
    {"kind": "group_footer", "level": 0, "height": 5, "items": [
      {"kind": "text", "text": "Celkem účet", "rect": [25, 0, 80, 5]},
      {"kind": "field", "expr": "SUM(castka)", "rect": [110, 0, 40, 5], "format": "# ##0.00", "align": "right"}]},
    {"kind": "summary", "height": 5, "items": [
      {"kind": "text", "text": "Celkem", "rect": [25, 0, 80, 5]},
      {"kind": "field", "expr": "SUM(castka)", "rect": [110, 0, 40, 5], "format": "# ##0.00", "align": "right"},
      {"kind": "field", "expr": "COUNT()", "rect": [160, 0, 20, 5], "align": "right"}]},
    {"kind": "page_footer", "height": 7, "items": [
      {"kind": "field", "expr": "'strana ' + PAGE + ' z ' + PAGES", "rect": [130, 1, 60, 5], "align": "right"}]}
  ]
})T";

QString message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const ReportError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(ReportTemplate, LoadsAndPrintsLikeItsCodeBuiltTwin) {
    test::TempFolder tmp;
    tmp.write("sablony/UC_DENIK.mrt", journal_template);
    const QString path = template_file(tmp.file("sablony"), "uc_denik.fr3");
    ReportDocument from_file(load_template(path), test::journal_sources(130, 7));
    ReportDocument from_code(test::journal_form().build(), test::journal_sources(130, 7));
    const QString text = report_text(from_file);
    EXPECT_EQ(text, report_text(from_code));
    EXPECT_EQ(from_file.page_count(), 4);
    EXPECT_TRUE(text.contains("strana 4 z 4"));
}

TEST(ReportTemplate, SavedTemplateReadsBackTheSame) {
    test::TempFolder tmp;
    auto form = test::journal_form();
    form.paper(PageSetup{340, 305, Orientation::Portrait, 5, 5, 5, 5, PaperSize::Custom, PaperSource::Tractor});
    save_template(form.build(), tmp.file("uc_denik.mrt"));
    const Report back = load_template(tmp.file("uc_denik.mrt"));
    EXPECT_EQ(back.page.source, PaperSource::Tractor);
    EXPECT_EQ(back.page.width, 340);
    EXPECT_EQ(template_json(back), template_json(form.build()));
}

TEST(ReportTemplate, MissingDatasetAndBrokenFilesGiveClearMessages) {
    test::TempFolder tmp;
    tmp.write("uc_denik.mrt", journal_template);
    DataSources without;
    without.set("roro", 2026);
    EXPECT_EQ(message_of([&] { ReportDocument d(load_template(tmp.file("uc_denik.mrt")), without); }),
              "Sestava „Účetní deník“ potřebuje datovou sadu „denik“, která nebyla předána.");
    EXPECT_TRUE(message_of([&] { template_file(tmp.path(), "uc_chybi.fr3"); }).contains("„uc_chybi.mrt“ nebyla"));

    tmp.write("zly.mrt", "{\n \"morvel_report\": 1,\n \"bands\": [ {\"kind\": \"detail\" ]\n}");
    EXPECT_TRUE(message_of([&] { load_template(tmp.file("zly.mrt")); }).contains("řádku 3"));
    tmp.write("druh.mrt", R"({"morvel_report": 1, "bands": [{"kind": "script"}]})");
    EXPECT_TRUE(message_of([&] { load_template(tmp.file("druh.mrt")); }).contains("Pás 1 má neznámý druh „script“"));
    // An image can only come from beside the template.
    tmp.write("obr.mrt", R"({"morvel_report": 1, "bands": [{"kind": "title", "items": [
        {"kind": "image", "file": "../../etc/passwd", "rect": [0, 0, 10, 10]}]}]})");
    EXPECT_TRUE(message_of([&] { load_template(tmp.file("obr.mrt")); }).contains("obrázek „passwd“"));
}

TEST(ReportTemplate, BadNumbersAndDeepExpressionsAreRefusedByFileName) {
    test::TempFolder tmp;
    const auto with_detail = [](const QString& band, const QString& page = "{}") {
        return QStringLiteral(R"({"morvel_report": 1, "page": %1, "bands": [{"kind": "detail", %2}]})")
            .arg(page, band)
            .toUtf8();
    };
    const QString deep = QString(20000, '(') + "1" + QString(20000, ')');
    const struct {
        QByteArray json;
        const char* message;
    } cases[] = {
        {with_detail(R"("height": 1e30)"), "„height“ musí být číslo od 0 do 500"},
        {with_detail(R"("height": -1)"), "„height“ musí být číslo od 0 do 500"},
        {with_detail(R"("items": [{"kind": "text", "rect": [0, 0, 1e300, 5]}])"), "„rect“ musí být číslo"},
        {with_detail(R"("items": [{"kind": "text", "rect": [0, 0, 5, 5], "font": {"size": -8}}])"), "„size“ musí být číslo od 1 do 200"},
        {with_detail(R"("items": [{"kind": "text", "rect": [0, 0, 5, 5], "font": {"size": 3e9}}])"), "„size“"},
        {with_detail(R"("items": [{"kind": "line", "rect": [0, 0, 5, 5], "line_width": 1e12}])"), "„line_width“"},
        {with_detail(R"("height": 5)", R"({"margins": [1e20, 10, 10, 10]})"), "„margins“"},
        {with_detail(R"("height": 5)", R"({"margins": [150, 10, 60, 10]})"), "okraje nenechávají"},
        {with_detail(R"("items": [{"kind": "field", "rect": [0, 0, 5, 5], "expr": ")" + deep.toUtf8() + R"("}])"),
         "vnořen příliš hluboko"},
        {with_detail(R"("items": [{"kind": "field", "rect": [0, 0, 5, 5], "expr": "1 + "}])"), "výraz nečekaně končí"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("spatna%1.mrt").arg(++n);
        tmp.write(name, c.json);
        const QString message = message_of([&] { load_template(tmp.file(name)); });
        EXPECT_TRUE(message.startsWith("Šablona „" + tmp.file(name) + "“")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_LT(message.size(), 400) << name.toStdString();
    }
    // A condition of a group is checked on load as well.
    tmp.write("skupina.mrt", R"({"morvel_report": 1, "bands": [{"kind": "group_header", "condition": "(ucet"}]})");
    EXPECT_TRUE(message_of([&] { load_template(tmp.file("skupina.mrt")); }).contains("chybí „)“"));
}

TEST(ReportTemplate, EditorOnlyWithDeveloperModeAndCtrl) {
    EXPECT_TRUE(wants_template_editor(true, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(wants_template_editor(false, Qt::ControlModifier));
    EXPECT_FALSE(wants_template_editor(true, Qt::NoModifier));
    EXPECT_EQ(editor_arguments({"kate", {"--line", "1"}}, "/s/a b.mrt"), (QStringList{"--line", "1", "/s/a b.mrt"}));
    EXPECT_EQ(editor_arguments({"ed", {"--file={file}", "-n"}}, "/s/x.mrt"), (QStringList{"--file=/s/x.mrt", "-n"}));
    EXPECT_FALSE(message_of([] { open_in_editor({}, "/s/x.mrt"); }).isEmpty());
}

// A field marked "markup" draws only <b>, <i>, <u>, <br> and <p>; a link, an image or any other
// tag a user types stays text, and outputs without formatting get the text without the tags.
TEST(ReportTemplate, MarkupFieldsDrawOnlyTheAllowedTags) {
    const QString typed = "<b>od 1.3.</b> do <I>31.3.</I><br/><a href=\"http://x\">odkaz</a> <img src=x> & <p style=\"a\">";
    EXPECT_EQ(markup_html(typed), "<b>od 1.3.</b> do <i>31.3.</i><br>&lt;a href=&quot;http://x&quot;&gt;odkaz&lt;/a&gt;"
                                  " &lt;img src=x&gt; &amp; &lt;p style=&quot;a&quot;&gt;");
    EXPECT_EQ(markup_plain(typed), "od 1.3. do 31.3.\n<a href=\"http://x\">odkaz</a> <img src=x> & <p style=\"a\">");
    EXPECT_EQ(markup_html("řádek\ndalší"), "řádek<br>další");

    test::TempFolder tmp;
    tmp.write("sablony/dohoda.mrt", R"T({"morvel_report": 1, "name": "dohoda", "variables": ["text"],
      "bands": [{"kind": "title", "height": 5, "stretch": true, "items": [
        {"kind": "field", "expr": "text", "rect": [0, 0, 40, 5], "wrap": true, "markup": true}]}]})T");
    const Report report = load_template(tmp.file("sablony/dohoda.mrt"));
    EXPECT_TRUE(report.bands[0].items[0].markup);
    DataSources sources;
    sources.set("text", "<b>Dohoda se uzavírá na dobu určitou</b> od 1.3.2026 do 31.3.2026 nebo do splnění úkolu.");
    ReportDocument doc(report, sources);
    doc.run_to_end();
    ASSERT_EQ(doc.instances().size(), 1u);
    EXPECT_EQ(doc.item_text(doc.instances()[0], 0),
              "Dohoda se uzavírá na dobu určitou od 1.3.2026 do 31.3.2026 nebo do splnění úkolu.");
    EXPECT_GT(doc.instances()[0].height, 10) << "the wrapped text stretches its band";
    EXPECT_FALSE(doc.page_image(0, 72).isNull());
}
