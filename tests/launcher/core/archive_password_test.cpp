#include "launcher/core/backup/archive_password.h"

#include <QDateTime>
#include <QList>
#include <gtest/gtest.h>

using namespace morvel::launcher;

// No built-in word: with nothing kept, a backup asks for a new password twice and compares.
TEST(ArchivePassword, WithNoneKeptANewOneIsAskedTwiceAndNoBuiltInWordIsUsed) {
    const QString service = "morvel-test-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    const bool keyring = read_keyring_secret(service, "heslo_zaloh").answer != KeyringAnswer::Unavailable;
    QList<std::optional<QString>> answers;
    QStringList prompts;
    ArchivePassword password(
        [&](const QString& prompt) {
            prompts << prompt;
            return answers.isEmpty() ? std::optional<QString>() : answers.takeFirst();
        },
        service);
    EXPECT_FALSE(password.known().has_value());

    // Cancelled, then a typo in the second answer: no password, no backup.
    ArchivePassword::ForBackup asked = password.for_backup();
    EXPECT_FALSE(asked.password.has_value());
    EXPECT_EQ(asked.message, QStringLiteral("Bez hesla záloh nelze zálohovat."));
    answers = {QString("zadane"), QString("zadnae")};
    asked = password.for_backup();
    EXPECT_FALSE(asked.password.has_value());
    EXPECT_TRUE(asked.message.startsWith("Hesla se neshodují")) << asked.message.toStdString();
    EXPECT_FALSE(password.known().has_value());
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_TRUE(prompts[1].contains("není nastaveno"));
    EXPECT_EQ(prompts[2], QStringLiteral("Zadejte heslo záloh znovu:"));

    // Twice the same: kept, and the user is told where.
    answers = {QString("zadane"), QString("zadane")};
    asked = password.for_backup();
    EXPECT_EQ(asked.password.value_or(""), "zadane");
    EXPECT_EQ(asked.message.contains("uloženo v klíčence"), keyring) << asked.message.toStdString();
    EXPECT_EQ(password.for_backup().password.value_or(""), "zadane");  // not asked again
    EXPECT_EQ(prompts.size(), 5);
    EXPECT_EQ(password.store("nove"), keyring);  // without a keyring it holds for this run only
    EXPECT_EQ(password.for_backup().password.value_or(""), "nove");
    EXPECT_EQ(prompts.size(), 5);
}
