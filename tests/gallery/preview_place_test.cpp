// The fixed-asset posting's document as a desktop gets it: maximised, and with a normal place of
// its own wholly on the 1280×1024 desk, title bar included, for a desktop that leaves it
// unmaximised or the user who restores it. Left to the window manager it came up at y≈740 with
// its bottom below the screen.
#include "support/temp_folder.h"

#include "gallery/demo_install.h"
#include "gallery/window_catalogue.h"
#include "shared/core/czech_formats.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/window_front.h"
#include "support/checkout_paths.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace morvel;

TEST(PreviewPlace, TheAssetPostingsDocumentOpensWhollyOnTheScreen) {
    apply_czech_formats();
    test::TempFolder tmp;
    gallery::DemoInstall install(tmp.path(), test::source_dir() + QStringLiteral("/data"));
    const std::vector<gallery::CataloguedWindow>& catalogue = gallery::window_catalogue();
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(), [](const gallery::CataloguedWindow& e) {
        return e.program == QLatin1String("Daz") && e.name == QLatin1String("TFUsrPrev-zuctovani-daz");
    });
    ASSERT_NE(entry, catalogue.end());
    bool seen = false;
    entry->open(install, [&](QWidget* window) {
        auto* preview = dynamic_cast<PrintPreviewWindow*>(window);
        ASSERT_NE(preview, nullptr) << window->windowTitle().toStdString();
        seen = true;
        const QRect free = preview->screen()->availableGeometry();
        ASSERT_EQ(free, QRect(0, 0, 1280, 1024));
        EXPECT_TRUE(preview->isMaximized());
        EXPECT_TRUE(free.contains(preview->frameGeometry()));
        const QRect normal = preview->normalGeometry();
        const QRect outer(normal.topLeft(), normal.size().grownBy(window_decoration(preview)));
        EXPECT_TRUE(preview->testAttribute(Qt::WA_Moved)) << "a place of its own, not the window manager's";
        EXPECT_TRUE(free.contains(outer)) << "normal frame at y " << outer.y() << ", " << outer.height() << " px high";
    });
    EXPECT_TRUE(seen);
}
