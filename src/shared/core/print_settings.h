#pragma once
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace morvel {

// A paper format of the preview's settings panel.
struct PaperFormatInfo {
    QString text;
    int width, length;  // mm; 0 when entered by the user
    bool fixed;         // size fields show the format's size and cannot be changed
    report::PaperSize size;
    bool pass_orientation;
    report::PaperSource source;
};
const std::array<PaperFormatInfo, 6>& paper_formats();

// The paper choice of one report, as [Template] of Tisky.ini and [Saved] of RepIni/<key>.ini hold it.
struct PrintSettings {
    int width = 210, length = 297;
    int left = 10, right = 10, top = 10, bottom = 10;
    int format = 0;
    QString orientation = QStringLiteral("poPortrait");
    int copies = 1;
    QString printer;  // printer name; empty = the system's default
    bool stretch = false;
};

QString tisky_ini_path(const QString& program_folder);
QString report_ini_path(const QString& program_folder, const QString& report_key);

// [Template] of Tisky.ini, then [Saved] of the report's file over it.
PrintSettings load_print_settings(const QString& program_folder, const QString& report_key);
void save_report_settings(const QString& program_folder, const QString& report_key, const PrintSettings& s);
void save_template_settings(const QString& program_folder, const PrintSettings& s);
// True when the sizes may be used: at least 50 x 50 mm printable, length at most 500, no negative margin.
bool check_paper_size(const PrintSettings& s);
// A fixed format puts its own size into the settings.
void apply_paper_format(PrintSettings& s);
// The summary line of the settings panel ("A4 volné listy na výšku normální (210x297) , tiskárna").
QString setting_summary(const PrintSettings& s);

// Screen pixels per millimetre of the designed geometry kept in [Factory].
inline constexpr double design_px_per_mm = 96.0 / 25.4;

// Writes [Factory] of the report's file from the report's designed geometry.
void record_factory_layout(const QString& program_folder, const QString& report_key, const report::Report& report,
                           const QDateTime& now);
// Lays the report out for the settings from its [Factory] geometry: paper, margins, band heights,
// item geometry and font sizes, scaled by the ratio of printable widths (or to fill the width with
// stretch on); with a Tag, items beyond the paper are hidden instead of stretched.
void apply_layout(report::Report& report, const PrintSettings& s, const QString& program_folder,
                  const QString& report_key);

} // namespace morvel
