// Every window of the firm's modules opened and closed unchanged in a next year no one worked in:
// the year's folder holds what the openings made, or only what a year end counts as missing.
#include "support/checkout_paths.h"
#include "support/temp_folder.h"

#include "../demo/demo_ledger_year_end.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "gallery/demo_install.h"
#include "gallery/window_catalogue.h"
#include "invoicing/core/firm/opened_invoicing_files.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "service/core/firm/firm_switch.h"
#include "shared/core/year_end/next_year_carry.h"
#include "stock/core/firm/stock_firm_opening.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <functional>

#include <gtest/gtest.h>

using namespace morvel;

namespace {

using FolderBytes = QMap<QString, QByteArray>;  // path under the year's folder → contents

FolderBytes folder_bytes(const QString& folder) {
    FolderBytes held;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        held.insert(QDir(folder).relativeFilePath(file.fileName()), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return held;
}

// Whether a year end takes `relative`, as it now is, for what an opening seeds, i.e. as missing.
bool seeded_by_an_opening(const QString& year_folder, const QString& install_root, const QString& relative) {
    const QString module = relative.section('/', 0, 0);
    const QString name = relative.section('/', -1);
    const OpeningContent contents[] = {invoicing::opened_invoicing_content(year_folder + '/' + module),
                                       stock::stock_opening_content(install_root),
                                       livestock::livestock_opening_content(install_root),
                                       assets::asset_opening_content(install_root)};
    QFile file(year_folder + '/' + relative);
    const QByteArray held = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    for (const OpeningContent& content : contents)
        for (const auto& [record, bytes] : content.records)
            if (record.compare(name, Qt::CaseInsensitive) == 0 && bytes == held) return true;
    return false;
}

} // namespace

TEST(WindowDefaults, AWindowOnlyLookedAtInTheNextYearWritesNothingAYearEndWouldKeep) {
    test::TempFolder tmp;
    gallery::DemoInstall install(tmp.path(), test::source_dir() + QStringLiteral("/data"));
    const QString data = tmp.path() + QStringLiteral("/data");
    ASSERT_EQ(test::carry_demo_ledger_into_2027(data), QString());
    service::switch_firm(tmp.path() + QStringLiteral("/Morvel.ini"), QStringLiteral("DEMO27"));
    const QString year = data + QStringLiteral("/DEMO27");
    // Each program's opening founds its module folder of the year as a user's first start does.
    // A window an opening brings (the payroll's pay list structure) is closed unchanged, as the others.
    const std::function<void()> openings[] = {[&] { install.ledger(); },    [&] { install.payroll(); },
                                              [&] { install.invoicing(); }, [&] { install.stock(); },
                                              [&] { install.livestock(); }, [&] { install.assets(); }};
    for (const auto& opening : openings) gallery::visit_opened(opening, [](QWidget*) {});

    QStringList wrote;
    for (const gallery::CataloguedWindow& entry : gallery::window_catalogue()) {
        if (!gallery::works_on_the_firm(entry)) continue;
        const FolderBytes before = folder_bytes(year);
        entry.open(install, [](QWidget*) {});
        QApplication::processEvents();
        const FolderBytes after = folder_bytes(year);
        QStringList changed;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value() && !seeded_by_an_opening(year, tmp.path(), it.key()))
                changed << it.key();
        for (auto it = before.begin(); it != before.end(); ++it)
            if (!after.contains(it.key())) changed << it.key() + QStringLiteral(" (removed)");
        if (!changed.isEmpty()) wrote << entry.program + '-' + entry.name + ": " + changed.join(", ");
    }
    EXPECT_TRUE(wrote.isEmpty()) << wrote.join('\n').toStdString();
}
