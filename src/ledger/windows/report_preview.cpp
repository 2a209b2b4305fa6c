#include "ledger/windows/report_preview.h"

#include "shared/widgets/print_preview_window.h"

#include <QCoreApplication>

namespace morvel::ledger {

void preview_report(QWidget* owner, const report::Report& report, report::DataSources sources,
                    const QString& parent_form) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->show_report(report, std::move(sources), parent_form);
}

} // namespace morvel::ledger
