// A small entry window built only from the kit, as a module window would be.
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "shared/widgets/program_frame.h"
#include "ui_helpers.h"
#include "support/checkout_paths.h"
#include "support/test_scope.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

class DemoEntryWindow : public QWidget {
public:
    DemoEntryWindow() {
        setObjectName("TFDemo");
        set_help_topic(this, "pr");
        auto* form = new QFormLayout(this);
        date = add<TkvEdit>(form, "scDatum", QStringLiteral("Datum"));
        date->setEditType(EditType::etDate);
        amount = add<TkvEdit>(form, "scCastka", QStringLiteral("Částka"));
        amount->setEditType(EditType::etCurrency);
        amount->setNegative(true);
        unit = add<TkvEdit>(form, "scJednotka", QStringLiteral("Jednotka"));
        auto* pick = new QPushButton("...", this);
        pick->setObjectName("btJednotka");
        form->addRow(QString(), pick);
        connect(pick, &QPushButton::clicked, this, [this] { unit->setText(pick_code("mnozstevni_jednotky", unit->text())); });
        faults = new QPlainTextEdit(this);
        faults->setObjectName("scchyby");
        form->addRow(faults);
        style_form(this);
    }
    template <typename T> T* add(QFormLayout* form, const char* name, const QString& label) {
        auto* control = new T(this);
        control->setObjectName(name);
        form->addRow(label, control);
        return control;
    }
    TkvEdit* date;
    TkvEdit* amount;
    TkvEdit* unit;
    QPlainTextEdit* faults;
};

QString shipped(const QString& relative) { return morvel::test::shipped_data(relative); }

} // namespace

TEST(UiKitDemo, EntryWindowWorksWithTheShippedCodeList) {
    apply_czech_formats();
    const QString saved = module_state().templates_folder;
    module_state().templates_folder = shipped("sablony");
    DemoEntryWindow window;
    morvel::test::show_active(&window);
    EXPECT_TRUE(window.faults->isReadOnly());
    window.date->setFocus();
    morvel::test::type_keys(window.date, QStringLiteral("ř,ě"));
    morvel::test::press_key(window.date, Qt::Key_Return);
    EXPECT_TRUE(window.amount->hasFocus());
    EXPECT_EQ(window.date->text(), QStringLiteral("5.2.%1").arg(QDate::currentDate().year()));
    morvel::test::type_keys(window.amount, "-12,5");
    morvel::test::press_key(window.amount, Qt::Key_Return);
    EXPECT_EQ(window.amount->text(), QStringLiteral("-12,50"));

    QTimer::singleShot(0, morvel::test::test_scope(), [] {
        morvel::test::wait_until([] { return code_list_picker_instance() && code_list_picker_instance()->isVisible(); });
        CodeListPicker* picker = code_list_picker_instance();
        picker->key_filter()->setText("kg");
        picker->choose();
    });
    window.findChild<QPushButton*>("btJednotka")->click();
    EXPECT_EQ(window.unit->text(), "kg");
    module_state().templates_folder = saved;
}

TEST(UiKitDemo, ShippedDataReadsBack) {
    const QString saved = module_state().templates_folder;
    module_state().templates_folder = shipped("sablony");
    EXPECT_EQ(code_description("druh_cinnosti", "a"), QStringLiteral("dohoda o pracovní činnosti"));
    EXPECT_EQ(code_description("mz_atributy_funkce", "3"), QStringLiteral("Hrubé mzdy"));
    EXPECT_EQ(load_code_list_file(code_list_path("druh_cinnosti")).size(), 32u);
    const auto addresses = output_group_entries("adresar_tisky");
    QStringList names;
    for (const OutputEntry& entry : addresses)
        names << entry.window_name;
    EXPECT_EQ(names, (QStringList{"Form139", "Form179", "FSest001", "FSest002", "FSest003", "FNeplatnaIco"}));
    module_state().templates_folder = saved;
    for (const char* page : {"index", "none", "pr", "uc", "mz", "ma", "fa", "za", "zv", "ob", "mz_jmhz_prvky_ciselniky"})
        EXPECT_TRUE(QFile::exists(shipped("napoveda/") + page + ".html")) << page;
}
