#include "platform/ini_file.h"
#include "platform/private_files.h"
#include "platform/printing/printer_output.h"
#include "platform/report/file_outputs.h"
#include "platform/report/output_file.h"
#include "platform/report/page_output.h"
#include "platform/report_fixture.h"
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
             zip.add_file(f + "/../zdroj.txt", "Mzdy/zdroj.txt", "heslo-zaloh");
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
