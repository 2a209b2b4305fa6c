/*
 * Offers two independent groups of herd reports in one dialog: lists as of the end of a month, and
 * animals that entered or left within a span of months. The first group's buttons depend on
 * judgeMonth, which follows the month field. The second group checks its period only when printing
 * and turns a faulty one down with a message. Both paths turn the fields into a selection and an
 * order, query the session's database and pass the result to show_report_print. The heading field
 * at the bottom serves the item lists and the moved animals alike.
 */
#include "livestock/windows/reports/item_lists_window.h"

#include "livestock/core/reports/item_lists.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

ItemListsWindow::ItemListsWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm25"));
    set_help_topic(this, QStringLiteral("zv_polozkove_seznamy"));
    auto* layout = new QVBoxLayout(this);
    // The grid is installed on the group box, so widgets created with the dialog as parent are
    // taken over by the box once they are added.
    const auto panel = [&](const QString& title) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        layout->addWidget(box);
        return grid;
    };
    // Unlike a running counter, the row is passed in, because buttons share the same rows in
    // column 3.
    const auto edit = [&](QGridLayout* grid, const QString& name, const QString& caption, int length, int row) {
        auto* label = new QLabel(caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(80);
        attach_integer_filter(e, minus_never, length);
        label->setBuddy(e);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    const auto choice = [&](QGridLayout* grid, const QString& name, const QStringList& items, int row) {
        auto* label = new QLabel(QStringLiteral("Třídění"), this);
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(items);
        label->setBuddy(c);
        grid->addWidget(label, row, 0);
        // Spans columns 1 and 2, so the long sorting texts get more room than the number fields.
        grid->addWidget(c, row, 1, 1, 2);
        return c;
    };
    const auto button = [&](QGridLayout* grid, const QString& name, const QString& caption, int row, int column) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        grid->addWidget(b, row, column);
        return b;
    };
    QGridLayout* month = panel(QStringLiteral("Seznam zvířat ke konci měsíce"));
    month_ = edit(month, QStringLiteral("Edit1"), QStringLiteral("Na konci měsíce"), 2, 0);
    from_ = edit(month, QStringLiteral("Edit2"), QStringLiteral("Kategorie od"), 3, 1);
    to_ = edit(month, QStringLiteral("Edit3"), QStringLiteral("do"), 3, 2);
    stable_ = edit(month, QStringLiteral("Edit4"), QStringLiteral("Stáj"), 2, 3);
    sorting_ = choice(month, QStringLiteral("scTrideni"), {QStringLiteral("Kategorie - Stáj"), QStringLiteral("Stáj - Kategorie")}, 4);
    auto* items = button(month, QStringLiteral("Button2"), QStringLiteral("Položkový seznam"), 0, 3);
    auto* inventory = button(month, QStringLiteral("Button7"), QStringLiteral("Inventární seznam"), 1, 3);
    auto* tax = button(month, QStringLiteral("Button6"), QStringLiteral("Daňové údaje"), 2, 3);
    auto* recapitulation = button(month, QStringLiteral("Button5"), QStringLiteral("Rekapitulace DHM"), 3, 3);
    // Holds just the four buttons that need month_. The two for moved animals stay out, as they
    // work from their own period and must remain usable while month_ is empty. The list has to be
    // filled before judgeMonth runs.
    month_buttons_ = {items, inventory, tax, recapitulation};

    QGridLayout* moved = panel(QStringLiteral("Vyřazená a zařazená zvířata"));
    moved->addWidget(new QLabel(QStringLiteral("Období - měsíc"), this), 0, 0, 1, 2);
    months_from_ = edit(moved, QStringLiteral("Edit11"), QStringLiteral("Od"), 2, 1);
    months_to_ = edit(moved, QStringLiteral("Edit12"), QStringLiteral("Do"), 2, 2);
    moved_from_ = edit(moved, QStringLiteral("Edit13"), QStringLiteral("Kategorie od"), 3, 3);
    moved_to_ = edit(moved, QStringLiteral("Edit14"), QStringLiteral("Kategorie do"), 3, 4);
    moved_stable_ = edit(moved, QStringLiteral("Edit15"), QStringLiteral("Stáj číslo"), 2, 5);
    // The position of each entry is cast straight to MovedOrder in printMoved, so this list and
    // the enum must keep the same order.
    moved_sorting_ = choice(moved, QStringLiteral("ComboBox1"),
                            {QStringLiteral("Měsíc - Inventární číslo"), QStringLiteral("Měsíc - Kategorie - Inventární číslo"),
                             QStringLiteral("Měsíc - Datum"), QStringLiteral("Měsíc - Kategorie - Datum")},
                            6);
    auto* entered = button(moved, QStringLiteral("Button3"), QStringLiteral("Zařazená zvířata"), 1, 3);
    auto* removed = button(moved, QStringLiteral("Button4"), QStringLiteral("Vyřazená zvířata"), 2, 3);

    auto* bottom = new QHBoxLayout;
    auto* heading_label = new QLabel(QStringLiteral("Nadpis sestavy"), this);
    heading_ = new QLineEdit(this);
    heading_->setObjectName(QStringLiteral("Edit21"));
    heading_label->setBuddy(heading_);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    bottom->addWidget(heading_label);
    bottom->addWidget(heading_, 1);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    connect(month_, &QLineEdit::textChanged, this, &ItemListsWindow::judgeMonth);
    // The three lists share one method and differ only in the kind given here, which travels as an
    // int and is cast back to ItemListKind there.
    connect(items, &QPushButton::clicked, this, [this] { printItemList(int(ItemListKind::Items)); });
    connect(inventory, &QPushButton::clicked, this, [this] { printItemList(int(ItemListKind::Inventory)); });
    connect(tax, &QPushButton::clicked, this, [this] { printItemList(int(ItemListKind::Tax)); });
    connect(recapitulation, &QPushButton::clicked, this, &ItemListsWindow::printRecapitulation);
    // The lambda supplies the direction. A direct connection would pass the checked flag of
    // clicked, which is false for a plain button, and both buttons would list entered animals.
    connect(entered, &QPushButton::clicked, this, [this] { printMoved(false); });
    connect(removed, &QPushButton::clicked, this, [this] { printMoved(true); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    judgeMonth();
    resize(620, 520);
}

// Only the sorting of the month lists is reset; the number fields, the heading and the sorting of
// moved animals keep their state between openings.
void ItemListsWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Položkové seznamy zvířat")));
    sorting_->setCurrentIndex(0);
    judgeMonth();
    month_->setFocus();
    month_->selectAll();
    exec();
}

// Blank text converts to 0, so the month lists stay closed until the field holds 1 to 12.
void ItemListsWindow::judgeMonth() {
    const int month = month_->text().toInt();
    for (QPushButton* b : month_buttons_) b->setEnabled(month >= 1 && month <= 12);
}

// Kind must be the int value of an ItemListKind, and the month must already be valid, as the
// button state ensures. The selection and order go to the query and to the report, so the printout
// describes the same choice that was loaded.
void ItemListsWindow::printItemList(int kind) {
    const int month = month_->text().toInt();
    const HerdSelection selection = herd_selection(from_->text(), to_->text(), stable_->text(), 101);
    const ItemListOrder order = sorting_->currentIndex() == 0 ? ItemListOrder::CategoryStable : ItemListOrder::StableCategory;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The last argument is true only for the tax list; the other two kinds load their animals
    // without it.
    const auto animals = item_list_animals(session_.database(), selection, month, order, kind == int(ItemListKind::Tax));
    QApplication::restoreOverrideCursor();
    show_report_print(this,
                      item_list_report(ItemListKind(kind), livestock_print_head(session_), month, selection, order,
                                       heading_->text()),
                      item_list_sources(ItemListKind(kind), animals, session_.lists, order), objectName());
    month_->setFocus();
}

// Works from the month alone: the category range, stable, sorting and heading typed in the window
// have no effect on this report.
void ItemListsWindow::printRecapitulation() {
    const int month = month_->text().toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto lines = herd_recapitulation(session_.database(), session_.lists, month);
    QApplication::restoreOverrideCursor();
    show_report_print(this, recapitulation_report(livestock_print_head(session_), month),
                      recapitulation_sources(lines, session_.lists), objectName());
    month_->setFocus();
}

// Removed chooses between animals that left and those that entered; the fields and checks are the
// same for both.
void ItemListsWindow::printMoved(bool removed) {
    // A blank limit means the end of the year on its side: nothing in "Od" and 3 in "Do" gives
    // months 1 to 3, and two blanks give 1 to 12. A typed 0 isn't blank, so it reaches the check
    // below as 0.
    const int from = months_from_->text().trimmed().isEmpty() ? 1 : months_from_->text().toInt();
    const int to = months_to_->text().trimmed().isEmpty() ? 12 : months_to_->text().toInt();
    const QString fault = moved_months_fault(from, to);
    // An empty text means the period is accepted. Otherwise the user is told and put back in the
    // first month field, before any query runs or the wait cursor is set.
    if (!fault.isEmpty()) {
        inform_user(fault);
        months_from_->setFocus();
        return;
    }
    const HerdSelection selection = herd_selection(moved_from_->text(), moved_to_->text(), moved_stable_->text(), 101);
    // Relies on an entry being selected, since the index becomes the enum value without a check.
    const MovedOrder order = MovedOrder(moved_sorting_->currentIndex());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto animals = moved_animals(session_.database(), removed, from, to, selection, order);
    QApplication::restoreOverrideCursor();
    show_report_print(this,
                      moved_animals_report(livestock_print_head(session_), removed, from, to, selection, order,
                                           heading_->text()),
                      moved_animals_sources(animals, session_.lists, session_.year), objectName());
    months_from_->setFocus();
}

} // namespace morvel::livestock
