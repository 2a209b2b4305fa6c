/*
 * Builds a dialog that joins one shared filter with a tree of reports and a stack of option pages,
 * and starts the report registered for a clicked button. The number stored in a tree item selects
 * the page, a page button passes its name to runReport, and the report found in the registry gets
 * the window itself and asks it for the selection, options and firm data. Widgets are built once
 * in the constructor, while prepare supplies the session, so prepare must run before anything that
 * reads the session. Fields are found by object name, so renaming one means changing its lookups
 * too.
 */
#include "payroll/windows/item_statistics/item_statistics_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employee_choice_parts.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/unnamed_caption.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// The map is a function-local static, constructed on the first call, so a report can register
// itself however early in program start that happens.
QHash<QString, StatisticsReport>& statistics_reports() {
    static QHash<QString, StatisticsReport> reports;
    return reports;
}

const QString statistics_caption = QStringLiteral("Položková statistika");

// The number beside a title is its page index: buildPages puts the controls for number n on
// page(n), and page 0 is left for the prompt. Numbering runs on from 8 here to 9 in
// undated_reports, so another report also needs the count of 12 given to add_report_pages and the
// last loop of buildPages raised.
const ReportEntry dated_reports[] = {{"Prohlížení výplatní listiny", 1},
                                   {"Tisk výplatní listiny (Výpis z VL)", 2},
                                   {"Rozpis nemocenských dávek", 3},
                                   {"Čistá mzda", 4},
                                   {"Podklady pro Evidenční listy", 5},
                                   {"Rozpis zdravotního pojištění", 6},
                                   {"Měsíční, denní a hodinové průměry", 7},
                                   {"Evidenční a přepočtené stavy pracovníků", 8}};
// buildTree measures the title at index 3 to set the tree's width, so reordering or shortening
// this table affects that too.
const ReportEntry undated_reports[] = {{"Čerpání dovolené", 9},
                                     {"Přesčasy", 10},
                                     {"Noční práce", 11},
                                     {"Děti uplatňované pro daňové zvýhodnění", 12}};

// Qt makes radio buttons with the same parent exclude each other, so the parent passed here
// decides the group. The name is the one isChecked looks up, and checked marks the default of the
// group.
QRadioButton* statistics_radio(QWidget* parent, const char* name, const QString& caption, bool checked = false) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    r->setChecked(checked);
    return r;
}

QLabel* statistics_note(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

// QHash::insert overwrites, so a second registration under the same button replaces the first.
void register_statistics_report(const QString& button, StatisticsReport report) {
    statistics_reports().insert(button, std::move(report));
}

// session_ and windows_ are still null when this returns. style_form comes last so that it is
// called on a window whose child widgets all exist.
ItemStatisticsWindow::ItemStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm31"));
    setWindowTitle(window_caption(statistics_caption));
    set_help_topic(this, QStringLiteral("mz_polozkova_statistika"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    body->addWidget(tree_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl2"));
    body->addWidget(pages_, 1);
    auto* filter = new QGroupBox(this);
    filter->setObjectName(QStringLiteral("pnFiltr"));
    body->addWidget(filter);
    layout->addLayout(body, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    buildTree();
    buildPages();
    buildFilter(filter);
    style_form(this);
}

void ItemStatisticsWindow::buildTree() {
    auto group = [this](const QString& text, const ReportEntry* entries, int count) {
        add_report_group(tree_, text, entries, count);
    };
    group(QStringLiteral("Sestavy s vymezením časového období"), dated_reports, int(std::size(dated_reports)));
    group(QStringLiteral("Sestavy bez vymezení časového období"), undated_reports, int(std::size(undated_reports)));
    tree_->expandAll();
    // Leaves room for this title plus 64 pixels, measured with the font the tree has at this
    // point, before style_form runs.
    tree_->setMinimumWidth(tree_->fontMetrics().horizontalAdvance(QString::fromUtf8(undated_reports[3].text)) + 64);
    // Qt passes a null item when the tree loses its current item, and the page then stays as it
    // is. An item without a stored number gives 0 from toInt and so leads to page 0.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) pages_->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    });
    // Enter on a report goes to the first control of its page.
    connect(tree_, &QTreeWidget::itemActivated, this, [this] { focus_first_control(pages_->currentWidget(), this); });
}

// Fills the panel from top to bottom, with row as the next grid line to use. The field names given
// here are the ones selection() and clearSelection() read back.
void ItemStatisticsWindow::buildFilter(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    int row = 0;
    // Puts the caption in column 0 of the current row but returns the from-to fields unplaced, so
    // the caller can still add to them. row is captured by reference, so the caller must advance
    // it only after this call, as the row++ in the addLayout calls does.
    auto pair = [&](const QString& caption, const char* from, const char* to, int length) {
        grid->addWidget(new QLabel(caption, panel), row, 0);
        auto* first = number_edit(panel, QLatin1String(from), length);
        auto* last = number_edit(panel, QLatin1String(to), length);
        auto* range = new QHBoxLayout;
        auto* fromLabel = new QLabel(QStringLiteral("Od"), panel);
        fromLabel->setBuddy(first);
        range->addWidget(fromLabel);
        range->addWidget(first);
        auto* toLabel = new QLabel(QStringLiteral("Do"), panel);
        toLabel->setBuddy(last);
        range->addWidget(toLabel);
        range->addWidget(last);
        range->addStretch(1);
        return range;
    };
    QHBoxLayout* months = pair(QStringLiteral("Měsíc"), "Edit1", "Edit2", 2);
    grid->addLayout(months, row++, 1, 1, 2, Qt::AlignLeft);
    QHBoxLayout* numbers = pair(QStringLiteral("Číslo"), "Edit3", "Edit4", 6);
    auto* overview = push(panel, "BitBtn1", QStringLiteral("..."));
    overview->setToolTip(QStringLiteral("Přehled pracovníků"));
    // Calling an empty std::function throws, so the picker is tested first. The focus goes to the
    // lower employee number with or without a picker.
    connect(overview, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
        edit(QStringLiteral("Edit3"))->setFocus();
    });
    // pair leaves five items in the layout: label, field, label, field and stretch. Inserting at 5
    // - 1 = 4 puts the button right after the last field and keeps the stretch at the end.
    numbers->insertWidget(numbers->count() - 1, overview);
    grid->addLayout(numbers, row++, 1, 1, 2, Qt::AlignLeft);
    // selection() and clearSelection() rely on the aspect fields being named Edit11 to Edit20, and
    // prepare() on all ten labels in aspectNames_ being set.
    add_aspect_rows(grid, row, panel, aspectNames_);
    auto* all = push(panel, "BitBtn2", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, &ItemStatisticsWindow::clearSelection);
    grid->addWidget(all, row++, 1);
    grid->addWidget(sort_choice(panel, byNumber_, alphabetical_), row++, 0, 1, 3);
    // The row after the sort choice is empty and takes the spare height, which keeps the filter
    // together at the top.
    grid->setRowStretch(row, 1);
}

// QStackedWidget gives null for an index outside the stack; the callers here stay within 0 to 12.
QWidget* ItemStatisticsWindow::page(int index) const { return pages_->widget(index); }

// The lambda keeps the bare pointer, so name must outlive the window; the callers pass string
// literals. The same name is the key under which the report has to be registered.
void ItemStatisticsWindow::reportButton(QWidget* page, const char* name, const QString& caption) {
    connect(add_page_button(page, name, caption), &QPushButton::clicked, this,
            [this, name] { runReport(QLatin1String(name)); });
}

// add_report_pages must come first, since everything after it fetches a page and appends to its
// layout. The casts below also require that layout to be a QVBoxLayout.
void ItemStatisticsWindow::buildPages() {
    add_report_pages(pages_, 12,
                     {{dated_reports, int(std::size(dated_reports))}, {undated_reports, int(std::size(undated_reports))}},
                     QStringLiteral("Vyberte si z nabídky sestavu"));
    // Appends at the bottom of the page, so the order of the calls is the order on the screen.
    auto add = [this](int n, QWidget* w) { page(n)->layout()->addWidget(w); };
    // The caption shares a line with its field, so the wrapping that statistics_note switches on
    // is switched off again.
    auto labelled = [this](int n, const char* label, const QString& caption, QWidget* field) {
        auto* row = new QHBoxLayout;
        auto* l = statistics_note(page(n), label, caption);
        l->setWordWrap(false);
        l->setBuddy(field);
        row->addWidget(l);
        row->addWidget(field);
        row->addStretch();
        static_cast<QVBoxLayout*>(page(n)->layout())->addLayout(row);
    };

    add(1, statistics_radio(page(1), "scTyp1", QStringLiteral("podle měsíců"), true));
    add(1, statistics_radio(page(1), "scTyp2", QStringLiteral("sumárně za všechny měsíce")));
    reportButton(page(1), "Button6", QStringLiteral("Pokračovat..."));

    reportButton(page(2), "Button8", QStringLiteral("Pokračovat..."));

    add(3, statistics_radio(page(3), "RadioButton3", QStringLiteral("třídit měsíc - pracovník"), true));
    add(3, statistics_radio(page(3), "RadioButton4", QStringLiteral("třídit pracovník - měsíc")));
    reportButton(page(3), "Button4", QStringLiteral("Náhled"));

    labelled(4, "Label16", QStringLiteral("Sloupec, kde je vrácení daně"),
             number_edit(page(4), QStringLiteral("Edit30"), 2));
    reportButton(page(4), "Button9", QStringLiteral("Náhled"));
    reportButton(page(4), "Button14", QStringLiteral("Potvrzení"));

    reportButton(page(5), "Button13", QStringLiteral("Náhled"));

    labelled(6, "Label19", QStringLiteral("Pro zdravotní pojišťovnu číslo"),
             number_edit(page(6), QStringLiteral("Edit31"), 2));
    add(6, statistics_note(page(6), "Label21", QStringLiteral("Ponechte prázdné pro všechny pojišťovny")));
    // The radio buttons are children of the group box, not of the page, so they form a group of
    // their own. Their names run backwards from 14 to 11, and the default is the last one,
    // RadioButton11.
    auto* grouping = new QGroupBox(QStringLiteral("Třídění"), page(6));
    grouping->setObjectName(QStringLiteral("GroupBox3"));
    auto* groupingLayout = new QVBoxLayout(grouping);
    groupingLayout->addWidget(statistics_radio(grouping, "RadioButton14", QStringLiteral("pracovník-měsíc")));
    groupingLayout->addWidget(statistics_radio(grouping, "RadioButton13", QStringLiteral("měsíc-pracovník")));
    groupingLayout->addWidget(statistics_radio(grouping, "RadioButton12", QStringLiteral("měsíc-ústav-pracovník")));
    groupingLayout->addWidget(statistics_radio(grouping, "RadioButton11", QStringLiteral("ústav-měsíc-pracovník"), true));
    add(6, grouping);
    reportButton(page(6), "Button10", QStringLiteral("Náhled"));

    reportButton(page(7), "Button16", QStringLiteral("Náhled"));

    // Starts at 0, the value the note tells employers other than schools to enter. It is not part
    // of the shared filter, so clearSelection leaves it alone.
    auto* teachers = number_edit(page(8), QStringLiteral("Edit32"), 2);
    teachers->setText(QStringLiteral("0"));
    add(8, statistics_note(page(8), "Label54",
                           QStringLiteral("Školská zařízení zadají číslo volitelného hlediska osobní karty, ve kterém je "
                                          "kódování učitelů (1) a učitelů praktického výcviku (2). Ostatní zaměstnavatelé "
                                          "zadají nulu.")));
    labelled(8, "Label55", QStringLiteral("Volitelné hledisko"), teachers);
    add(8, statistics_radio(page(8), "RadioButton21", QStringLiteral("položkově - všichni")));
    add(8, statistics_radio(page(8), "RadioButton22", QStringLiteral("položkově - jen s údaji"), true));
    add(8, statistics_radio(page(8), "RadioButton23", QStringLiteral("jen sumární údaje")));
    reportButton(page(8), "Button7", QStringLiteral("Náhled"));

    // This page gets only a note and no report button, so no report can be started from it.
    add(9, statistics_note(page(9), "Label60",
                           QStringLiteral("Nová přepracovaná sestava byla umístěna  do volby Pracovníci > Výstupy")));

    reportButton(page(10), "Button11", QStringLiteral("Náhled"));

    add(11, statistics_note(page(11), "Label61",
                            QStringLiteral("Sloupec a pozice ve sloupci se zadávají v doplňujících parametrech")));
    reportButton(page(11), "Button12", QStringLiteral("Náhled"));

    reportButton(page(12), "Button15", QStringLiteral("Náhled"));

    // Has to follow all other additions, because the stretch must be the last item to push the
    // controls to the top. The loop starts at 0 to include the prompt page, 13 pages in all.
    for (int n = 0; n <= 12; ++n) static_cast<QVBoxLayout*>(page(n)->layout())->addStretch();
}

// Keeps the addresses of both arguments, not copies, so they must live as long as the window uses
// them.
void ItemStatisticsWindow::prepare(PayrollSession& session, TaskWindows& windows) {
    session_ = &session;
    windows_ = &windows;
    setWindowTitle(window_caption(statistics_caption, session.firm_label));
    for (int k = 0; k < 10; ++k) aspectNames_[k]->setText(shown_caption(session.settings.optional_aspect_names[k],
                                                                       QStringLiteral("nezadáno")));
    tree_->expandAll();
    // Making the first heading current may switch the page through currentItemChanged, but not if
    // it was current already. Setting page 0 afterwards gives the same start in both cases.
    tree_->setCurrentItem(tree_->topLevelItem(0));
    pages_->setCurrentIndex(0);
    tree_->setFocus();
}

// Searches all descendants of the window and gives null when no line edit has the name. Names of
// edits must therefore be unique across the filter and all the pages.
QLineEdit* ItemStatisticsWindow::edit(const QString& name) const { return findChild<QLineEdit*>(name); }

// An unknown name counts as not checked, so a misspelt one gives false without any error.
bool ItemStatisticsWindow::isChecked(const QString& radio) const {
    const auto* r = findChild<QRadioButton*>(radio);
    return r && r->isChecked();
}

// Empties the employee range and the ten aspects, from Edit11 for k = 0 to Edit20 for k = 9. The
// months and the sort order keep their values.
void ItemStatisticsWindow::clearSelection() {
    edit(QStringLiteral("Edit3"))->clear();
    edit(QStringLiteral("Edit4"))->clear();
    for (int k = 0; k < 10; ++k) edit(QStringLiteral("Edit%1").arg(11 + k))->clear();
    edit(QStringLiteral("Edit1"))->setFocus();
}

// Passes on the raw texts and leaves the checking to StatisticsSelection::parse, which refuses a
// value by throwing. Only that fault is handled here; other exceptions go on to the caller.
std::optional<StatisticsSelection> ItemStatisticsWindow::selection() {
    StatisticsSelectionTexts texts;
    texts.month_from = edit(QStringLiteral("Edit1"))->text();
    texts.month_to = edit(QStringLiteral("Edit2"))->text();
    texts.employees.from = edit(QStringLiteral("Edit3"))->text();
    texts.employees.to = edit(QStringLiteral("Edit4"))->text();
    for (int k = 0; k < 10; ++k) texts.employees.aspects[k] = edit(QStringLiteral("Edit%1").arg(11 + k))->text();
    texts.alphabetical = alphabetical_->isChecked();
    try {
        return StatisticsSelection::parse(texts);
    } catch (const StatisticsSelectionFault& fault) {
        payroll_messages().inform(fault.text);
        // The fault names the edit to correct. If no edit has that name, the message has still
        // been shown and only the focus stays where it was.
        if (QLineEdit* e = edit(fault.edit)) e->setFocus();
        return std::nullopt;
    }
}

bool ItemStatisticsWindow::payListsFound() {
    store::Database payroll(session_->payroll_folder);
    if (any_pay_list(payroll)) return true;
    payroll_messages().inform(no_pay_lists_text);
    return false;
}

// The Database object lives until the function returns, so it also exists while the question is on
// the screen.
bool ItemStatisticsWindow::missingMonthsAccepted(const StatisticsSelection& selection) {
    store::Database payroll(session_->payroll_folder);
    const QStringList missing = missing_pay_lists(payroll, selection);
    return missing.isEmpty() || ask_yes_no(missing_pay_lists_question(missing), windowTitle());
}

// The pay lists are checked first, so with none present the user gets that message alone and the
// typed fields are not examined. An empty result has already been explained to the user, and the
// caller can simply stop.
std::optional<StatisticsSelection> ItemStatisticsWindow::checkedSelection() {
    if (!payListsFound()) return std::nullopt;
    return selection();
}

// Reads the ledger folder on each call and caches nothing, so a report that needs the setup
// repeatedly should keep the result.
ledger::FirmSetup ItemStatisticsWindow::firm() const {
    store::Database ledger(session_->ledger_folder);
    return ledger::read_firm_setup(ledger);
}

void ItemStatisticsWindow::preview(const report::Report& report, const report::DataSources& sources, const QString& form) {
    show_report_preview(this, report, sources, form);
}

// The iterator points into the registry while the report runs, so a report must not register
// another one from inside its own call.
void ItemStatisticsWindow::runReport(const QString& button) {
    const auto report = statistics_reports().constFind(button);
    if (report == statistics_reports().constEnd()) {
        payroll_messages().inform(not_available_text());
        return;
    }
    // Reports run from a button's click, and Qt does not support exceptions leaving a slot. Those
    // derived from std::exception end here as an error message, and the window stays usable.
    try {
        (*report)(*this);
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace morvel::payroll
