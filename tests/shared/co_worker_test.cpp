// A co-worker of the firm's group who writes the firm's folders (group mode) plants links, FIFOs
// and swapped folders where the clerk's programs work: the clerk's files outside the firm must
// come out as they went in, and each opening either works or refuses with its message.
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "shared/core/folder_snapshot.h"
#include "shared/core/old_firm_modes.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/work_files.h"
#include "support/co_worker.h"
#include "support/file_modes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace morvel;
using morvel::test::as_co_worker;
using morvel::test::CoWorkerRacer;
using morvel::test::file_mode;
using morvel::test::ScopedUmask;
using morvel::test::SharedOffice;

namespace {

// The clerk's program in group mode, its notes to the user kept instead of shown.
class ClerkInGroupMode {
public:
    ClerkInGroupMode() {
        set_data_sharing(DataSharing::Group);
        UserDialogs dialogs;
        dialogs.inform = [this](const QString& text) { told << text; };
        install_user_dialogs(dialogs);
    }
    ~ClerkInGroupMode() {
        install_user_dialogs({});
        set_data_sharing(DataSharing::Owner);
    }
    ClerkInGroupMode(const ClerkInGroupMode&) = delete;
    ClerkInGroupMode& operator=(const ClerkInGroupMode&) = delete;
    QStringList told;
};

QByteArray bytes(const QString& path) { return QFile::encodeName(path); }

QString refusal(const QString& firm) {
    try {
        refuse_linked_firm_folders(firm);
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(CoWorker, AFirmOrModuleFolderLinkedToTheClerksHomeIsRefusedNamingItsTarget) {
    if (!test::co_worker_is_another_account()) GTEST_SKIP() << "needs another account: the test runs as root in CI";
    ClerkInGroupMode clerk;
    SharedOffice office;
    const QString firm = office.group_folder(QStringLiteral("FIRMA26"));
    office.group_folder(QStringLiteral("FIRMA26/Ucet"));
    const QString home = office.home();
    const QString aside = office.data() + QStringLiteral("/FIRMA26.stranou");

    // The firm folder itself moved aside and a link to the home put in its place.
    ASSERT_TRUE(as_co_worker([&] {
        return std::rename(bytes(firm), bytes(aside)) == 0 && ::symlink(bytes(home), bytes(firm)) == 0;
    }));
    const QString firm_refused = refusal(firm);
    EXPECT_TRUE(firm_refused.contains(QStringLiteral("FIRMA26")) && firm_refused.contains(home))
        << firm_refused.toStdString();
    EXPECT_THROW(hold_open_firm(firm), FileError);
    EXPECT_THROW(make_old_firm_private(firm), FileError);
    EXPECT_TRUE(office.home_untouched());

    // The firm back, its ledger's folder a link instead.
    ASSERT_TRUE(as_co_worker([&] {
        return ::unlink(bytes(firm)) == 0 && std::rename(bytes(aside), bytes(firm)) == 0 &&
               std::rename(bytes(firm + "/Ucet"), bytes(firm + "/Ucet.stranou")) == 0 &&
               ::symlink(bytes(home), bytes(firm + "/Ucet")) == 0;
    }));
    const QString module_refused = refusal(firm);
    EXPECT_TRUE(module_refused.contains(QStringLiteral("Ucet")) && module_refused.contains(home))
        << module_refused.toStdString();
    EXPECT_THROW(hold_open_firm(firm), FileError);
    EXPECT_TRUE(office.home_untouched());
}

TEST(CoWorker, AFirmTheClerkMovedAwayByALinkOfTheirOwnStillOpens) {
    ClerkInGroupMode clerk;
    SharedOffice office;
    const QString firm = office.group_folder(QStringLiteral("FIRMA26"));
    office.group_folder(QStringLiteral("FIRMA26/Ucet"));
    const QString moved = office.temp().mkdir(QStringLiteral("druhy_disk")) + QStringLiteral("/FIRMA26");
    ASSERT_EQ(std::rename(bytes(firm), bytes(moved)), 0);
    ASSERT_TRUE(QFile::link(moved, firm));
    EXPECT_EQ(refusal(firm), QString());
    EXPECT_NO_THROW(hold_open_firm(firm));
}

// Narrowing takes bits away only: in group mode an older firm's 0644 becomes 0640 (no write is
// given to the group), a file kept from the group stays so, a file of several names (maybe one in
// the clerk's home) and whatever a link names keep their modes.
TEST(CoWorker, AnOlderFirmIsOnlyNarrowedAndNothingOutsideItChanges) {
    ClerkInGroupMode clerk;
    SharedOffice office;
    const QString firm = office.group_folder(QStringLiteral("FIRMA25"));
    {
        ScopedUmask old_mask(022);
        office.temp().write(QStringLiteral("data/FIRMA25/Mzdy/Os_karty.db"), "x");
        office.temp().write(QStringLiteral("data/FIRMA25/Ucet/rid_ucet.idx"), "x");
    }
    ASSERT_EQ(::chmod(bytes(firm + "/Ucet/rid_ucet.idx"), 0600), 0);
    ASSERT_EQ(::link(bytes(office.bashrc_path()), bytes(firm + "/Mzdy/kopie")), 0);
    ASSERT_TRUE(QFile::link(office.home(), firm + "/Mzdy/domov"));
    make_old_firm_private(firm);
    EXPECT_EQ(file_mode(firm + "/Mzdy"), 0750);
    EXPECT_EQ(file_mode(firm + "/Mzdy/Os_karty.db"), 0640);
    EXPECT_EQ(file_mode(firm + "/Ucet/rid_ucet.idx"), 0600);
    ::unlink(bytes(firm + "/Mzdy/kopie"));
    EXPECT_TRUE(office.home_untouched());
}

// The co-worker's loop while the object lives: the firm's folder Mzdy/Banka, holding `file`,
// exchanged with a link to `target` over and over.
class BankFolderSwapped {
public:
    BankFolderSwapped(const SharedOffice& office, const QString& firm, const QString& file, const QString& target)
        : folder_(bytes(office.group_folder(firm + QStringLiteral("/Mzdy/Banka")))),
          link_(bytes(office.data() + u'/' + firm + QStringLiteral("/Mzdy/Banka.odkaz"))) {
        office.temp().write(QStringLiteral("data/") + firm + QStringLiteral("/Mzdy/Banka/") + file, "neskodny");
        planted_ = as_co_worker([&] { return ::symlink(bytes(target), link_) == 0; });
        if (planted_)
            racer_ = std::make_unique<CoWorkerRacer>(
                [this] { ::renameat2(AT_FDCWD, folder_, AT_FDCWD, link_, RENAME_EXCHANGE); });
    }
    bool racing() const { return planted_ && racer_ && racer_->running(); }

private:
    QByteArray folder_;
    QByteArray link_;
    bool planted_ = false;
    std::unique_ptr<CoWorkerRacer> racer_;
};

// While the clerk opens the firm: the walk never changes a file the link leads to.
TEST(CoWorker, AFolderSwappedForALinkDuringTheOpeningLeadsTheWalkNowhere) {
    ClerkInGroupMode clerk;
    SharedOffice office;
    const QString firm = office.group_folder(QStringLiteral("FIRMA25"));
    {
        const BankFolderSwapped swapped(office, QStringLiteral("FIRMA25"), QStringLiteral("platby.kpc"), office.home());
        ASSERT_TRUE(swapped.racing());
        for (int run = 0; run < 200; ++run) make_old_firm_private(firm);
    }
    EXPECT_TRUE(office.home_untouched());
}

// While the clerk packs the firm to send it, the folder (holding a harmless "id_rsa") is swapped
// with a link to the clerk's ~/.ssh: no copy ever holds the key.
TEST(CoWorker, AFolderSwappedForALinkWhileTheFirmIsCopiedPutsNothingOfTheHomeInTheCopy) {
    ClerkInGroupMode clerk;
    SharedOffice office;
    const QString payroll = office.group_folder(QStringLiteral("FIRMA26/Mzdy"));
    int copied = 0;
    {
        const BankFolderSwapped swapped(office, QStringLiteral("FIRMA26"), QStringLiteral("id_rsa"), office.home() + "/.ssh");
        ASSERT_TRUE(swapped.racing());
        for (int run = 0; run < 30; ++run) {
            const FolderSnapshot copy(payroll);
            for (const QString& file : copy.files()) {
                QFile read(QDir(copy.path()).filePath(file));
                ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
                EXPECT_NE(read.readAll(), QByteArray("klic uredniky")) << file.toStdString();
                ++copied;
            }
        }
    }
    EXPECT_GT(copied, 0);
    EXPECT_TRUE(office.home_untouched());
}
