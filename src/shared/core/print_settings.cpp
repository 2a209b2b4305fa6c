#include "shared/core/print_settings.h"

#include "platform/ini_file.h"
#include "platform/private_files.h"

#include <QDir>

#include <cmath>

namespace morvel {

namespace {

const QString template_section = QStringLiteral("Template");
const QString saved_section = QStringLiteral("Saved");
const QString factory_section = QStringLiteral("Factory");

// Halves go to the even neighbour.
int round_even(double v) { return int(std::nearbyint(v)); }

int int_value(const IniDocument& ini, const QString& section, const QString& key, int fallback) {
    bool ok = false;
    const int v = ini.value(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

PrintSettings read_section(const IniDocument& ini, const QString& section, const PrintSettings& d) {
    PrintSettings s;
    s.width = int_value(ini, section, QStringLiteral("Width"), d.width);
    s.length = int_value(ini, section, QStringLiteral("Length"), d.length);
    s.left = int_value(ini, section, QStringLiteral("Left"), d.left);
    s.right = int_value(ini, section, QStringLiteral("Right"), d.right);
    s.top = int_value(ini, section, QStringLiteral("Top"), d.top);
    s.bottom = int_value(ini, section, QStringLiteral("Bottom"), d.bottom);
    s.format = std::clamp(int_value(ini, section, QStringLiteral("Format"), d.format), 0, 5);
    s.orientation = ini.value(section, QStringLiteral("Orientation"), d.orientation);
    s.copies = int_value(ini, section, QStringLiteral("Copies"), d.copies);
    s.printer = ini.value(section, QStringLiteral("Printer"), d.printer);
    s.stretch = ini.value(section, QStringLiteral("Stretch"), d.stretch ? QStringLiteral("1") : QStringLiteral("0")) ==
                QLatin1String("1");
    return s;
}

void write_section(const QString& path, const QString& section, const PrintSettings& s) {
    update_ini(path, [&](IniDocument& ini) {
        const auto n = [](int v) { return QString::number(v); };
        ini.set_value(section, QStringLiteral("Width"), n(s.width));
        ini.set_value(section, QStringLiteral("Length"), n(s.length));
        ini.set_value(section, QStringLiteral("Left"), n(s.left));
        ini.set_value(section, QStringLiteral("Right"), n(s.right));
        ini.set_value(section, QStringLiteral("Top"), n(s.top));
        ini.set_value(section, QStringLiteral("Bottom"), n(s.bottom));
        ini.set_value(section, QStringLiteral("Format"), n(s.format));
        ini.set_value(section, QStringLiteral("Orientation"), s.orientation);
        ini.set_value(section, QStringLiteral("Copies"), n(s.copies));
        ini.set_value(section, QStringLiteral("Printer"), s.printer);
        ini.set_value(section, QStringLiteral("Stretch"), s.stretch ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    });
}

QString date_time_text(const QDateTime& t) { return t.toString(QStringLiteral("d.M.yyyy H:mm:ss")); }

bool designed_landscape(const IniDocument& ini) {
    return ini.value(factory_section, QStringLiteral("Orientation"), QString()) == QLatin1String("poLandscape");
}

// A report designed for other paper than upright A4 (a landscape list, an envelope) keeps its
// paper, orientation and margins until the user chooses otherwise for that report; the default
// choice of all reports would otherwise cut its right side or shrink it onto the wrong paper.
void keep_designed_page(const IniDocument& ini, PrintSettings& s) {
    const int width = int_value(ini, factory_section, QStringLiteral("Width"), 210);
    const int length = int_value(ini, factory_section, QStringLiteral("Length"), 297);
    const bool landscape = designed_landscape(ini);
    if (!landscape && width == 210 && length == 297) return;
    s.width = width;
    s.length = length;
    s.format = 4;  // "Volné listy různé"
    for (size_t i = 0; i < paper_formats().size(); ++i)
        if (paper_formats()[i].fixed && paper_formats()[i].width == width && paper_formats()[i].length == length &&
            paper_formats()[i].source == report::PaperSource::Automatic) {
            s.format = int(i);
            break;
        }
    s.orientation = landscape ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait");
    s.left = int_value(ini, factory_section, QStringLiteral("Left"), s.left);
    s.right = int_value(ini, factory_section, QStringLiteral("Right"), s.right);
    s.top = int_value(ini, factory_section, QStringLiteral("Top"), s.top);
    s.bottom = int_value(ini, factory_section, QStringLiteral("Bottom"), s.bottom);
}

} // namespace

const std::array<PaperFormatInfo, 6>& paper_formats() {
    using report::PaperSize;
    using report::PaperSource;
    static const std::array<PaperFormatInfo, 6> formats{{
        {QStringLiteral("A4 volné listy"), 210, 297, true, PaperSize::A4, true, PaperSource::Automatic},
        {QStringLiteral("A3 volné listy"), 297, 420, true, PaperSize::A3, false, PaperSource::Automatic},
        {QStringLiteral("Traktor široký"), 340, 305, true, PaperSize::Custom, false, PaperSource::Tractor},
        {QStringLiteral("Traktor úzký"), 210, 305, true, PaperSize::Custom, false, PaperSource::Tractor},
        {QStringLiteral("Volné listy různé"), 0, 0, false, PaperSize::Custom, false, PaperSource::Automatic},
        {QStringLiteral("Traktor různý"), 0, 0, false, PaperSize::Custom, false, PaperSource::Tractor},
    }};
    return formats;
}

QString tisky_ini_path(const QString& folder) { return folder + QStringLiteral("/Tisky.ini"); }

QString report_ini_path(const QString& folder, const QString& key) {
    return folder + QStringLiteral("/RepIni/") + key + QStringLiteral(".ini");
}

PrintSettings load_print_settings(const QString& folder, const QString& key) {
    PrintSettings from_template = read_section(IniDocument::load(tisky_ini_path(folder)), template_section, {});
    const IniDocument report_ini = IniDocument::load(report_ini_path(folder, key));
    const bool own_choice = report_ini.keys(saved_section).size() > 0;
    if (!own_choice) keep_designed_page(report_ini, from_template);
    return read_section(report_ini, saved_section, from_template);
}

void save_report_settings(const QString& folder, const QString& key, const PrintSettings& s) {
    make_private_folder(folder + QStringLiteral("/RepIni"));
    write_section(report_ini_path(folder, key), saved_section, s);
}

void save_template_settings(const QString& folder, const PrintSettings& s) {
    write_section(tisky_ini_path(folder), template_section, s);
}

bool check_paper_size(const PrintSettings& s) {
    return s.width >= 50 && s.length >= 50 && s.length <= 500 && s.left >= 0 && s.right >= 0 && s.top >= 0 &&
           s.bottom >= 0 && s.width - s.left - s.right >= 50 && s.length - s.top - s.bottom >= 50;
}

void apply_paper_format(PrintSettings& s) {
    const PaperFormatInfo& f = paper_formats()[size_t(std::clamp(s.format, 0, 5))];
    if (!f.fixed) return;
    s.width = f.width;
    s.length = f.length;
}

QString setting_summary(const PrintSettings& s) {
    return paper_formats()[size_t(std::clamp(s.format, 0, 5))].text +
           (s.orientation != QLatin1String("poPortrait") ? QStringLiteral(" na šířku") : QStringLiteral(" na výšku")) +
           (s.stretch ? QStringLiteral(" roztažená") : QStringLiteral(" normální")) + QStringLiteral(" (") +
           QString::number(s.width) + QLatin1Char('x') + QString::number(s.length) + QStringLiteral(") ") +
           QStringLiteral(", ") + s.printer;
}

void record_factory_layout(const QString& folder, const QString& key, const report::Report& report,
                           const QDateTime& now) {
    make_private_folder(folder + QStringLiteral("/RepIni"));
    const QString path = report_ini_path(folder, key);
    update_ini(path, [&](IniDocument& ini) {
        ini.remove_section(factory_section);
        const auto put = [&](const QString& k, const QString& v) { ini.set_value(factory_section, k, v); };
        const report::PageSetup& p = report.page;
        put(QStringLiteral("LastShow"), date_time_text(now));
        put(QStringLiteral("Width"), QString::number(round_even(p.width)));
        put(QStringLiteral("Length"), QString::number(round_even(p.height)));
        put(QStringLiteral("Left"), QString::number(round_even(p.left)));
        put(QStringLiteral("Right"), QString::number(round_even(p.right)));
        put(QStringLiteral("Top"), QString::number(round_even(p.top)));
        put(QStringLiteral("Bottom"), QString::number(round_even(p.bottom)));
        put(QStringLiteral("Orientation"),
            p.orientation == report::Orientation::Portrait ? QStringLiteral("poPortrait") : QStringLiteral("poLandscape"));
        put(QStringLiteral("PaperSize"), QStringLiteral("A4"));  // the page is reset to A4 before it is noted
        const double k = design_px_per_mm;
        int widest = 0;
        for (size_t i = 0; i < report.bands.size(); ++i) {
            const report::Band& band = report.bands[i];
            put(QStringLiteral("Band_%1").arg(i), QString::number(round_even(band.height * k)));
            for (size_t j = 0; j < band.items.size(); ++j) {
                const report::Item& item = band.items[j];
                const QRectF& r = item.rect;
                QString geometry = QStringLiteral("%1,%2,%3,%4")
                                       .arg(round_even(r.height() * k))
                                       .arg(round_even(r.width() * k))
                                       .arg(round_even(r.left() * k))
                                       .arg(round_even(r.top() * k));
                if (item.has_text()) geometry += QLatin1Char(',') + QString::number(round_even(item.font.size));
                put(QStringLiteral("Comp_%1_%2").arg(i).arg(j), geometry);
                if (item.kind == report::ItemKind::Text && !item.align_to_band)
                    widest = std::max(widest, round_even(r.left() * k) + round_even(r.width() * k));
            }
        }
        put(QStringLiteral("CompWidthPx"), QString::number(widest));
        return true;
    });
}

void apply_layout(report::Report& report, const PrintSettings& s, const QString& folder, const QString& key) {
    const IniDocument ini = IniDocument::load(report_ini_path(folder, key));
    // The designed printable width runs across the page as designed: along the length when landscape.
    const QString designed_across = designed_landscape(ini) ? QStringLiteral("Length") : QStringLiteral("Width");
    const double designed_width =
        report.tag != 0 ? report.tag : int_value(ini, factory_section, designed_across, designed_landscape(ini) ? 297 : 210);
    const double designed_left = int_value(ini, factory_section, QStringLiteral("Left"), 10);
    const double designed_right = int_value(ini, factory_section, QStringLiteral("Right"), 10);
    const int comp_width = int_value(ini, factory_section, QStringLiteral("CompWidthPx"), 718);
    const double k = design_px_per_mm;
    const double designed_printable = designed_width - designed_left - designed_right;

    const PaperFormatInfo& format = paper_formats()[size_t(std::clamp(s.format, 0, 5))];
    const bool portrait = s.orientation == QLatin1String("poPortrait");
    report::PageSetup& page = report.page;
    page.paper = format.size;
    page.source = format.source;
    page.width = s.width;
    page.height = s.length;
    page.orientation = portrait ? report::Orientation::Portrait : report::Orientation::Landscape;
    page.left = s.left;
    page.right = s.right;
    page.top = s.top;
    page.bottom = s.bottom;

    const double stretch = s.stretch && comp_width > 0 ? designed_printable * k / comp_width : 1.0;
    const double paper_width = portrait ? s.width : s.length;
    const double d = designed_printable / (paper_width - s.left - s.right) / stretch;

    for (size_t i = 0; i < report.bands.size(); ++i) {
        report::Band& band = report.bands[i];
        band.height = round_even(int_value(ini, factory_section, QStringLiteral("Band_%1").arg(i), 0) / d) / k;
        for (size_t j = 0; j < band.items.size(); ++j) {
            report::Item& item = band.items[j];
            QStringList parts = ini.value(factory_section, QStringLiteral("Comp_%1_%2").arg(i).arg(j), QString())
                                    .split(QLatin1Char(','));
            if (parts.size() < 4) parts = QStringList{"0", "0", "0", "0", "0"};
            const auto scaled = [&](int n) { return round_even(parts[n].trimmed().toDouble() / d); };
            const int h = scaled(0), w = scaled(1), l = scaled(2), t = scaled(3);
            item.rect = QRectF(l / k, t / k, w / k, h / k);
            if (item.has_text() && parts.size() > 4 && scaled(4) > 0) item.font.size = scaled(4);
            if (report.tag != 0) item.visible = round_even((l + w) / k) <= paper_width;
        }
    }
}

} // namespace morvel
