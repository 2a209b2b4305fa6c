// What a co-worker of the clerk's group plants in a table folder the group writes (a link, a FIFO,
// a huge file, a folder where a file belongs) is refused with its message or passed by; it never
// leads a write outside the folder, never blocks an opening and never unlocks a lock.
#include "platform/descriptor_files.h"
#include "platform/binary_record.h"
#include "platform/file_error.h"
#include "platform/ini_file.h"
#include "platform/link_safe_removal.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/store/folder_write_lock.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"
#include "platform/store/write_steps.h"
#include "platform/zip_writer.h"
#include "support/child_processes.h"
#include "support/co_worker.h"
#include "support/file_modes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::store;
using morvel::test::as_co_worker;
using morvel::test::SharedOffice;
using morvel::test::TempFolder;

namespace {

QByteArray bytes(const QString& path) { return QFile::encodeName(path); }

template <typename Error>
QString refusal_of(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(PlantedFiles, TheStoreFollowsNoLinkAtItsOwnFileNorAtATable) {
    set_data_sharing(DataSharing::Group);
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Zudodo"));
    const QString profile = office.home() + QStringLiteral("/.bash_profile");
    // A link to a file of the home that does not exist yet: the probe made it, for the co-worker to write.
    ASSERT_TRUE(as_co_worker([&] { return ::symlink(bytes(profile), bytes(folder + "/.morvel-store")) == 0; }));
    EXPECT_THROW(Database{folder}, StoreError);
    EXPECT_FALSE(QFileInfo::exists(profile));

    ASSERT_EQ(::unlink(bytes(folder + "/.morvel-store")), 0);
    ASSERT_TRUE(as_co_worker([&] { return ::symlink(bytes(office.bashrc_path()), bytes(folder + "/Karty.db")) == 0; }));
    Database db(folder);
    EXPECT_THROW(db.query(QStringLiteral("SELECT * FROM Karty")), StoreError);
    EXPECT_THROW(db.createTable(TableBuilder(QStringLiteral("Karty")).integer(QStringLiteral("Cislo")).build()),
                 StoreError);
    EXPECT_TRUE(office.home_untouched());
    set_data_sharing(DataSharing::Owner);
}

// A FIFO nobody writes to, planted where a record, a journal or a settings file is read: each
// reading returns (refusing it, or reading it as missing) instead of waiting for a writer for ever.
TEST(PlantedFiles, NoReadingWaitsOnAPlantedFifo) {
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Ucet"));
    const QString staging = office.group_folder(QStringLiteral("FIRMA26/Ucet/") + kChangeFolderName);
    const auto fifo = [&](const QString& path) {
        return as_co_worker([&] { return ::mkfifo(bytes(path), 0660) == 0; });
    };
    ASSERT_TRUE(fifo(staging + "/.holder"));
    ASSERT_TRUE(fifo(folder + "/rid_ucet.idx"));
    ASSERT_TRUE(fifo(folder + "/Firma.ini"));
    // The holder record is read while the opening waits for another program's change.
    const test::HoldingChild other([&] {
        static FolderWriteLock lock(folder);
        lock.acquire(FolderWriteLock::Mode::Alone, 0);
    });
    ASSERT_TRUE(other.ready());
    EXPECT_TRUE(test::returns_true_in_child([&] {
        ChangeWait wait;
        wait.limit_ms = 20;
        return finish_interrupted_change(folder, wait) == InterruptedChange::StillUnderWay &&
               !change_holder(folder).known();
    }));
    EXPECT_TRUE(test::returns_true_in_child([&] {
        return BinaryRecord::load(folder + "/rid_ucet.idx", 8).bytes() == QByteArray(8, '\0') &&
               IniDocument::load(folder + "/Firma.ini").section_names().isEmpty();
    }));
    EXPECT_TRUE(test::returns_true_in_child([&] {
        return refusal_of<FileError>([&] { IniDocument::load_for_update(folder + "/Firma.ini"); })
            .contains(QStringLiteral("není obyčejný soubor"));
    }));
    ASSERT_TRUE(fifo(staging + "/.journal"));
    EXPECT_TRUE(test::returns_true_in_child([&] {
        return refusal_of<StoreError>([&] { settle_interrupted_change(folder); })
            .contains(QStringLiteral("není obyčejný soubor"));
    }));
}

// A 3 GiB journal (sparse: it takes no disk) is refused by its size, not read whole.
TEST(PlantedFiles, AHugeJournalIsRefusedUnread) {
    TempFolder temp;
    const QString folder = temp.mkdir(QStringLiteral("Ucet"));
    const QString journal = temp.mkdir(QStringLiteral("Ucet/") + kChangeFolderName) + QStringLiteral("/.journal");
    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(3) << 30));
    file.close();
    const QString refused = refusal_of<StoreError>([&] { settle_interrupted_change(folder); });
    EXPECT_TRUE(refused.contains(QStringLiteral("příliš velký"))) << refused.toStdString();
    EXPECT_TRUE(QFileInfo::exists(journal));
}

// The folder's lock file replaced by what is no file: the work is refused, so two programs that
// must exclude each other never both go on. A holder whose lock file was replaced by another file
// meanwhile locks the one now at the name, where the other holder waits.
TEST(PlantedFiles, TwoHoldersOfAReplacedLockNeverBothHoldIt) {
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Zudodo"));
    const QString lock = folder + QLatin1Char('/') + kFolderLockName;
    const QString aside = folder + QStringLiteral("/zamek.stranou");
    const struct {
        const char* what;
        std::function<bool()> plant;
    } replacements[] = {
        {"folder", [&] { return ::mkdir(bytes(lock), 0770) == 0; }},
        {"dangling link", [&] { return ::symlink(bytes(office.home() + "/.zamek"), bytes(lock)) == 0; }},
        {"link to a file", [&] { return ::symlink(bytes(office.bashrc_path()), bytes(lock)) == 0; }},
        {"FIFO", [&] { return ::mkfifo(bytes(lock), 0660) == 0; }},
    };
    for (const auto& replacement : replacements) {
        SCOPED_TRACE(replacement.what);
        const test::HoldingChild first([&] {
            static FolderWriteLock held(folder);
            if (!held.acquire(FolderWriteLock::Mode::Alone, 0)) throw 1;
        });
        ASSERT_TRUE(first.ready());
        ASSERT_TRUE(as_co_worker([&] { return std::rename(bytes(lock), bytes(aside)) == 0 && replacement.plant(); }));
        FolderWriteLock second(folder);
        const QString refused = refusal_of<StoreError>([&] {
            if (second.acquire(FolderWriteLock::Mode::Alone, 0)) throw StoreError(StoreError::Kind::General, QStringLiteral("held"));
        });
        EXPECT_TRUE(refused.startsWith(QStringLiteral("Zámek složky")) && refused.contains(QStringLiteral("není soubor")))
            << refused.toStdString();
        EXPECT_THROW(Database(folder).createTable(TableBuilder(QStringLiteral("Karty")).integer(QStringLiteral("Cislo")).build()),
                     StoreError);
        ASSERT_TRUE(as_co_worker([&] {
            return (::unlink(bytes(lock)) == 0 || ::rmdir(bytes(lock)) == 0) && std::rename(bytes(aside), bytes(lock)) == 0;
        }));
    }
    EXPECT_TRUE(office.home_untouched());

    FolderWriteLock earlier(folder);
    ASSERT_TRUE(earlier.acquire(FolderWriteLock::Mode::Alone, 0));
    earlier.release();
    ASSERT_TRUE(as_co_worker([&] {
        return std::rename(bytes(lock), bytes(aside)) == 0 && ::close(::open(bytes(lock), O_CREAT | O_WRONLY, 0660)) == 0;
    }));
    const test::HoldingChild later([&] {
        static FolderWriteLock held(folder);
        if (!held.acquire(FolderWriteLock::Mode::Alone, 0)) throw 1;
    });
    ASSERT_TRUE(later.ready());
    EXPECT_FALSE(earlier.acquire(FolderWriteLock::Mode::Alone, 20));
}

// The co-worker acts at a named step of the clerk's change of several files: a link planted as the
// maker's record right after the staging folder is made, or the staging folder swapped for a link
// to the clerk's home just before the journal is written. Nothing is written through either; the
// change lands or is refused with its message.
TEST(PlantedFiles, AChangeOfSeveralFilesWritesNothingThroughALinkPlantedAtItsSteps) {
    set_data_sharing(DataSharing::Group);
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("FIRMA26/Ucet"));
    const QString staging = folder + QLatin1Char('/') + kChangeFolderName;
    const QString aside = folder + QStringLiteral("/prace.stranou");
    const struct {
        const char* step;
        std::function<bool()> plant;
    } attacks[] = {
        {"holder", [&] { return ::symlink(bytes(office.bashrc_path()), bytes(staging + "/.holder")) == 0; }},
        {"stage Karty",
         [&] { return std::rename(bytes(staging), bytes(aside)) == 0 && ::symlink(bytes(office.home()), bytes(staging)) == 0; }},
        {"journal",
         [&] { return std::rename(bytes(staging), bytes(aside)) == 0 && ::symlink(bytes(office.home()), bytes(staging)) == 0; }},
    };
    {
        Database db(folder);
        db.createTable(TableBuilder(QStringLiteral("Karty")).integer(QStringLiteral("Cislo")).build());
    }
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.step);
        bool planted = false;
        set_write_step_observer([&](const QString& step) {
            if (!planted && step.startsWith(QLatin1String(attack.step))) planted = as_co_worker(attack.plant);
        });
        Database db(folder);
        try {
            FolderChange change(db);
            change.stageTable(QStringLiteral("Karty"));
            change.staged().exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (7)"));
            change.stageFile(QStringLiteral("Firma.ini"), "[firma]\nnazev=Lhota\n");
            change.commit();
            EXPECT_EQ(QFile(folder + "/Firma.ini").size(), 20);
        } catch (const StoreError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        set_write_step_observer({});
        EXPECT_TRUE(planted);
        EXPECT_TRUE(office.home_untouched());
        ::unlink(bytes(staging));
        remove_own_entry(aside);
    }
    set_data_sharing(DataSharing::Owner);
}

// The co-worker replaces the backup's finished temporary by a link to the clerk's ~/.bashrc just
// before it gets the backup's name: the link is not given the name and the backup says it failed.
TEST(PlantedFiles, ABackupsTemporarySwappedForALinkIsNeverGivenTheBackupsName) {
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("zalohy"));
    const QString backup = folder + QStringLiteral("/FIRMA26.zip");
    office.temp().write(QStringLiteral("zdroj.txt"), "data firmy");
    bool planted = false;
    set_write_step_observer([&](const QString& step) {
        if (step == QLatin1String("name FIRMA26.zip"))
            planted = as_co_worker([&] {
                return std::rename(bytes(backup + ".part"), bytes(folder + "/ukradeno")) == 0 &&
                       ::symlink(bytes(office.bashrc_path()), bytes(backup + ".part")) == 0;
            });
    });
    const QString refused = refusal_of<FileError>([&] {
        ZipWriter zip(backup);
        const Descriptor source = open_folder_fd(office.temp().path());
        zip.add_file(source.get(), QStringLiteral("zdroj.txt"), QStringLiteral("zdroj.txt"));
        zip.commit(ZipWriter::Existing::Replace);
    });
    set_write_step_observer({});
    EXPECT_TRUE(planted);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Zálohu")) && refused.contains(QStringLiteral("nahradil")))
        << refused.toStdString();
    struct stat info {};
    EXPECT_NE(::lstat(bytes(backup), &info), 0);
    EXPECT_TRUE(office.home_untouched());
}

// A library that writes by name writes into a folder of the clerk's alone outside the shared
// outputs folder, where the co-worker can neither plant a link nor rename the folder aside; the
// finished file is then put at its name, private, with nothing left beside it.
TEST(PlantedFiles, ALibrarysFileIsWrittenOutsideTheSharedFolderThenPutAtItsName) {
    SharedOffice office;
    const QString folder = office.group_folder(QStringLiteral("vystupy"));
    QString staged_folder;
    {
        SaveFileName out(folder + QStringLiteral("/Mzdy.xlsx"));
        staged_folder = QFileInfo(out.path()).path();
        EXPECT_FALSE(out.path().startsWith(office.temp().path()));
        QFile file(out.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("sesit") == 5);
        file.close();
        ASSERT_TRUE(out.commit());
    }
    EXPECT_EQ(office.temp().read(QStringLiteral("data/vystupy/Mzdy.xlsx")), QByteArray("sesit"));
    EXPECT_EQ(test::file_mode(folder + QStringLiteral("/Mzdy.xlsx")), 0600);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Mzdy.xlsx"});
    EXPECT_FALSE(QFileInfo::exists(staged_folder));
}
