/*
 * Shows the attribute definitions with a filter, a form for the current record and a test against
 * the employees. show_rows() reads the records that pass filter() into rows_ and the grid, and
 * loadRecord() copies the one at listRow_ into the form. Edits go through check(), which marks the
 * record as changed and validates it, and updateActions() sets the buttons from the result. A
 * successful save or delete ends in a fresh show_rows(). flags_.loading silences the handlers
 * while the code itself fills widgets. Many widgets are looked up by object name, so names and
 * lookups must change together.
 */
#include "payroll/windows/jmhz/attributes_window.h"

#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// The position is the stored funkce value: 0 is "Neurčeno" and 3 is "Hrubé mzdy". The filter box
// offers these names after a blank entry, so filter() takes one off its index.
const QStringList function_names{QStringLiteral("Neurčeno"), QStringLiteral("Karta"), QStringLiteral("Čisté mzdy"),
                                 QStringLiteral("Hrubé mzdy")};
// Indexed by cetnost in the grid, where value() gives an empty text for a number outside 0 to 2.
const QStringList multiplicity_names{QStringLiteral("1:1"), QStringLiteral("1:N"), QStringLiteral("1:N:N")};

// Looks for a line edit first and a memo second, so one call serves both kinds of field. A name
// that matches neither gives an empty string without any warning, so a mistyped name reads as an
// empty field.
QString text_of(const QWidget* window, const char* name) {
    if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(name))) return edit->text();
    if (auto* memo = window->findChild<QPlainTextEdit*>(QLatin1String(name))) return memo->toPlainText();
    return {};
}

} // namespace

// The window is built once, empty; test() fills it and shows it for each run.
FunctionTestWindow::FunctionTestWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TJmhzTestFunkciZamestnancu"));
    setWindowTitle(QStringLiteral("Test funkcí zaměstnanců"));
    set_help_topic(this, QStringLiteral("mz_jmhz_prvky_atributy_test_zamce"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("pnTlacitka"));
    layout->addWidget(caption);
    list_ = list_grid(this, "grTest", {QStringLiteral("Číslo"), QStringLiteral("Jméno"), QStringLiteral("Příjmení"),
                                       QStringLiteral("Hodnota zjištěná programem Morvel"),
                                       QStringLiteral("Korigovaná hodnota posílaná do XML")});
    list_->setAccessibleName(QStringLiteral("Hodnoty zaměstnanců"));
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* print = push(this, "btNahled", QStringLiteral("Náhled"));
    connect(print, &QPushButton::clicked, this, &FunctionTestWindow::preview);
    QPushButton* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(980, 600);
}

// Evaluates the attribute for each employee in os_karty and only then shows the window modally. A
// failure that is not confined to one employee's value is reported and the window does not open.
void FunctionTestWindow::test(const QString& payroll_folder, const AttributeDefinition& a, int month) {
    setWindowTitle(window_caption(QStringLiteral("Test funkcí zaměstnanců")));
    title_ = a.nazev + QStringLiteral(" [") + a.id + QLatin1Char(']');
    month_ = month;
    findChild<QLabel*>(QStringLiteral("pnTlacitka"))->setText(QStringLiteral("Měsíc %1 - %2").arg(month).arg(title_));
    // The test parameters take precedence; when they are blank or only spaces, the ordinary
    // parameters are used.
    const QString parameter = a.parametry_test.trimmed().isEmpty() ? a.parametry : a.parametry_test;
    QList<QStringList> rows;
    try {
        store::Database payroll(payroll_folder);
        // One evaluator serves the whole run, so it is created outside the loop over employees.
        AttributeEvaluator evaluator(payroll_folder);
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Jmeno, Prijmeni FROM os_karty ORDER BY pocitadlo"));
        while (q.next()) {
            const int number = q.value(0).toInt();
            QString value;
            // A store error while one value is worked out marks that employee with "chyba" and the
            // run goes on. Other exceptions, including those from correct() below, leave the loop
            // for the outer handler.
            try {
                value = evaluator.raw_value(a, parameter, month, number);
            } catch (const store::StoreError&) {
                value = QStringLiteral("chyba");
            }
            rows << QStringList{QString::number(number), q.value(1).toString(), q.value(2).toString(), value,
                                evaluator.correct(a.korekce, value)};
        }
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    set_grid_rows(list_, rows, {0});
    if (!rows.isEmpty()) list_->setCurrentCell(0, 0);
    list_->setFocus();
    exec();
}

// Prints what the grid holds rather than evaluating again, so the paper matches the screen. The
// columns are taken by position and must keep the order given in the constructor; the number is
// turned back from text into an integer.
void FunctionTestWindow::preview() {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("prijmeni"), QStringLiteral("hodnota"),
                    QStringLiteral("khodnota")});
    for (int r = 0; r < list_->rowCount(); ++r)
        rows->add_row({list_->item(r, 0)->text().toInt(), list_->item(r, 1)->text(), list_->item(r, 2)->text(),
                       list_->item(r, 3)->text(), list_->item(r, 4)->text()});
    report::DataSources sources;
    sources.add(QStringLiteral("test_zam"), rows).set(QStringLiteral("atribut_cely"), title_).set(QStringLiteral("mesic"), month_);
    // The current row is remembered across the print and put back afterwards; it is -1 for an
    // empty grid, which then has nothing to restore.
    const int row = list_->currentRow();
    show_template_print(this, QStringLiteral("mz_atributy_test_zam.fr3"), sources, objectName());
    if (row >= 0) list_->setCurrentCell(row, 0);
}

AttributesWindow::AttributesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAtributy"));
    setWindowTitle(QStringLiteral("Atributy"));
    set_help_topic(this, QStringLiteral("mz_jmhz_atributy"));
    auto* layout = new QVBoxLayout(this);

    filterPanel_ = new QGroupBox(QStringLiteral("Filtr"), this);
    auto* filters = new QGridLayout(filterPanel_);
    // Each filter field gets this window as its event filter, which is how Enter in a field starts
    // the filtering. A field takes two grid cells, the label in the given column and the edit in
    // the next.
    const auto filterEdit = [&](const char* name, const QString& label, int row, int column) {
        auto* edit = new QLineEdit(filterPanel_);
        edit->setObjectName(QLatin1String(name));
        edit->setAccessibleName(label);
        filters->addWidget(new QLabel(label, filterPanel_), row, column);
        filters->addWidget(edit, row, column + 1);
        edit->installEventFilter(this);
        return edit;
    };
    auto* sort = new QComboBox(filterPanel_);
    sort->setObjectName(QStringLiteral("cbTrideni"));
    sort->setAccessibleName(QStringLiteral("Třídění"));
    sort->addItems({QStringLiteral("(netříděno)"), QStringLiteral("ID"), QStringLiteral("Název"), QStringLiteral("Tag XML"),
                    QStringLiteral("Funkce"), QStringLiteral("REGZEC map")});
    // Sorting by ID is the starting choice. It is set before the signal is connected, so rebuild()
    // does not run while list_ does not exist yet.
    sort->setCurrentIndex(1);
    connect(sort, &QComboBox::currentIndexChanged, this, &AttributesWindow::rebuild);
    filters->addWidget(new QLabel(QStringLiteral("Třídění"), filterPanel_), 0, 0);
    filters->addWidget(sort, 0, 1);
    filterEdit("edFiltrId", QStringLiteral("ID"), 0, 2);
    filterEdit("edFiltrNazev", QStringLiteral("Název"), 0, 4);
    filterEdit("edFiltrDatovyTyp", QStringLiteral("Datový typ"), 1, 0);
    QLineEdit* a3 = filterEdit("edFiltrA3", QStringLiteral("A3-OST"), 1, 2);
    a3->setReadOnly(true);
    QPushButton* a3Pick = push(filterPanel_, "btFiltrA3", QStringLiteral("..."));
    a3Pick->setAccessibleName(QStringLiteral("A3-OST filtru - výběr"));
    connect(a3Pick, &QPushButton::clicked, this, [a3] { a3->setText(pick_code(QStringLiteral("akce_povinnost"), a3->text())); });
    filters->addWidget(a3Pick, 1, 4);
    filterEdit("edFiltrRegzec", QStringLiteral("REGZEC map obsah"), 2, 0);
    const auto choice = [&](const char* name, const QString& label, const QStringList& items, int row, int column) {
        auto* box = new QComboBox(filterPanel_);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(label);
        // The blank first entry means no restriction and shifts the real choices up by one.
        box->addItem(QString());
        box->addItems(items);
        box->installEventFilter(this);
        filters->addWidget(new QLabel(label, filterPanel_), row, column);
        filters->addWidget(box, row, column + 1);
    };
    choice("cbCetnost", QStringLiteral("Četnost"), multiplicity_names, 2, 2);
    choice("rgFunkce", QStringLiteral("Funkce"), function_names, 2, 4);
    auto* codeLists = new QCheckBox(QStringLiteral("Číselníky"), filterPanel_);
    codeLists->setObjectName(QStringLiteral("chbCiselniky"));
    auto* regzecMap = new QCheckBox(QStringLiteral("REGZEC map"), filterPanel_);
    regzecMap->setObjectName(QStringLiteral("chbRegzecMap"));
    filters->addWidget(codeLists, 3, 1);
    filters->addWidget(regzecMap, 3, 3);
    QPushButton* filterButton = push(filterPanel_, "acFiltrovat", QStringLiteral("Filtrovat"));
    connect(filterButton, &QPushButton::clicked, this, &AttributesWindow::rebuild);
    QPushButton* all = push(filterPanel_, "acVse", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, &AttributesWindow::clearFilter);
    filters->addWidget(filterButton, 3, 4);
    filters->addWidget(all, 3, 5);
    layout->addWidget(filterPanel_);

    list_ = list_grid(this, "grAtributy",
                      {QStringLiteral("ID"), QStringLiteral("Název"), QStringLiteral("Parametry"), QStringLiteral("Funkce"),
                       QStringLiteral("Korekce"), QStringLiteral("A3-OST"), QStringLiteral("Četnost"), QStringLiteral("Číselník"),
                       QStringLiteral("REGZEC map"), QStringLiteral("Parametry test"), QStringLiteral("Tag XML"),
                       QStringLiteral("Periodicita"), QStringLiteral("Datový typ")});
    list_->setAccessibleName(QStringLiteral("Atributy"));
    list_->setColumnWidth(1, 320);
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // The grid also reports moves made by show_rows() and moves between columns of the same
        // row; neither may reload the form.
        if (flags_.loading || row == listRow_) return;
        // listRow_ still names the row being left while the question is open, so save() works on
        // the record that was edited. If the user stays, the cursor goes back with signals
        // blocked, otherwise that move would raise the question again.
        if (!confirm_leave_edited_record(this, flags_, [this] { save(); })) {
            QSignalBlocker block(list_);
            list_->setCurrentCell(previous, 0);
            return;
        }
        listRow_ = row;
        loadRecord();
    });
    layout->addWidget(list_, 1);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcStranky"));
    auto* basic = new QWidget(pages_);
    auto* form = new QFormLayout(basic);
    // Adds a typed field with a length limit to the first page and has each change of its text run
    // check().
    const auto edit = [&](const char* name, const QString& label, int length) {
        TkvEdit* e = typed_edit(basic, QLatin1String(name), EditType::etString, length);
        e->setAccessibleName(label);
        connect(e, &QLineEdit::textChanged, this, &AttributesWindow::check);
        form->addRow(label, e);
    };
    edit("edId", QStringLiteral("ID"), 10);
    edit("edNazev", QStringLiteral("Název"), 200);
    // Adds a read-only field that is filled through its picker button. setText() still emits
    // textChanged, so a picked code marks the record as changed just as typing does.
    const auto picked = [&](const char* name, const QString& label, const char* list) {
        auto* row = new QHBoxLayout;
        auto* e = new QLineEdit(basic);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(label);
        e->setReadOnly(true);
        connect(e, &QLineEdit::textChanged, this, &AttributesWindow::check);
        QPushButton* pick = push(basic, "", QStringLiteral("..."));
        pick->setObjectName(QStringLiteral("bt") + QLatin1String(name));
        pick->setAccessibleName(label + QStringLiteral(" - výběr"));
        connect(pick, &QPushButton::clicked, this, [this, e, list = QString::fromLatin1(list)] {
            // The button stays clickable outside developer mode, so the mode is tested at the
            // moment of the click.
            if (!developer_) return;
            try {
                e->setText(pick_code(list, e->text()));
            } catch (const std::exception& error) {
                payroll_messages().error(QString::fromUtf8(error.what()));
            }
        });
        row->addWidget(e, 1);
        row->addWidget(pick);
        form->addRow(label, row);
    };
    picked("edA3", QStringLiteral("A3-OST"), "akce_povinnost");
    edit("edParametry", QStringLiteral("Parametry"), 30);
    picked("edFunkce", QStringLiteral("Funkce"), "mz_atributy_funkce");
    picked("edKorekce", QStringLiteral("Korekce"), "mz_atributy_korekce");
    pages_->addTab(basic, QStringLiteral("  Základní informace  "));
    auto* texts = new QWidget(pages_);
    auto* textsLayout = new QFormLayout(texts);
    for (const auto& [name, label] : {std::pair{"mmKontroly", "Kontroly"}, std::pair{"mmPravidla", "Pravidla"},
                                      std::pair{"mmInformace", "Informace"}}) {
        auto* memo = new QPlainTextEdit(texts);
        memo->setObjectName(QLatin1String(name));
        memo->setAccessibleName(QString::fromUtf8(label));
        memo->setMaximumHeight(60);
        connect(memo, &QPlainTextEdit::textChanged, this, &AttributesWindow::check);
        textsLayout->addRow(QString::fromUtf8(label), memo);
    }
    pages_->addTab(texts, QStringLiteral("  Texty  "));
    layout->addWidget(pages_);

    // The panel's two actions lead to save() and cancel(); updateActions() shows it only while an
    // edit is pending.
    savePanel_ = save_panel(this, memo_, [this] { save(); }, [this] { cancel(); });
    layout->addWidget(savePanel_);

    auto* buttons = new QHBoxLayout;
    QPushButton* addButton = push(this, "acPridat", QStringLiteral("Přidat"));
    connect(addButton, &QPushButton::clicked, this, &AttributesWindow::add);
    QPushButton* more = push(this, "btDalsi", QStringLiteral("Další..."));
    auto* menu = new QMenu(more);
    QAction* removeAction = menu->addAction(QStringLiteral("Smazat záznam"));
    removeAction->setObjectName(QStringLiteral("acSmazat"));
    connect(removeAction, &QAction::triggered, this, &AttributesWindow::remove);
    connect(more, &QPushButton::clicked, this, [more, menu] { menu->exec(more->mapToGlobal(QPoint(0, more->height()))); });
    QPushButton* print = push(this, "acNahled", QStringLiteral("Náhled"));
    // Prints the records currently listed, that is, with the filter and sort as last read. The
    // table is read again afterwards and the cursor returns to the same ID.
    connect(print, &QPushButton::clicked, this, [this] {
        auto rows = std::make_shared<report::MemoryDataset>(QStringList{
            QStringLiteral("id"), QStringLiteral("nazev"), QStringLiteral("parametry"), QStringLiteral("funkce"),
            QStringLiteral("korekce"), QStringLiteral("a3_ost"), QStringLiteral("ciselnik"), QStringLiteral("regzec_map")});
        for (const AttributeDefinition& a : rows_)
            rows->add_row({a.id, a.nazev, a.parametry, a.funkce, a.korekce, a.a3_ost, a.ciselnik, a.regzec_map});
        report::DataSources sources;
        sources.add(QStringLiteral("atributy"), rows);
        const QString keep = current().id;
        show_template_print(this, QStringLiteral("mz_atributy.fr3"), sources, objectName());
        show_rows(keep);
    });
    QPushButton* codeTest = push(this, "acTestCiselniku", QStringLiteral("Test Číselníku"));
    // Opens the code list named by the current record just to show it; the picked code is dropped.
    connect(codeTest, &QPushButton::clicked, this, [this] {
        try {
            pick_code(current().ciselnik, QString());
        } catch (const std::exception& error) {
            payroll_messages().error(QString::fromUtf8(error.what()));
        }
    });
    QPushButton* employeeTest = push(this, "acTestZamestnancu", QStringLiteral("Test zaměstnanců"));
    connect(employeeTest, &QPushButton::clicked, this, &AttributesWindow::testEmployees);
    auto* month = new QSpinBox(this);
    month->setObjectName(QStringLiteral("seMesic"));
    month->setAccessibleName(QStringLiteral("Měsíc testování"));
    month->setRange(1, 12);
    QPushButton* back = push(this, "acZpet", QStringLiteral("Zpět"));
    // With an edit pending, this button deals with the edit and leaves the window open. Once the
    // question has cleared the changed flag, the form is reloaded from the current record. Without
    // an edit it calls QDialog::reject() directly and so skips the question in the override.
    connect(back, &QPushButton::clicked, this, [this] {
        if (!flags_.changed) return QDialog::reject();
        confirm_leave_edited_record(this, flags_, [this] { save(); });
        if (!flags_.changed) loadRecord();
    });
    for (QPushButton* b : {addButton, more, print, codeTest, employeeTest}) buttons->addWidget(b);
    buttons->addWidget(new QLabel(QStringLiteral("Měsíc testování"), this));
    buttons->addWidget(month);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    // Created once as a child of this window and reused by each employee test.
    test_ = new FunctionTestWindow(this);
    resize(1200, 900);
}

// Sets the window up for the session and the current mode, then runs it modally. The flags are
// reset before rebuild(), so an edit state from an earlier opening does not carry over.
void AttributesWindow::open(const PayrollSession& session) {
    session_ = session;
    if (!testMonthSet_) {
        // Proposes the month before the selected one: 5 gives 4, and 1 wraps round to 12. This
        // happens at the first opening only, so a month set by the user stays for later ones.
        findChild<QSpinBox*>(QStringLiteral("seMesic"))->setValue(session.selected_month > 1 ? session.selected_month - 1 : 12);
        testMonthSet_ = true;
    }
    setWindowTitle(window_caption(QStringLiteral("Atributy"), session.firm_label));
    // Read again at each opening, because the buttons and the read-only state of the fields below
    // depend on it.
    developer_ = module_state().developer_mode;
    findChild<QPushButton*>(QStringLiteral("acPridat"))->setVisible(developer_);
    findChild<QPushButton*>(QStringLiteral("btDalsi"))->setVisible(developer_);
    // Outside developer mode the shared table is only looked at.
    for (QLineEdit* e : pages_->findChildren<QLineEdit*>()) e->setReadOnly(!developer_ || e->objectName() == "edA3" ||
                                                                         e->objectName() == "edFunkce" ||
                                                                         e->objectName() == "edKorekce");
    for (QPlainTextEdit* m : pages_->findChildren<QPlainTextEdit*>()) m->setReadOnly(!developer_);
    flags_ = {};
    rebuild();
    list_->setFocus();
    exec();
}

// Collects the filter widgets into one value. The sort goes over as the plain index of its box, so
// the order of the entries there is part of the contract with read_attributes().
AttributeFilter AttributesWindow::filter() const {
    AttributeFilter f;
    f.sort = findChild<QComboBox*>(QStringLiteral("cbTrideni"))->currentIndex();
    f.id = text_of(this, "edFiltrId");
    f.nazev = text_of(this, "edFiltrNazev");
    f.datovy_typ = text_of(this, "edFiltrDatovyTyp");
    f.a3_ost = text_of(this, "edFiltrA3");
    f.regzec_map_contains = text_of(this, "edFiltrRegzec");
    // Takes the blank entry off the index: blank gives -1, "1:1" gives 0 and "1:N:N" gives 2. The
    // funkce box below works the same way, with "Karta" giving 1.
    f.cetnost = findChild<QComboBox*>(QStringLiteral("cbCetnost"))->currentIndex() - 1;
    f.funkce = findChild<QComboBox*>(QStringLiteral("rgFunkce"))->currentIndex() - 1;
    f.with_code_list = findChild<QCheckBox*>(QStringLiteral("chbCiselniky"))->isChecked();
    f.with_regzec_map = findChild<QCheckBox*>(QStringLiteral("chbRegzecMap"))->isChecked();
    return f;
}

// The ID is taken from the old rows before they are replaced, so the cursor stays on the same
// record if it still passes the filter.
void AttributesWindow::rebuild() { show_rows(current().id); }

// Resets the conditions but leaves the sort as it is. None of these widgets filters by itself when
// it changes, so the table is read once, at the end.
void AttributesWindow::clearFilter() {
    for (const char* name : {"edFiltrId", "edFiltrNazev", "edFiltrDatovyTyp", "edFiltrA3", "edFiltrRegzec"})
        findChild<QLineEdit*>(QLatin1String(name))->clear();
    for (const char* name : {"cbCetnost", "rgFunkce"}) findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(0);
    findChild<QCheckBox*>(QStringLiteral("chbCiselniky"))->setChecked(false);
    findChild<QCheckBox*>(QStringLiteral("chbRegzecMap"))->setChecked(false);
    rebuild();
}

// Reads the table again and picks the row to stand on: the one with keep_id, compared without
// regard to case, otherwise the first, or the last when last_when_gone is set. If reading fails,
// the error is shown and the window carries on with an empty list.
void AttributesWindow::show_rows(const QString& keep_id, bool last_when_gone) {
    try {
        store::Database templates(module_state().templates_folder);
        rows_ = read_attributes(templates, filter());
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        rows_.clear();
    }
    QList<QStringList> cells;
    int keep = last_when_gone ? int(rows_.size()) - 1 : 0;
    for (const AttributeDefinition& a : rows_) {
        if (!keep_id.isEmpty() && a.id.compare(keep_id, Qt::CaseInsensitive) == 0) keep = cells.size();
        cells << QStringList{a.id, a.nazev, a.parametry, QString::number(a.funkce), QString::number(a.korekce), a.a3_ost,
                             multiplicity_names.value(a.cetnost), a.ciselnik, a.regzec_map, a.parametry_test, a.tag_xml,
                             a.periodicita, a.datovy_typ};
    }
    // Filling the grid moves its current cell. The flag makes the handler ignore that, and
    // loadRecord() is called once below, when listRow_ and rows_ agree again.
    flags_.loading = true;
    set_grid_rows(list_, cells, {3, 4});
    // -1 stands for no current record, and current() answers it with a default one.
    listRow_ = cells.isEmpty() ? -1 : qMax(0, keep);
    if (listRow_ >= 0) list_->setCurrentCell(listRow_, 0);
    flags_.loading = false;
    loadRecord();
}

// Gives a copy of the record at listRow_, or a default definition when the list is empty, so
// callers need no check of their own before reading fields.
AttributeDefinition AttributesWindow::current() const {
    return listRow_ >= 0 && listRow_ < rows_.size() ? rows_[listRow_] : AttributeDefinition{};
}

// Fills the form from the current record and drops any pending edit, including a record being
// added.
void AttributesWindow::loadRecord() {
    const AttributeDefinition a = current();
    flags_.loading = true;
    // Tries a line edit first and then a memo, in the same way as text_of().
    const auto set = [this](const char* name, const QString& value) {
        if (auto* e = findChild<QLineEdit*>(QLatin1String(name))) e->setText(value);
        else if (auto* m = findChild<QPlainTextEdit*>(QLatin1String(name))) m->setPlainText(value);
    };
    set("edId", a.id);
    set("edNazev", a.nazev);
    set("edA3", a.a3_ost);
    set("edParametry", a.parametry);
    set("mmKontroly", a.kontroly);
    set("mmPravidla", a.pravidla);
    set("mmInformace", a.informace);
    set("edFunkce", QString::number(a.funkce));
    set("edKorekce", QString::number(a.korekce));
    flags_.loading = false;
    // check() is run for its validation, so that faults already in the stored record show at once.
    // In developer mode it also marks the record as changed, which is untrue for one just loaded,
    // so the flag is lowered again and the buttons are set a second time.
    flags_.changed = flags_.adding = false;
    check();
    flags_.changed = false;
    updateActions();
}

// Runs on each change of a form field. Outside developer mode the record never counts as changed,
// so the save panel stays hidden there.
void AttributesWindow::check() {
    if (flags_.loading) return;
    flags_.changed = developer_;
    // Only the ID and the name are validated. The flags go along with the faults, and
    // updateActions() has to follow because it reads has_errors.
    show_record_faults(memo_, check_attribute_record(text_of(this, "edId"), text_of(this, "edNazev")), flags_);
    updateActions();
}

// Sets the buttons from the flags and the current record. The lookups are not tested for null, so
// each name used here must belong to an existing widget. Adding and the menu with delete are
// blocked while an edit is pending.
void AttributesWindow::updateActions() {
    const AttributeDefinition a = current();
    savePanel_->setVisible(flags_.changed);
    findChild<QPushButton*>(QStringLiteral("acUlozit"))->setEnabled(developer_ && flags_.changed && !flags_.has_errors);
    findChild<QPushButton*>(QStringLiteral("acStorno"))->setEnabled(flags_.changed);
    findChild<QPushButton*>(QStringLiteral("acPridat"))->setEnabled(!flags_.changed);
    findChild<QPushButton*>(QStringLiteral("btDalsi"))->setEnabled(!flags_.changed);
    // Both test buttons go by the record as last read, not by text still being edited in the form.
    findChild<QPushButton*>(QStringLiteral("acTestCiselniku"))->setEnabled(!a.ciselnik.trimmed().isEmpty());
    findChild<QPushButton*>(QStringLiteral("acTestZamestnancu"))->setEnabled(a.funkce >= 1 && a.funkce <= 3);
}

// Empties the form for a new record while the grid keeps its current row; nothing is stored until
// save().
void AttributesWindow::add() {
    if (!developer_ || flags_.changed) return;
    // Without this, each cleared field would run check() on a half-emptied form.
    flags_.loading = true;
    for (const char* name : {"edId", "edNazev", "edA3", "edParametry"}) findChild<QLineEdit*>(QLatin1String(name))->clear();
    for (QPlainTextEdit* m : pages_->findChildren<QPlainTextEdit*>()) m->clear();
    findChild<QLineEdit*>(QStringLiteral("edFunkce"))->setText(QStringLiteral("0"));
    findChild<QLineEdit*>(QStringLiteral("edKorekce"))->setText(QStringLiteral("0"));
    flags_.loading = false;
    // Marks the empty form as changed, which brings up the save panel, and shows the faults of an
    // empty ID and name from the start.
    check();
    flags_.adding = true;
    pages_->setCurrentIndex(0);
    findChild<QLineEdit*>(QStringLiteral("edId"))->setFocus();
}

// Writes the form to the shared table. If that fails, the message is shown and the flags stay as
// they are, so the edit remains open with its text.
void AttributesWindow::save() {
    if (!flags_.changed || flags_.has_errors) return;
    // When a record is edited, starting from a copy of it keeps the values that have no field in
    // the form, such as ciselnik and tag_xml.
    AttributeDefinition a = current();
    a.id = text_of(this, "edId").trimmed();
    a.nazev = text_of(this, "edNazev");
    a.a3_ost = text_of(this, "edA3");
    a.parametry = text_of(this, "edParametry");
    a.funkce = text_of(this, "edFunkce").toInt();
    a.korekce = text_of(this, "edKorekce").toInt();
    a.kontroly = text_of(this, "mmKontroly");
    a.pravidla = text_of(this, "mmPravidla");
    a.informace = text_of(this, "mmInformace");
    const QString keep = current().id;
    try {
        store::Database templates(module_state().templates_folder);
        // The third argument is the ID the record had before the edit, which lets the ID itself be
        // changed; an empty one goes with a new record.
        save_attribute(templates, a, flags_.adding ? QString() : current().id, module_state().developer_mode);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    flags_.changed = flags_.adding = false;
    show_rows(keep);
}

// listRow_ does not move during adding, so giving up a new record brings back the one shown before
// it.
void AttributesWindow::cancel() {
    flags_.changed = flags_.adding = false;
    loadRecord();
}

// The question comes last in the condition, so it is asked only when a delete is possible at all.
void AttributesWindow::remove() {
    if (!developer_ || flags_.changed || listRow_ < 0 || !ask_yes_no(QStringLiteral("Smazat záznam?"), windowTitle())) return;
    // The ID of the next row has to be taken before the table is read again. With rows A, B, C,
    // deleting B leads to C; deleting C leaves this empty, and show_rows() is then told to stand
    // on the last row, B.
    const QString following = listRow_ + 1 < rows_.size() ? rows_[listRow_ + 1].id : QString();
    try {
        store::Database templates(module_state().templates_folder);
        delete_attribute(templates, current().id, module_state().developer_mode);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    show_rows(following, following.isEmpty());
    list_->setFocus();
}

// Repeats the range test of updateActions(), so a call that does not come from the enabled button
// is harmless too. The month comes from the spin box, 1 to 12.
void AttributesWindow::testEmployees() {
    const AttributeDefinition a = current();
    if (a.funkce < 1 || a.funkce > 3) return;
    test_->test(session_.payroll_folder, a, findChild<QSpinBox*>(QStringLiteral("seMesic"))->value());
}

// Escape and closing the window both arrive here, so a pending edit is asked about before the
// dialog goes away.
void AttributesWindow::reject() {
    if (confirm_leave_edited_record(this, flags_, [this] { save(); })) QDialog::reject();
}

// Enter in a filter field applies the filter. The event is consumed, since QDialog would otherwise
// take Enter as a press of its default button.
bool AttributesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The cast holds because the constructor installs this filter on widgets only.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && filterPanel_->isAncestorOf(static_cast<QWidget*>(watched))) {
            rebuild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::payroll
