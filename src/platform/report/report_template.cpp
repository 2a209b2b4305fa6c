#include "platform/report/report_template.h"

#include "platform/path_resolver.h"
#include "platform/report/expression.h"
#include "platform/report/output_file.h"
#include "platform/report/report_error.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace morvel::report {

namespace {

constexpr std::array<std::pair<BandKind, const char*>, 8> band_kinds{{
    {BandKind::Title, "title"},
    {BandKind::PageHeader, "page_header"},
    {BandKind::ColumnHeader, "column_header"},
    {BandKind::GroupHeader, "group_header"},
    {BandKind::Detail, "detail"},
    {BandKind::GroupFooter, "group_footer"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "page_footer"},
}};

constexpr std::array<std::pair<ItemKind, const char*>, 5> item_kinds{{
    {ItemKind::Text, "text"},
    {ItemKind::Field, "field"},
    {ItemKind::Line, "line"},
    {ItemKind::Box, "box"},
    {ItemKind::Image, "image"},
}};

constexpr std::array<std::pair<int, const char*>, 4> frame_sides{{
    {FrameLeft, "left"}, {FrameTop, "top"}, {FrameRight, "right"}, {FrameBottom, "bottom"}}};

struct Range {
    double low, high;
};
// Bounds of the numbers a template may hold, in millimetres and points.
constexpr Range lengths{-max_paper_length_mm, max_paper_length_mm};
constexpr Range lengths_from_zero{0, max_paper_length_mm};
constexpr Range font_sizes{1, 200};
constexpr Range line_widths{0, 20};

class Reader {
public:
    Reader(QString path, QString folder) : path_(std::move(path)), folder_(std::move(folder)) {}

    [[noreturn]] void fail(const QString& what) const {
        throw ReportError(QStringLiteral("Šablona „%1“: %2").arg(path_, what));
    }

    template <typename Kind, size_t N>
    Kind kind(const std::array<std::pair<Kind, const char*>, N>& table, const QString& text, const QString& where) const {
        for (const auto& [k, name] : table)
            if (text == QLatin1String(name)) return k;
        fail(QStringLiteral("%1 má neznámý druh „%2“.").arg(where, text));
    }

    // A number of the template within its bounds; anything else (a huge height, a negative
    // font) would overflow the layout's integer pixels.
    double within(double v, Range range, const QString& what, const QString& where) const {
        if (!(v >= range.low && v <= range.high))
            fail(QStringLiteral("%1: „%2“ musí být číslo od %3 do %4.").arg(where, what).arg(range.low).arg(range.high));
        return v;
    }

    double number(const QJsonObject& o, const char* key, double fallback, Range range, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return fallback;
        if (!v.isDouble()) fail(QStringLiteral("%1: „%2“ musí být číslo.").arg(where, QLatin1String(key)));
        return within(v.toDouble(), range, QLatin1String(key), where);
    }

    QRectF rect(const QJsonObject& o, const QString& where) const {
        const QJsonArray a = o.value(QStringLiteral("rect")).toArray();
        if (a.size() != 4) fail(QStringLiteral("%1: „rect“ musí mít čtyři čísla [x, y, šířka, výška].").arg(where));
        const auto side = [&](int i) { return within(a[i].toDouble(), lengths, QStringLiteral("rect"), where); };
        return QRectF(side(0), side(1), side(2), side(3));
    }

    // The expression as the report will compile it, names left to the run.
    void check_expression(const QString& text, const QString& where) const {
        Resolver any;
        any.symbol = [](const QString&) { return 0; };
        any.aggregate = [](const Expression&, bool) { return 0; };
        try {
            Expression::compile(text, any);
        } catch (const ReportError& e) {
            fail(where + QStringLiteral(": ") + e.message());
        }
    }

    FontStyle font(const QJsonObject& o, FontStyle f, const QString& where) const {
        const QJsonObject j = o.value(QStringLiteral("font")).toObject();
        f.family = j.value(QStringLiteral("family")).toString(f.family);
        f.size = number(j, "size", f.size, font_sizes, where);
        f.bold = j.value(QStringLiteral("bold")).toBool(f.bold);
        f.italic = j.value(QStringLiteral("italic")).toBool(f.italic);
        f.underline = j.value(QStringLiteral("underline")).toBool(f.underline);
        return f;
    }

    Item item(const QJsonObject& o, const FontStyle& base, const QString& where) const {
        Item i;
        i.kind = kind(item_kinds, o.value(QStringLiteral("kind")).toString(), where);
        i.name = o.value(QStringLiteral("name")).toString();
        i.rect = rect(o, where);
        i.text = i.kind == ItemKind::Field ? o.value(QStringLiteral("expr")).toString() : o.value(QStringLiteral("text")).toString();
        if (i.kind == ItemKind::Field && i.text.trimmed().isEmpty()) fail(QStringLiteral("%1: pole nemá výraz „expr“.").arg(where));
        if (i.kind == ItemKind::Field) check_expression(i.text, where);
        i.font = font(o, base, where);
        const QString align = o.value(QStringLiteral("align")).toString(QStringLiteral("left"));
        if (align == QLatin1String("right")) i.align = Qt::AlignRight | Qt::AlignVCenter;
        else if (align == QLatin1String("center")) i.align = Qt::AlignHCenter | Qt::AlignVCenter;
        else if (align != QLatin1String("left")) fail(QStringLiteral("%1: zarovnání „%2“ neznám.").arg(where, align));
        i.word_wrap = o.value(QStringLiteral("wrap")).toBool(false);
        i.markup = o.value(QStringLiteral("markup")).toBool(false);
        i.format = o.value(QStringLiteral("format")).toString();
        i.line_width = number(o, "line_width", 0.2, line_widths, where);
        i.visible = o.value(QStringLiteral("visible")).toBool(true);
        i.align_to_band = o.value(QStringLiteral("to_band")).toBool(false);
        if (o.contains(QStringLiteral("color"))) {
            i.color = color_named(o.value(QStringLiteral("color")).toString());
            if (!i.color.isValid())
                fail(QStringLiteral("%1: barvu „%2“ neznám.").arg(where, o.value(QStringLiteral("color")).toString()));
        }
        i.color_expr = o.value(QStringLiteral("color_expr")).toString();
        if (!i.color_expr.trimmed().isEmpty()) check_expression(i.color_expr, where);
        const QString frame = o.value(QStringLiteral("frame")).toString();
        for (const QString& side : frame.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (side.trimmed() == QLatin1String("all")) i.frame = FrameAll;
            else i.frame |= kind(frame_sides, side.trimmed(), where + QStringLiteral(", rámeček"));
        }
        if (i.kind == ItemKind::Image) {
            // Only a file beside the template: a template cannot reach elsewhere.
            const QString file = QFileInfo(o.value(QStringLiteral("file")).toString()).fileName();
            const QString found = file.isEmpty() ? QString() : find_entry(folder_, file);
            if (found.isEmpty() || !i.image.load(found))
                fail(QStringLiteral("%1: obrázek „%2“ nelze načíst.").arg(where, file));
        }
        return i;
    }

    Report report(const QJsonObject& root) const {
        if (root.value(QStringLiteral("morvel_report")).toInt() != 1)
            fail(QStringLiteral("není šablonou sestavy (chybí „morvel_report“: 1)."));
        Report r;
        r.name = root.value(QStringLiteral("name")).toString();
        r.title = root.value(QStringLiteral("title")).toString();
        r.tag = int(number(root, "tag", 0, lengths_from_zero, QStringLiteral("Sestava")));
        for (const auto& v : root.value(QStringLiteral("datasets")).toArray()) r.datasets << v.toString();
        for (const auto& v : root.value(QStringLiteral("variables")).toArray()) r.variables << v.toString();
        if (const QString master = root.value(QStringLiteral("master")).toString(); !master.isEmpty())
            set_report_dataset(r, master);
        const QJsonObject page = root.value(QStringLiteral("page")).toObject();
        const QString where = QStringLiteral("Stránka");
        const QString paper = page.value(QStringLiteral("paper")).toString(QStringLiteral("A4"));
        r.page.paper = paper == QLatin1String("A3") ? PaperSize::A3 : paper == QLatin1String("A4") ? PaperSize::A4 : PaperSize::Custom;
        r.page.width = number(page, "width", r.page.paper == PaperSize::A3 ? 297 : 210, lengths_from_zero, where);
        r.page.height = number(page, "height", r.page.paper == PaperSize::A3 ? 420 : 297, lengths_from_zero, where);
        if (r.page.width < 50 || r.page.height < 50 || r.page.width > max_paper_width_mm || r.page.height > max_paper_length_mm)
            fail(QStringLiteral("rozměr papíru %1 x %2 mm je mimo meze.").arg(r.page.width).arg(r.page.height));
        r.page.orientation = page.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape")
                                 ? Orientation::Landscape : Orientation::Portrait;
        r.page.source = page.value(QStringLiteral("source")).toString() == QLatin1String("tractor") ? PaperSource::Tractor
                                                                                                   : PaperSource::Automatic;
        const QJsonArray m = page.value(QStringLiteral("margins")).toArray();
        if (!m.isEmpty() && m.size() != 4) fail(QStringLiteral("„margins“ musí mít čtyři čísla [levý, horní, pravý, spodní]."));
        if (m.size() == 4) {
            const auto margin = [&](int i) { return within(m[i].toDouble(), lengths_from_zero, QStringLiteral("margins"), where); };
            r.page.left = margin(0);
            r.page.top = margin(1);
            r.page.right = margin(2);
            r.page.bottom = margin(3);
            if (r.page.left + r.page.right >= r.page.page_width() || r.page.top + r.page.bottom >= r.page.page_height())
                fail(QStringLiteral("okraje nenechávají na stránce místo pro tisk."));
        }
        const FontStyle base = font(root, FontStyle(), QStringLiteral("Sestava"));
        int n = 0;
        for (const auto& bv : root.value(QStringLiteral("bands")).toArray()) {
            const QJsonObject bo = bv.toObject();
            const QString bw = QStringLiteral("Pás %1").arg(++n);
            Band b;
            b.kind = kind(band_kinds, bo.value(QStringLiteral("kind")).toString(), bw);
            b.name = bo.value(QStringLiteral("name")).toString();
            b.height = number(bo, "height", 5, lengths_from_zero, bw);
            b.level = bo.value(QStringLiteral("level")).toInt();
            if (b.level < 0 || b.level > 9) fail(QStringLiteral("%1: úroveň skupiny musí být 0 až 9.").arg(bw));
            b.condition = bo.value(QStringLiteral("condition")).toString();
            if (!b.condition.trimmed().isEmpty()) check_expression(b.condition, bw);
            b.new_page_before = bo.value(QStringLiteral("new_page")).toBool(false);
            b.repeat_on_new_page = bo.value(QStringLiteral("repeat")).toBool(false);
            b.print_if = bo.value(QStringLiteral("print_if")).toString();
            if (!b.print_if.trimmed().isEmpty()) check_expression(b.print_if, bw);
            b.stretch = bo.value(QStringLiteral("stretch")).toBool(false);
            b.visible = bo.value(QStringLiteral("visible")).toBool(true);
            const FontStyle band_font = font(bo, base, bw);
            int k = 0;
            for (const auto& iv : bo.value(QStringLiteral("items")).toArray())
                b.items.push_back(item(iv.toObject(), band_font, QStringLiteral("%1, prvek %2").arg(bw).arg(++k)));
            r.bands.push_back(std::move(b));
        }
        return r;
    }

private:
    QString path_;
    QString folder_;
};

template <typename Kind, size_t N>
QString name_of(const std::array<std::pair<Kind, const char*>, N>& table, Kind k) {
    for (const auto& [kind, name] : table)
        if (kind == k) return QLatin1String(name);
    return {};
}

QJsonObject font_json(const FontStyle& f) {
    QJsonObject o{{"family", f.family}, {"size", f.size}};
    if (f.bold) o["bold"] = true;
    if (f.italic) o["italic"] = true;
    if (f.underline) o["underline"] = true;
    return o;
}

QJsonObject item_json(const Item& i) {
    QJsonObject o{{"kind", name_of(item_kinds, i.kind)},
                  {"rect", QJsonArray{i.rect.x(), i.rect.y(), i.rect.width(), i.rect.height()}}};
    if (!i.name.isEmpty()) o["name"] = i.name;
    if (i.kind == ItemKind::Field) o["expr"] = i.text;
    if (i.kind == ItemKind::Text) o["text"] = i.text;
    if (i.has_text()) o["font"] = font_json(i.font);
    if (i.align & Qt::AlignRight) o["align"] = "right";
    else if (i.align & Qt::AlignHCenter) o["align"] = "center";
    if (i.word_wrap) o["wrap"] = true;
    if (i.markup) o["markup"] = true;
    if (!i.format.isEmpty()) o["format"] = i.format;
    if (!i.has_text()) o["line_width"] = i.line_width;
    if (!i.visible) o["visible"] = false;
    if (i.align_to_band) o["to_band"] = true;
    if (i.color != QColor(Qt::black)) o["color"] = i.color.name();
    if (!i.color_expr.isEmpty()) o["color_expr"] = i.color_expr;
    if (i.frame == FrameAll) o["frame"] = "all";
    else if (i.frame) {
        QStringList sides;
        for (const auto& [bit, name] : frame_sides)
            if (i.frame & bit) sides << QLatin1String(name);
        o["frame"] = sides.join(QLatin1Char(','));
    }
    return o;
}

} // namespace

QString template_file(const QString& folder, const QString& report_name) {
    QString name = QFileInfo(report_name).fileName();
    if (name.endsWith(QStringLiteral(".fr3"), Qt::CaseInsensitive)) name.chop(4);
    if (!name.endsWith(template_extension, Qt::CaseInsensitive)) name += template_extension;
    const QString found = find_entry(folder, name);
    if (found.isEmpty())
        throw ReportError(QStringLiteral("Šablona sestavy „%1“ nebyla ve složce „%2“ nalezena.").arg(name, folder));
    return found;
}

Report parse_template(const QByteArray& json, const QString& path) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    Reader reader(path, QFileInfo(path).absolutePath());
    if (error.error != QJsonParseError::NoError) {
        const int line = int(json.left(error.offset).count('\n')) + 1;
        reader.fail(QStringLiteral("chyba zápisu na řádku %1 (%2).").arg(line).arg(error.errorString()));
    }
    if (!doc.isObject()) reader.fail(QStringLiteral("není šablonou sestavy."));
    return reader.report(doc.object());
}

Report load_template(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Šablonu „%1“ nelze přečíst: %2").arg(path, file.errorString()));
    return parse_template(file.readAll(), path);
}

QByteArray template_json(const Report& r) {
    const PageSetup& p = r.page;
    QJsonObject page{{"paper", p.paper == PaperSize::A4 ? "A4" : p.paper == PaperSize::A3 ? "A3" : "custom"},
                     {"width", p.width},
                     {"height", p.height},
                     {"orientation", p.orientation == Orientation::Landscape ? "landscape" : "portrait"},
                     {"margins", QJsonArray{p.left, p.top, p.right, p.bottom}}};
    if (p.source == PaperSource::Tractor) page["source"] = "tractor";
    QJsonArray bands;
    for (const Band& b : r.bands) {
        QJsonObject bo{{"kind", name_of(band_kinds, b.kind)}, {"height", b.height}};
        if (!b.name.isEmpty()) bo["name"] = b.name;
        if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) bo["level"] = b.level;
        if (b.kind == BandKind::GroupHeader) bo["condition"] = b.condition;
        if (b.new_page_before) bo["new_page"] = true;
        if (b.repeat_on_new_page) bo["repeat"] = true;
        if (!b.print_if.isEmpty()) bo["print_if"] = b.print_if;
        if (b.stretch) bo["stretch"] = true;
        if (!b.visible) bo["visible"] = false;
        QJsonArray items;
        for (const Item& i : b.items)
            if (i.kind != ItemKind::Image) items.append(item_json(i));
        bo["items"] = items;
        bands.append(bo);
    }
    QJsonObject root{{"morvel_report", 1}, {"name", r.name}, {"title", r.title}, {"page", page}, {"bands", bands}};
    if (!r.master.isEmpty()) root["master"] = r.master;
    root["datasets"] = QJsonArray::fromStringList(r.datasets);
    root["variables"] = QJsonArray::fromStringList(r.variables);
    if (r.tag) root["tag"] = r.tag;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

void save_template(const Report& report, const QString& path) {
    save_file(path, template_json(report));
}

} // namespace morvel::report
