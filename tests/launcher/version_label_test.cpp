#include "launcher/core/updates/version_check.h"
#include "launcher/main_window/main_window.h"
#include "launcher_fixture.h"
#include "support/https_test_server.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace morvel::launcher;
using morvel::test::HttpsTestServer;
using morvel::test::TempFolder;

TEST(VersionCheck, MainWindowShowsVersionAndNews) {
    HttpsTestServer server;
    ASSERT_TRUE(server.ready());
    TempFolder install;
    TempFolder home;
    install.write("Morvel.ini", ("[data]\nroot=" + home.file("data") + "\n[Aktualizace]\nserver=" + server.base_url() +
                                 "\nca_soubor=" + server.ca_file() + "\n")
                                    .toUtf8());
    server.put("soubory/m7verze.txt", "341");
    server.put("soubory/m7info.txt", "!Pozor, uzávěrka");
    MainWindow window({{install.path(), home.path()}, {}, {}});
    auto* label = window.findChild<QLabel*>("lbVerze");
    auto* info = window.findChild<QPlainTextEdit*>("scInfo");
    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    ASSERT_TRUE(label && info && pages);
    EXPECT_EQ(label->text(), "Zjišťuji dostupnost nové verze...");
    EXPECT_FALSE(pages->isVisibleTo(&window));

    int versions = 0;
    int news = 0;
    QObject::connect(window.update_checker(), &UpdateChecker::version_replied, [&] { ++versions; });
    QObject::connect(window.update_checker(), &UpdateChecker::news_replied, [&] { ++news; });
    const auto replied = [&] { return morvel::test::wait_until([&] { return versions > 0 && news > 0; }); };
    window.show();  // the first check runs at once
    ASSERT_TRUE(replied());
    EXPECT_EQ(label->text(), "Ke stažení je nová verze 341.");
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window.download_url(), server.base_url() + "/soubory/setup_morvel7_341.exe");
    EXPECT_TRUE(pages->isVisibleTo(&window));
    EXPECT_EQ(info->toPlainText(), "!Pozor, uzávěrka");
    EXPECT_TRUE(info->styleSheet().contains("red"));

    server.put("soubory/m7verze.txt", "abc");
    server.put("soubory/m7info.txt", "");
    versions = news = 0;
    window.update_checker()->check();
    ASSERT_TRUE(replied());
    EXPECT_FALSE(label->isVisibleTo(&window));
    EXPECT_FALSE(pages->isVisibleTo(&window));

    server.put("soubory/m7verze.txt", "340");
    versions = news = 0;
    window.update_checker()->check();
    ASSERT_TRUE(replied());
    EXPECT_EQ(label->text(), "Váš program je aktuální.");
    EXPECT_FALSE(label->isVisibleTo(&window));  // a hidden label stays hidden
    EXPECT_TRUE(window.download_url().isEmpty());
    window.hide();
}
