/*
 * Shows the list of rooms in one window and edits a single room in a modal dialog, on a copy of
 * its record. reload() fills rooms_ and the model in the same order, so a grid row is also an
 * index into rooms_. Adding, copying and changing each prepare an entry, pass it to
 * RoomDialog::edit(), save it through store() if accepted, and then reload the grid with a
 * suitable row selected. The dialog is created at the first edit and reused. The printed list
 * reads the database itself and doesn't depend on what the window has loaded.
 */
#include "assets/windows/rooms_window.h"

#include "assets/windows/asset_form_fields.h"
#include "assets/windows/asset_prints.h"
#include "ledger/core/firm/firm_print_header.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::assets {

RoomDialog::RoomDialog(const QString& firm_label, QWidget* parent) : QDialog(parent), firmLabel_(firm_label) {
    setObjectName(QStringLiteral("TForm38"));
    set_help_topic(this, QStringLiteral("ma_mistnosti"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    number_ = add_form_field(form, this, QStringLiteral("edCislo"), QStringLiteral("Číslo"), 0, FieldInput::Digits, 9);
    name_ = add_form_field(form, this, QStringLiteral("edNazev"), QStringLiteral("Název"), 1, FieldInput::Text, 25);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    save->setShortcut(QKeySequence(Qt::Key_F2));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    bar->addWidget(save);
    bar->addWidget(back);
    layout->addLayout(bar);
    connect(save, &QPushButton::clicked, this, &RoomDialog::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void RoomDialog::save() {
    // An empty field, 0 and 000 all convert to 0, so one test refuses them all. The dialog stays
    // open with the focus in the field to be filled.
    if (number_->text().trimmed().toLongLong() == 0) {
        inform_user(QStringLiteral("Číslo musí být vyplněno."));
        number_->setFocus();
        return;
    }
    if (name_->text().trimmed().isEmpty()) {
        inform_user(QStringLiteral("Název musí být vyplněn."));
        name_->setFocus();
        return;
    }
    accept();
}

// Runs the dialog modally and writes to the caller's room only after acceptance, so a cancelled
// edit leaves it as it was. room.row is never touched here, which lets the caller save to the same
// record and find it again.
bool RoomDialog::edit(const QString& title, CodeListEntry& room) {
    setWindowTitle(window_caption(title, firmLabel_));
    number_->setText(QString::number(room.number));
    name_->setText(room.name);
    number_->setFocus();
    // Has to follow the filling of the fields, so that loading a room doesn't count as an unsaved
    // change.
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    room.number = number_->text().trimmed().toInt();
    room.name = name_->text().trimmed();
    return true;
}

// Escape and the window's close button lead here as well as "Zpět", so this one check covers them
// all. Saving goes through accept() and isn't asked about.
void RoomDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

RoomsWindow::RoomsWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm37"));
    setWindowTitle(session_.caption(QStringLiteral("Místnosti")));
    set_help_topic(this, QStringLiteral("ma_mistnosti"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    const auto button = [&](QAction* a) {
        auto* b = new QToolButton(this);
        // The button takes its name from the action by swapping the prefix: acPridat gives
        // btPridat.
        b->setObjectName(QStringLiteral("bt") + a->objectName().mid(2));
        b->setDefaultAction(a);
        bar->addWidget(b);
    };
    button(addAction(QStringLiteral("acPridat"), QStringLiteral("Přidat"), QKeySequence(Qt::Key_Insert), &RoomsWindow::addRoom));
    button(addAction(QStringLiteral("acOpravit"), QStringLiteral("Opravit"), {}, &RoomsWindow::changeRoom));
    button(addAction(QStringLiteral("acKopirovat"), QStringLiteral("Kopírovat"), QKeySequence(Qt::CTRL | Qt::Key_K),
                     &RoomsWindow::copyRoom));
    button(addAction(QStringLiteral("acSmazat"), QStringLiteral("Smazat"), QKeySequence(Qt::Key_Delete), &RoomsWindow::deleteRoom));
    button(addAction(QStringLiteral("acTisk"), QStringLiteral("Tisk"), {}, &RoomsWindow::printRooms));
    bar->addStretch();
    grid_ = new QTableView(this);
    setup_asset_grid(grid_, QStringLiteral("DBGrid1"));
    model_ = new QStandardItemModel(this);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);
    connect(grid_, &QTableView::doubleClicked, this, &RoomsWindow::changeRoom);
    connect(grid_, &QTableView::activated, this, &RoomsWindow::changeRoom);
    // Must come after the actions and the model are made, because reload() fills the model and
    // looks up four actions by name.
    reload(0);
    resize(520, 560);
}

QAction* RoomsWindow::addAction(const QString& name, const QString& caption, const QKeySequence& key,
                                void (RoomsWindow::*run)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The shortcut works wherever the focus is inside this window, not just in the grid.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
    // This class's own addAction() hides the inherited one, hence the qualified call. It attaches
    // the action to the window itself, so the shortcut doesn't rest on the button alone.
    QWidget::addAction(a);
    actions_.insert(name, a);
    return a;
}

void RoomsWindow::openList() {
    reload(0);
    grid_->setFocus();
}

int RoomsWindow::rowCount() const { return model_->rowCount(); }

// Reads the rooms again and selects the one whose row id is given. An id that isn't found, such as
// that of a deleted room, selects the first row.
void RoomsWindow::reload(qint64 row) {
    rooms_ = code_list_entries(session_.database(), CodeListKind::Rooms);
    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("Číslo"), QStringLiteral("Název")});
    int current = 0;
    for (const CodeListEntry& r : rooms_) {
        // Tested before the row is appended, so rowCount() is the index this room will get. With
        // row ids 7, 3, 9 and row 3 wanted, one row is present at the match and current becomes 1.
        if (r.row == row) current = model_->rowCount();
        auto* number = new QStandardItem(QString::number(r.number));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow({number, new QStandardItem(r.name)});
    }
    if (!rooms_.isEmpty()) grid_->selectRow(current);
    // With no rooms only "Přidat" stays enabled, since the other four need a room to work on.
    for (const char* name : {"acOpravit", "acKopirovat", "acSmazat", "acTisk"})
        actions_.value(QLatin1String(name))->setEnabled(!rooms_.isEmpty());
}

// The pointer leads into rooms_ and holds only until reload() replaces that list. It is null when
// the grid has no current row.
const CodeListEntry* RoomsWindow::current() const {
    const int at = grid_->currentIndex().row();
    return at >= 0 && at < rooms_.size() ? &rooms_[at] : nullptr;
}

qint64 RoomsWindow::store(const CodeListEntry& room) {
    try {
        return save_code_entry(session_.database(), CodeListKind::Rooms, room);
    } catch (const std::exception&) {
        inform_user(QStringLiteral("Údaje se nepodařilo uložit."));
        // In addRoom() and copyRoom() this 0 goes on to reload(), while changeRoom() ignores the
        // result and returns to the room being edited.
        return 0;
    }
}

void RoomsWindow::addRoom() {
    if (!dialog_) dialog_ = new RoomDialog(session_.firmLabel, this);
    // Row 0 marks an entry that has no record yet.
    CodeListEntry room{0, next_code_number(session_.database(), CodeListKind::Rooms), QString()};
    // The current room is remembered first, so that cancelling the dialog brings the selection
    // back to it.
    qint64 row = current() ? current()->row : 0;
    if (dialog_->edit(QStringLiteral("Nový záznam"), room)) row = store(room);
    reload(row);
    grid_->setFocus();
}

void RoomsWindow::copyRoom() {
    const CodeListEntry* from = current();
    if (!from) return;
    if (!dialog_) dialog_ = new RoomDialog(session_.firmLabel, this);
    // Only the name is taken over; the copy gets the next free number and, with row 0, a record of
    // its own.
    CodeListEntry room{0, next_code_number(session_.database(), CodeListKind::Rooms), from->name};
    qint64 row = from->row;
    if (dialog_->edit(QStringLiteral("Kopie záznamu"), room)) row = store(room);
    reload(row);
    grid_->setFocus();
}

void RoomsWindow::changeRoom() {
    const CodeListEntry* at = current();
    if (!at) return;
    if (!dialog_) dialog_ = new RoomDialog(session_.firmLabel, this);
    // Editing a copy keeps rooms_ as loaded if the dialog is cancelled or the save fails. The
    // reload goes by row id, so the room is found again even if its new number moves it in the
    // list.
    CodeListEntry room = *at;
    if (dialog_->edit(QStringLiteral("Oprava záznamu"), room)) store(room);
    reload(room.row);
    grid_->setFocus();
}

void RoomsWindow::deleteRoom() {
    const CodeListEntry* at = current();
    if (!at) return;
    // Items of the register keep the number of a deleted room.
    if (ask_yes_no(QStringLiteral("Smazat místnost?"), QString())) {
        // The id is used before reload(0), which replaces the list that at points into.
        delete_code_entry(session_.database(), CodeListKind::Rooms, at->row);
        reload(0);
    }
    grid_->setFocus();
}

void RoomsWindow::printRooms() {
    // The action is disabled for an empty list, but this method is public and can be called
    // directly.
    if (rooms_.isEmpty()) return;
    print_room_list(session_, this);
    grid_->setFocus();
}

void print_room_list(AssetSession& session, QWidget* parent) {
    // The values given to add_row() below must keep the order of these two columns.
    auto rooms = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("Cislo"), QStringLiteral("Nazev")});
    for (const CodeListEntry& r : code_list_entries(session.database(), CodeListKind::Rooms)) rooms->add_row({r.number, r.name});
    report::DataSources sources;
    sources.add(QStringLiteral("frxDBDataset1"), rooms)
        .add(QStringLiteral("frxDBDataset2"), ledger::firm_print_dataset(asset_firm_setup(session)));
    sources.set(QStringLiteral("rok"), session.year);
    show_template_print(parent, QStringLiteral("ma_seznam_mistnosti.fr3"), sources, QStringLiteral("TForm37"));
}

} // namespace morvel::assets
