#include "platform/file_error.h"
#include "platform/ini_file.h"
#include "platform/descriptor_files.h"
#include "platform/private_files.h"
#include "platform/printing/printer_output.h"
#include "platform/report/file_outputs.h"
#include "platform/report/output_file.h"
#include "platform/report/page_output.h"
#include "platform/report/report_error.h"
#include "platform/report_fixture.h"
#include "platform/save_file.h"
#include "platform/store/database.h"
#include "platform/zip_writer.h"
#include "shared/core/bank_files/bank_file_output.h"
#include "shared/core/file_copy.h"
#include "shared/core/xml/xml_file.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "support/file_modes.h"
#include "support/temp_folder.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace morvel;
using morvel::test::file_mode;
using morvel::test::ScopedUmask;
using morvel::test::TempFolder;

namespace {

struct Output {
    const char* kind;
    const char* file;  // relative to the output folder
    std::function<void(const QString& folder)> write;
};

QStandardItemModel& grid() {
    static QStandardItemModel model(1, 2);
    if (!model.item(0, 0)) {
        model.setHorizontalHeaderLabels({"Jmeno", "Mzda"});
        model.setItem(0, 0, new QStandardItem("Nováková"));
        model.setItem(0, 1, new QStandardItem("31 250,00"));
    }
    return model;
}

// Every kind of file a user's work writes, each through its own writer.
QList<Output> outputs() {
    return {
        {"tabulka", "Osoby.db",
         [](const QString& f) {
             store::Database(f).createTable(store::TableBuilder("Osoby").text("Rodne_cislo", 11).build());
         }},
        {"ini firmy", "Data.ini", [](const QString& f) { write_ini_value(f + "/Data.ini", "global", "verze", "6"); }},
        {"PDF", "denik.pdf",
         [](const QString& f) {
             report::ReportDocument doc(test::journal_form().build(), test::journal_sources(5));
             report::write_pdf(doc, f + "/denik.pdf");
         }},
        {"PDF z tisku", "tisk.pdf",
         [](const QString& f) {
             report::ReportDocument doc(test::journal_form().build(), test::journal_sources(5));
             report::PrintOptions options;
             options.output_file = f + "/tisk.pdf";
             report::print_report(doc, options);
         }},
        {"sestava jako sešit", "denik.xlsx",
         [](const QString& f) {
             report::ReportDocument doc(test::journal_form().build(), test::journal_sources(5));
             report::write_xlsx(doc, f + "/denik.xlsx");
         }},
        {"export CSV", "export.csv", [](const QString& f) { write_grid_csv(grid(), f + "/export.csv", u';', u'"'); }},
        {"export sešit", "export.xlsx", [](const QString& f) { write_grid_xlsx(grid(), f + "/export.xlsx"); }},
        {"podání", "podani.xml", [](const QString& f) { xml::save_xml_file(f + "/podani.xml", "<?xml version=\"1.0\"?><Pisemnost/>"); }},
        {"bankovní soubor", "platby.kpc", [](const QString& f) { bank_files::write_bank_file(f + "/platby.kpc", "UHL1\r\n"); }},
        {"soubor výstupu", "vystup.txt", [](const QString& f) { report::save_file(f + "/vystup.txt", "mzdy\r\n"); }},
        {"archiv", "zaloha.zal",
         [](const QString& f) {
             report::save_file(f + "/../zdroj.txt", "obsah");
             ZipWriter zip(f + "/zaloha.zal");
             const Descriptor source = open_folder_fd(f + "/..");
             zip.add_file(source.get(), "zdroj.txt", "Mzdy/zdroj.txt", "heslo-zaloh");
             zip.commit(ZipWriter::Existing::Replace);
         }},
        {"kopie firmy", "kopie/Mzdy/Os_karty.db",
         [](const QString& f) {
             make_private_folder(f + "/../pobocka/Mzdy");
             report::save_file(f + "/../pobocka/Mzdy/Os_karty.db", "mzdy");
             ASSERT_TRUE(copy_files(f + "/../pobocka", f + "/kopie").ok);
         }},
    };
}

} // namespace

// Under the usual umask 022 every output is its owner's alone (files 0600, folders 0700), or the
// owner's group's too (0660/0770) where Morvel.ini says the office shares the data root.
TEST(PrivateFiles, EveryKindOfOutputIsTheOwnersAloneOrTheGroupsWhenShared) {
    ScopedUmask session_mask(022);
    for (const DataSharing sharing : {DataSharing::Owner, DataSharing::Group}) {
        set_data_sharing(sharing);
        const int file = sharing == DataSharing::Owner ? 0600 : 0660;
        const int folder = sharing == DataSharing::Owner ? 0700 : 0770;
        for (const Output& output : outputs()) {
            TempFolder temp;
            const QString out = temp.file("data/FIRMA26/vystupy");
            ASSERT_TRUE(make_private_folder(out));
            output.write(out);
            const QString written = out + "/" + output.file;
            ASSERT_TRUE(QFileInfo::exists(written)) << output.kind;
            EXPECT_EQ(file_mode(written), file) << output.kind;
            // Every folder made on the way: the data root's, the firm's and the output's own.
            for (QString f = QFileInfo(written).path(); f != temp.path(); f = QFileInfo(f).path())
                EXPECT_EQ(file_mode(f), folder) << output.kind << " " << f.toStdString();
        }
    }
    set_data_sharing(DataSharing::Owner);
}

// The installer's Morvel.ini keeps its modes when a program writes to it; a folder that existed is
// left as it was.
TEST(PrivateFiles, ExistingSettingsAndFoldersKeepTheirModes) {
    ScopedUmask session_mask(022);
    TempFolder temp;
    const QString ini = temp.file("Morvel.ini");
    temp.write("Morvel.ini", "[data]\nroot=/srv/data\n");
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);
    write_ini_value(ini, "Firma", "Ucet", "AGRO23");
    EXPECT_EQ(file_mode(ini), 0644);
    const QString shared = temp.mkdir("sdilena");
    EXPECT_TRUE(make_private_folder(shared + "/FIRMA26"));
    EXPECT_EQ(file_mode(shared), 0755);
    EXPECT_EQ(file_mode(shared + "/FIRMA26"), 0700);
    EXPECT_FALSE(make_private_folder(QString()));
    temp.write("soubor", "x");
    EXPECT_FALSE(make_private_folder(temp.file("soubor/pod")));
}

namespace {

bool is_link(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// A co-worker who can write the outputs folder links a print's name to the clerk's ~/.bashrc (or to
// a name in the clerk's home that is not there yet): the print replaces the link, the clerk's file
// stays as it was and nothing appears beside it.
TEST(PrivateFiles, AnOutputWrittenOverAPlantedLinkReplacesTheLinkNotItsTarget) {
    ScopedUmask session_mask(022);
    const QByteArray clerks = "echo clerk\n";
    for (const bool dangling : {false, true}) {
        for (const Output& output : outputs()) {
            if (QString(output.file).contains(u'/') || QString(output.kind) == "tabulka") continue;
            TempFolder temp;
            const QString out = temp.mkdir("vystupy");
            const QString home = temp.mkdir("home");
            const QString target = home + "/.bashrc";
            if (!dangling) {
                temp.write("home/.bashrc", clerks);
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
            }
            const QString written = out + "/" + output.file;
            ASSERT_TRUE(QFile::link(target, written));
            output.write(out);
            SCOPED_TRACE(std::string(output.kind) + (dangling ? " (odkaz na nic)" : ""));
            EXPECT_FALSE(is_link(written));
            EXPECT_GT(QFileInfo(written).size(), 0);
            EXPECT_EQ(file_mode(written), 0600);
            EXPECT_EQ(entries(out), QStringList{output.file});
            if (dangling) {
                EXPECT_EQ(entries(home), QStringList());
            } else {
                EXPECT_EQ(temp.read("home/.bashrc"), clerks);
                EXPECT_EQ(file_mode(target), 0604);
            }
        }
    }
}

// A write that is not finished changes nothing at the name and leaves no temporary beside it.
TEST(PrivateFiles, AnUnfinishedWriteLeavesTheNameAsItWas) {
    TempFolder temp;
    temp.write("vystupy/Rozvaha.pdf", "stara");
    const QString path = temp.file("vystupy/Rozvaha.pdf");
    {
        SaveFile file(path);
        ASSERT_TRUE(open_private_for_writing(file));
        EXPECT_EQ(file.fileName(), path);
        file.write("nova, nedopsana");
    }
    {
        SaveFileName name(path);
        report::save_file(name.path(), "nova");
    }
    {
        SaveFile file(path);
        ASSERT_TRUE(open_private_for_writing(file));
        file.write("nova");
        file.cancelWriting();
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(temp.read("vystupy/Rozvaha.pdf"), "stara");
    EXPECT_EQ(entries(temp.file("vystupy")), QStringList{"Rozvaha.pdf"});
    // A folder standing at the name is never replaced.
    temp.mkdir("vystupy/Slozka.pdf");
    EXPECT_THROW(report::save_file(temp.file("vystupy/Slozka.pdf"), "x"), report::ReportError);
    EXPECT_TRUE(QFileInfo(temp.file("vystupy/Slozka.pdf")).isDir());
}

// A folder to be made where a link stands would put the firm's files wherever the link points:
// refused, with a message naming the link's target, and nothing made there.
TEST(PrivateFiles, APrivateFolderIsNotMadeWhereALinkStands) {
    TempFolder temp;
    const QString theirs = temp.mkdir("kolega");
    struct Case {
        const char* name;
        const char* link;    // planted, relative to the temp folder
        const char* folder;  // to be made
        bool another_users;
    };
    const Case cases[] = {
        {"odkaz na složku", "data/vystupy", "data/vystupy", false},
        {"odkaz na nic", "data/vystupy", "data/vystupy", false},
        {"cizí odkaz na cestě", "data/FIRMA26", "data/FIRMA26/Mzdy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.another_users && ::geteuid() != 0) continue;  // only the system gives a link to another user
        temp.mkdir("data");
        const QString link = temp.file(c.link);
        const QString target = QString(c.name) == QLatin1String("odkaz na nic") ? theirs + "/nova" : theirs;
        ASSERT_TRUE(QFile::link(target, link));
        if (c.another_users) {
            ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
        }
        QString fault;
        EXPECT_FALSE(make_private_folder(temp.file(c.folder), &fault));
        EXPECT_TRUE(fault.contains(target)) << fault.toStdString();
        EXPECT_THROW(require_private_folder(temp.file(c.folder)), FileError);
        EXPECT_EQ(entries(theirs), QStringList());
        QFile::remove(link);
    }
    // The owner's own link on the way (a data root moved to another disk) is the owner's choice.
    const QString disk = temp.mkdir("disk");
    ASSERT_TRUE(QFile::link(disk, temp.file("MorvelData")));
    EXPECT_TRUE(make_private_folder(temp.file("MorvelData/FIRMA26")));
    EXPECT_TRUE(QFileInfo(disk + "/FIRMA26").isDir());
}

// An office's shared data root hands its group down (the setgid bit): what is made in it in group
// mode keeps the bit and the group, so colleagues of another primary group still reach it.
TEST(PrivateFiles, InGroupModeASetgidFolderKeepsItsBitAndGroup) {
    ScopedUmask session_mask(022);
    TempFolder temp;
    const QString root = temp.mkdir("kancelar");
    // Another group than the user's own where the system lets the test give one.
    const gid_t office = ::geteuid() == 0 ? 65534 : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(root).constData(), uid_t(-1), office), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 02770), 0);
    set_data_sharing(DataSharing::Group);
    const auto group_of = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_gid : gid_t(-1);
    };
    EXPECT_TRUE(make_private_folder(root + "/FIRMA26/Mzdy"));
    for (const QString& folder : {root + "/FIRMA26", root + "/FIRMA26/Mzdy"}) {
        EXPECT_EQ(file_mode(folder), 02770) << folder.toStdString();
        EXPECT_EQ(group_of(folder), office);
    }
    bank_files::write_bank_file(root + "/FIRMA26/Mzdy/platby.kpc", "UHL1\r\n");
    EXPECT_EQ(file_mode(root + "/FIRMA26/Mzdy/platby.kpc"), 0660);
    EXPECT_EQ(group_of(root + "/FIRMA26/Mzdy/platby.kpc"), office);
    // An older firm's folder, narrowed at its opening, keeps the bit too.
    ASSERT_EQ(::chmod(QFile::encodeName(root + "/FIRMA26").constData(), 02775), 0);
    EXPECT_EQ(make_tree_private(root + "/FIRMA26"), 1);
    EXPECT_EQ(file_mode(root + "/FIRMA26"), 02770);
    set_data_sharing(DataSharing::Owner);
}
