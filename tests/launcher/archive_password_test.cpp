#include "launcher/archive_password.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace morvel::launcher;

TEST(ArchivePassword, WithoutAKeyringItIsAskedOnceAndKeptInMemory) {
    const QString service = "morvel-test-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (read_keyring_secret(service, "heslo_zaloh").answer != KeyringAnswer::Unavailable)
        GTEST_SKIP() << "a keyring answers on this machine";
    std::optional<QString> answer;  // first the user cancels
    int asked = 0;
    ArchivePassword password(
        [&] {
            ++asked;
            return answer;
        },
        service);
    EXPECT_FALSE(password.known().has_value());
    EXPECT_FALSE(password.for_backup().has_value());
    answer = QString("zadane");
    EXPECT_EQ(password.for_backup().value_or(""), "zadane");
    EXPECT_EQ(password.for_backup().value_or(""), "zadane");
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(password.store("nove"));  // no keyring took it ...
    EXPECT_EQ(password.for_backup().value_or(""), "nove");  // ... but it holds for this run
    EXPECT_EQ(asked, 2);
}
