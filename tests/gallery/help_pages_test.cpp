#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "gallery/window_catalogue.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/program_frame.h"
#include "support/checkout_paths.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace morvel;

// F1 opens the page of the active window's topic: every window a user reaches names one, and the
// shipped help holds that page with a title and some text.
TEST(HelpPages, EveryWindowOfEveryProgramHasItsPage) {
    apply_czech_formats();
    test::TempFolder tmp;
    gallery::DemoInstall install(tmp.path(), morvel::test::source_dir() + QStringLiteral("/data"));
    QStringList faults;
    for (const gallery::CataloguedWindow& entry : gallery::window_catalogue()) {
        entry.open(install, [&](QWidget* window) {
            const QString name = entry.program + '-' + entry.name + " (" +
                                 QString::fromLatin1(window->metaObject()->className()) + '#' + window->objectName() + ')';
            const QString topic = help_topic_of(window);
            if (topic.trimmed().isEmpty()) {
                faults << name + ": no help topic";
                return;
            }
            QFile page(help_page_path(install.root(), topic));
            if (!page.open(QIODevice::ReadOnly)) {
                faults << name + ": no page " + topic + ".html";
                return;
            }
            const QString html = QString::fromUtf8(page.readAll());
            if (!html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))) ||
                !html.contains(QStringLiteral("<p>")))
                faults << name + ": page " + topic + ".html has no title or no text";
        });
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
