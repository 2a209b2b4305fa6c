#include "launcher/windows/sign_in_questions.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"

#include <QFile>
#include <QInputDialog>
#include <gtest/gtest.h>

using namespace morvel::launcher;

// The restriction is a menu profile, and its windows say so rather than promise protection.
TEST(UserRestriction, ItsWindowsSayItHidesMenuActionsAndProtectsNoData) {
    const QString notice = QStringLiteral(
        "Omezení skrývá akce v nabídce; nechrání data – k tomu slouží účty systému a práva ke složkám.");
    QStringList prompts;
    const auto answer = [&](const char* name, const QString& typed) {
        morvel::test::on_modal_named(name, [&prompts, typed](QWidget* box) {
            auto* input = static_cast<QInputDialog*>(box);
            prompts << input->labelText();
            input->setTextValue(typed);
            input->accept();
        });
    };
    answer("InputQuery", "Novak");
    EXPECT_EQ(ask_user_name().value_or(""), "Novak");
    answer("InputQuery", "heslo");
    EXPECT_EQ(ask_user_password("Novak").value_or(""), "heslo");
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[0].startsWith("Zadej jméno"));
    EXPECT_TRUE(prompts[1].startsWith("Zadej heslo uživatele Novak"));
    for (const QString& prompt : prompts) EXPECT_TRUE(prompt.endsWith(notice)) << prompt.toStdString();

    // The README says the same.
    QFile readme(morvel::test::source_dir() + "/README.md");
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(readme.readAll()).simplified().contains(notice));
}
