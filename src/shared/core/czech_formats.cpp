#include "shared/core/czech_formats.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace morvel {

void apply_czech_formats() {
    // The Czech locale gives the decimal comma; the date format is applied where dates are written.
    QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    czech.setNumberOptions(QLocale::system().numberOptions());
    QLocale::setDefault(czech);
    // Standard buttons and dialogs speak Czech ("Ano", "Ne", "Zrušit") when Qt's translation is installed.
    if (auto* app = QCoreApplication::instance(); app && !app->findChild<QTranslator*>(QStringLiteral("qtbase_cs"))) {
        auto* translator = new QTranslator(app);
        translator->setObjectName(QStringLiteral("qtbase_cs"));
        if (translator->load(czech, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace morvel
