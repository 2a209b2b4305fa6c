#include "shared/widgets/shell_copy.h"

#include "shared/core/file_copy.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/window_front.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

namespace morvel {

bool copy_files_shell(const QString& source, const QString& target) {
    QProgressDialog progress(QStringLiteral("Kopíruji soubory…"), QStringLiteral("Storno"), 0, 1000,
                             QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("CopyProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    CopyCallbacks callbacks;
    callbacks.progress = [&progress](qint64 done, qint64 total, const QString& file) {
        if (!file.isEmpty()) progress.setLabelText(QStringLiteral("Kopíruji %1").arg(QFileInfo(file).fileName()));
        progress.setValue(total > 0 ? int(done * 1000 / total) : 0);
        return !progress.wasCanceled();
    };
    callbacks.ask_overwrite = [&progress](const QString& file) {
        const auto answer = QMessageBox::question(
            &progress, program_title(),
            QStringLiteral("Soubor „%1“ již v cílové složce existuje.\nChcete jej nahradit?").arg(file),
            QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        switch (answer) {
        case QMessageBox::Yes: return OverwriteAnswer::Overwrite;
        case QMessageBox::YesToAll: return OverwriteAnswer::OverwriteAll;
        case QMessageBox::No: return OverwriteAnswer::Skip;
        default: return OverwriteAnswer::Cancel;
        }
    };
    const CopyResult result = copy_files(source, target, callbacks);
    progress.setValue(1000);
    if (!result.error.isEmpty())
        QMessageBox::warning(raising_window(), program_title(), result.error);
    return result.ok;
}

} // namespace morvel
