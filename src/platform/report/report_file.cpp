#include "platform/report/report_file.h"

#include "platform/report/file_outputs.h"
#include "platform/report/report_error.h"

#include <QFileInfo>

namespace morvel::report {

const QList<ReportFileKind>& report_file_kinds() {
    static const QList<ReportFileKind> kinds{
        {QStringLiteral("pdf"), QStringLiteral("Dokument PDF")},
        {QStringLiteral("xlsx"), QStringLiteral("Sešit Excel")},
        {QStringLiteral("html"), QStringLiteral("Webová stránka")},
        {QStringLiteral("txt"), QStringLiteral("Prostý text")},
    };
    return kinds;
}

QStringList report_file_filters() {
    QStringList filters;
    for (const ReportFileKind& kind : report_file_kinds())
        filters << QStringLiteral("%1 (*.%2)").arg(kind.description, kind.suffix);
    return filters;
}

QString write_report_file(ReportDocument& doc, const QString& path, PageRange pages) {
    QString target = path;
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) {
        suffix = QStringLiteral("pdf");
        target += QStringLiteral(".pdf");
    }
    if (suffix == QLatin1String("pdf")) write_pdf(doc, target, pages);
    else if (suffix == QLatin1String("xlsx")) write_xlsx(doc, target);
    else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) write_html(doc, target);
    else if (suffix == QLatin1String("txt")) write_text(doc, target);
    else
        throw ReportError(QStringLiteral("Soubor „%1“ nelze zapsat: sestavu lze uložit jen jako PDF, XLSX, HTML nebo TXT.")
                              .arg(target));
    return target;
}

QString report_file_stem(const QString& title) {
    QString stem;
    for (const QChar c : title.simplified())
        stem += c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ? c : QLatin1Char(' ');
    stem = stem.simplified();
    return stem.isEmpty() ? QStringLiteral("sestava") : stem;
}

} // namespace morvel::report
