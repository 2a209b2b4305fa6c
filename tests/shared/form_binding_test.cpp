#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "shared/widgets/form_binding.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::store;

namespace {

struct BoundForm {
    QWidget form;
    QLineEdit* name = new QLineEdit(&form);
    QCheckBox* paid = new QCheckBox(&form);
    QComboBox* kind = new QComboBox(&form);
    QWidget* type = new QWidget(&form);
    QRadioButton* business = new QRadioButton(type);
    QRadioButton* contributory = new QRadioButton(type);

    BoundForm() {
        name->setProperty(data_field_property, QStringLiteral("Nazev"));
        paid->setProperty(data_field_property, QStringLiteral("Zaplaceno"));
        kind->setProperty(data_field_property, QStringLiteral("Druh"));
        kind->addItems({QStringLiteral("FA"), QStringLiteral("ZF"), QStringLiteral("DB")});
        type->setProperty(data_field_property, QStringLiteral("Typ"));
        business->setProperty(data_value_property, 1);
        contributory->setProperty(data_value_property, 2);
    }
};

} // namespace

TEST(FormBinding, ControlsShowTheRowAndUserChangesLandInItOnPost) {
    test::TempFolder dir;
    Database db(dir.path());
    db.createTable(TableBuilder(QStringLiteral("Doklady"))
                       .autoInc(QStringLiteral("Pocitadlo"))
                       .text(QStringLiteral("Nazev"), 30)
                       .logical(QStringLiteral("Zaplaceno"))
                       .text(QStringLiteral("Druh"), 2)
                       .smallInt(QStringLiteral("Typ"))
                       .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")}));
    const QString insert = QStringLiteral("INSERT INTO Doklady (Nazev, Zaplaceno, Druh, Typ) VALUES (?, ?, ?, ?)");
    db.exec(insert, {QStringLiteral("První"), true, QStringLiteral("ZF"), 2});
    db.exec(insert, {QStringLiteral("Druhý"), false, QStringLiteral("DB"), 1});

    TableCursor cursor(db, QStringLiteral("Doklady"));
    cursor.setIndex(QStringLiteral("Index1"));
    cursor.first();
    BoundForm f;
    bind_form_datasource(&f.form, cursor);
    EXPECT_EQ(f.name->text(), QStringLiteral("První"));
    EXPECT_TRUE(f.paid->isChecked());
    EXPECT_EQ(f.kind->currentText(), QStringLiteral("ZF"));
    EXPECT_TRUE(f.contributory->isChecked());
    EXPECT_FALSE(f.business->isChecked());
    EXPECT_EQ(cursor.state(), TableCursor::State::Browse);  // showing is not editing

    // The second row after a rebind; only what the user changes goes into it.
    cursor.next();
    bind_form_datasource(&f.form, cursor);
    EXPECT_EQ(f.name->text(), QStringLiteral("Druhý"));
    EXPECT_TRUE(f.business->isChecked());
    f.name->setText(QStringLiteral("Opraveno"));
    emit f.name->textEdited(f.name->text());
    EXPECT_EQ(cursor.state(), TableCursor::State::Edit);
    f.paid->click();
    f.contributory->click();
    f.kind->setCurrentText(QStringLiteral("FA"));
    cursor.post();

    Query q = db.query(QStringLiteral("SELECT Nazev, Zaplaceno, Druh, Typ FROM Doklady ORDER BY Pocitadlo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("První"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("ZF"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Opraveno"));
    EXPECT_TRUE(q.value(1).toBool());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("FA"));
    EXPECT_EQ(q.value(3).toInt(), 2);
}
