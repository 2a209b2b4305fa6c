// window_gallery <data folder> <install root> <picture folder> [part of a name]: every window of every
// program (or those whose name holds the given part) as a PNG named after the window, drawn offscreen
// on a 1280×1024 desk with the demonstration firm.
#include "gallery/demo_install.h"
#include "gallery/offscreen_screen.h"
#include "gallery/window_catalogue.h"
#include "gallery/window_census.h"
#include "ledger/main_window/ledger_main_window.h"
#include "shared/widgets/keyboard_rules.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <exception>

using namespace morvel;

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fputs("Použití: window_gallery <složka data> <instalační složka> <složka obrázků> [část názvu okna]\n", stderr);
        return 2;
    }
    gallery::use_offscreen_desk();
    QApplication app(argc, argv);
    apply_czech_formats();
    install_keyboard_rules();  // as every program has them: Alt keys and the rest as the user sees them
    const QString out = QString::fromLocal8Bit(argv[3]);
    const QString only = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    QDir().mkpath(out);
    try {
        gallery::DemoInstall install(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[1]));
        const QString firm = install.ledger().session().firmLabel;
        int faults = 0;
        for (const gallery::CataloguedWindow& entry : gallery::window_catalogue()) {
            const QString name = entry.program + QLatin1Char('-') + entry.name;
            if (!name.contains(only)) continue;
            const bool shown = [&] {
                bool seen = false;
                entry.open(install, [&](QWidget* window) {
                    seen = true;
                    window->grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
                    QStringList found = gallery::census_faults(window);
                    if (gallery::works_on_the_firm(entry)) found << gallery::title_fault(window, firm);
                    for (const QString& fault : found) {
                        if (fault.isEmpty()) continue;
                        std::printf("%s: %s\n", qPrintable(name), qPrintable(fault));
                        ++faults;
                    }
                    // A print's first pages as the paper shows them.
                    if (auto* preview = dynamic_cast<PrintPreviewWindow*>(window); preview && preview->document())
                        for (int page = 0; page < std::min(2, preview->document()->page_count()); ++page)
                            preview->document()->page_image(page, 110).save(
                                out + QLatin1Char('/') + name + QStringLiteral("-strana%1.png").arg(page + 1));
                });
                return seen;
            }();
            if (!shown) std::printf("%s: okno se neukázalo\n", qPrintable(name));
        }
        std::printf("Obrázky oken: %s (%d nálezů)\n", qPrintable(out), faults);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
