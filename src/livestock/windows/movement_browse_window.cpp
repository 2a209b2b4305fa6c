#include "livestock/windows/movement_browse_window.h"

#include "livestock/core/browse/movement_deletion.h"
#include "livestock/windows/movement_correction_window.h"
#include "livestock/windows/number_and_name.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace morvel::livestock {

namespace {

const char* const order_names[] = {"netříděno",
                                   "doklad",
                                   "kategorie - pohyb",
                                   "kategorie - stáj - pohyb",
                                   "měsíc - doklad",
                                   "měsíc - datum",
                                   "měsíc - kategorie - pohyb",
                                   "měsíc - kategorie - datum",
                                   "měsíc - kategorie - stáj - datum"};

// Whether row a goes before row b in the order `entry`; equal keys keep the written order.
bool before(int entry, const MovementRow& a, const MovementRow& b) {
    const int da = a.date.days(), db = b.date.days();
    switch (entry) {
    case 1: return a.document < b.document;
    case 2: return std::tie(a.category, a.movement) < std::tie(b.category, b.movement);
    case 3: return std::tie(a.category, a.stable, a.movement) < std::tie(b.category, b.stable, b.movement);
    case 4: return std::tie(a.month, a.document) < std::tie(b.month, b.document);
    case 5: return std::tie(a.month, da) < std::tie(b.month, db);
    case 6: return std::tie(a.month, a.category, a.movement) < std::tie(b.month, b.category, b.movement);
    case 7: return std::tie(a.month, a.category, da) < std::tie(b.month, b.category, db);
    case 8: return std::tie(a.month, a.category, a.stable, da) < std::tie(b.month, b.category, b.stable, db);
    default: return false;
    }
}


} // namespace

MovementBrowseWindow::MovementBrowseWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm18"));
    set_help_topic(this, QStringLiteral("zv_prohlizeni"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* order_label = new QLabel(QStringLiteral("Třídění"), this);
    order_box_ = new QComboBox(this);
    order_box_->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* name : order_names) order_box_->addItem(QString::fromUtf8(name));
    order_label->setBuddy(order_box_);
    delete_ = new QPushButton(QStringLiteral("Vypustit věty od kurzoru do konce souboru"), this);
    delete_->setObjectName(QStringLiteral("Button2"));
    delete_->setAutoDefault(false);
    correct_ = new QPushButton(QStringLiteral("Opravit"), this);
    correct_->setObjectName(QStringLiteral("btOpravit"));
    correct_->setAutoDefault(false);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    top->addWidget(order_label);
    top->addWidget(order_box_);
    top->addStretch();
    top->addWidget(correct_);
    top->addWidget(delete_);
    top->addWidget(back);
    layout->addLayout(top);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    const QStringList titles{"Měs. zúčt.", "Kategorie", "Stáj",      "Pohyb",       "Doklad",  "Datum",
                             "Kusy hrom.", "Kg hrom.",  "Cena hrom.", "Kč hrom.",    "Inv. číslo", "Kusy pol.",
                             "Kg pol.",    "Kč ne DAZ", "Kč DAZ",    "Odkud - kam", "ÚE zař.", "ÚE vyř.",
                             "Pův. Pocitadlo"};
    grid_->setColumnCount(int(titles.size()));
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    layout->addWidget(grid_, 1);

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* details = new QGridLayout(box);
    description_ = new QLabel(box);
    description_->setObjectName(QStringLiteral("lbOmezeni"));
    direction_ = new QLabel(box);
    direction_->setObjectName(QStringLiteral("lbPrijemVydej"));
    direction_->setStyleSheet(QStringLiteral("font-weight: bold"));
    kind_ = new QLabel(box);
    kind_->setObjectName(QStringLiteral("lbEvidence"));
    daz_ = new QLabel(QStringLiteral(" DAZ "), box);
    daz_->setObjectName(QStringLiteral("lbDaz"));
    details->addWidget(description_, 0, 0, 1, 6);
    details->addWidget(direction_, 1, 0, 1, 2);
    details->addWidget(kind_, 1, 2, 1, 2);
    const QList<std::pair<const char*, const char*>> fields{
        {"Kategorie", "lbKategorie"}, {"Stáj", "lbStaj"},           {"Pohyb", "lbPohyb"},
        {"Měsíc", "lbMesic"},         {"Doklad", "lbDoklad"},       {"Datum", "lbDatum"},
        {"Text", "lbText"},           {"Odkud-Kam", "lbOdkudKam"},  {"Kusy", "lbKusy"},
        {"Kilogramy", "lbKg"},        {"Cena", "lbCena"},           {"Inventární číslo", "lbInvCislo"},
        {"Celkem Kč", "lbCelkem"}};
    for (int i = 0; i < fields.size(); ++i) {
        auto* caption = new QLabel(QString::fromUtf8(fields[i].first), box);
        auto* value = new QLabel(box);
        value->setObjectName(QLatin1String(fields[i].second));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setBuddy(value);
        const int row = 2 + i % 5, column = (i / 5) * 2;
        details->addWidget(caption, row, column);
        details->addWidget(value, row, column + 1);
        detail_.insert(QString::fromUtf8(fields[i].first), value);
    }
    details->addWidget(daz_, 6, 5);
    layout->addWidget(box);

    connect(order_box_, &QComboBox::activated, this, [this](int entry) { setOrder(entry); });
    connect(delete_, &QPushButton::clicked, this, &MovementBrowseWindow::deleteToEnd);
    connect(correct_, &QPushButton::clicked, this, &MovementBrowseWindow::correctCurrent);
    connect(grid_, &QTableWidget::activated, this, &MovementBrowseWindow::correctCurrent);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { show_detail(); });
    resize(1200, 720);
}

int MovementBrowseWindow::openBrowse(QList<MovementRow> rows, const QString& description, bool limited) {
    setWindowTitle(session_.caption(QStringLiteral("Prohlížení pohybů")));
    rows_ = std::move(rows);
    limited_ = limited;
    changed_ = false;
    description_->setText(description);
    order_box_->setCurrentIndex(0);
    setOrder(0);
    if (!order_.isEmpty()) grid_->setCurrentCell(int(order_.size()) - 1, 0);
    show_detail();
    grid_->setFocus();
    return exec();
}

void MovementBrowseWindow::setOrder(int entry) {
    // The current movement stays current in the new order.
    const int current = current_row();
    order_.clear();
    for (int i = 0; i < rows_.size(); ++i) order_ << i;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return before(entry, rows_[a], rows_[b]); });
    delete_->setEnabled(entry == 0);
    fill_grid();
    const int at = int(order_.indexOf(current));
    if (at >= 0) grid_->setCurrentCell(at, 0);
    grid_->setFocus();
}

void MovementBrowseWindow::fill_grid() {
    grid_->clearContents();
    grid_->setRowCount(int(order_.size()));
    for (int r = 0; r < order_.size(); ++r) {
        const MovementRow& m = rows_[order_[r]];
        const bool group = m.type == GroupMovementRow;
        const QStringList cells{QString::number(m.month),
                                QString::number(m.category),
                                QString::number(m.stable),
                                QString::number(m.movement),
                                QString::number(m.document),
                                date_to_text_or(m.date, QString()),
                                group ? int_or_dots(m.group_pieces) : QString(),
                                group ? grouped_or_dots(m.group_kg) : QString(),
                                group ? grouped_or_dots(m.group_price) : QString(),
                                group ? grouped_or_dots(m.group_crowns) : QString(),
                                group ? QString() : whole_or_empty(m.number),
                                group ? QString() : int_or_dots(m.item_pieces),
                                group ? QString() : grouped_or_dots(m.item_kg),
                                group ? QString() : grouped_or_dots(m.item_crowns),
                                group ? QString() : grouped_or_dots(m.item_asset_value),
                                whole_or_empty(m.partner),
                                m.register_entry,
                                m.register_removal,
                                QString::number(m.source)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != 5 && c < 16) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (m.movement > 49) item->setForeground(Qt::red);
            grid_->setItem(r, c, item);
        }
    }
    grid_->resizeColumnsToContents();
}

int MovementBrowseWindow::current_row() const {
    const int r = grid_->currentRow();
    return r >= 0 && r < order_.size() ? order_[r] : -1;
}

void MovementBrowseWindow::show_detail() {
    const int i = current_row();
    const MovementRow m = i >= 0 ? rows_[i] : MovementRow();
    correct_->setEnabled(m.type == GroupMovementRow || m.type == AnimalEntryRow || m.type == AnimalRemovalRow);
    const LivestockCodeLists& lists = session_.lists;
    detail_[QStringLiteral("Kategorie")]->setText(number_and_name(m.category, lists.category_name(m.category)));
    detail_[QStringLiteral("Stáj")]->setText(number_and_name(m.stable, lists.stable_name(m.stable)));
    detail_[QStringLiteral("Pohyb")]->setText(number_and_name(m.movement, lists.movement_name(m.movement)));
    detail_[QStringLiteral("Měsíc")]->setText(m.month >= 1 && m.month <= 12 ? month_name(m.month, session_.year)
                                                                             : QStringLiteral("..."));
    detail_[QStringLiteral("Doklad")]->setText(QString::number(m.document));
    detail_[QStringLiteral("Datum")]->setText(date_to_text_or(m.date, QStringLiteral("...")));
    detail_[QStringLiteral("Text")]->setText(m.text);
    detail_[QStringLiteral("Odkud-Kam")]->setText(std::abs(m.partner) <= 0.01 ? QStringLiteral("...")
                                                                              : QString::number(m.partner, 'f', 0));
    direction_->setText(m.movement > 49 ? QStringLiteral("Výdej") : QStringLiteral("Příjem"));
    if (lists.record_kind(m.category) == GroupRecords) {
        kind_->setText(QStringLiteral("Hromadná evidence"));
        kind_->setStyleSheet(QStringLiteral("color: #c05800; font-weight: bold"));
        detail_[QStringLiteral("Kusy")]->setText(int_or_dots(m.group_pieces));
        detail_[QStringLiteral("Kilogramy")]->setText(grouped_or_dots(m.group_kg));
        detail_[QStringLiteral("Cena")]->setText(grouped_or_dots(m.group_price));
        detail_[QStringLiteral("Inventární číslo")]->clear();
        detail_[QStringLiteral("Celkem Kč")]->setText(grouped_or_dots(m.group_crowns));
        daz_->hide();
    } else {
        kind_->setText(QStringLiteral("Položková evidence"));
        kind_->setStyleSheet(QStringLiteral("color: green; font-weight: bold"));
        detail_[QStringLiteral("Kusy")]->setText(int_or_dots(m.item_pieces));
        detail_[QStringLiteral("Kilogramy")]->setText(grouped_or_dots(m.item_kg));
        detail_[QStringLiteral("Cena")]->clear();
        detail_[QStringLiteral("Inventární číslo")]->setText(QString::number(m.number, 'f', 0));
        const bool asset = std::abs(m.item_crowns) <= 0.001;
        detail_[QStringLiteral("Celkem Kč")]->setText(grouped_or_dots(asset ? m.item_asset_value : m.item_crowns));
        daz_->setVisible(asset);
    }
}

void MovementBrowseWindow::correctCurrent() {
    const int i = current_row();
    if (i < 0 || !correct_->isEnabled()) return;
    if (!correction_) correction_ = new MovementCorrectionWindow(session_, this);
    if (correction_->correct(rows_[i])) {
        changed_ = true;
        const int r = grid_->currentRow();
        fill_grid();
        grid_->setCurrentCell(r, 0);
        show_detail();
    }
    grid_->setFocus();
}

void MovementBrowseWindow::deleteToEnd() {
    const int current = grid_->currentRow();
    if (current < 0 || current >= order_.size()) return;
    const QString refusal = deletion_refusal(order_box_->currentIndex() == 0, limited_, rows_[order_[current]]);
    if (!refusal.isEmpty()) {
        inform_user(refusal);
        grid_->setFocus();
        return;
    }
    const int count = int(order_.size()) - current;
    if (!ask_yes_no(deletion_question(count), QStringLiteral("Vypuštění položek"))) {
        grid_->setFocus();
        return;
    }
    const QString again = large_deletion_question(count);
    if (!again.isEmpty() && !ask_yes_no(again, QStringLiteral("Nevratné mazání pohybů"))) {
        grid_->setFocus();
        return;
    }
    // In the written order the list index is the row index.
    const MovementDeletion done = revert_movements(session_.database(), session_.lists, rows_, current);
    changed_ = changed_ || done.reverted > 0;
    inform_user(deletion_report(done));
    grid_->setFocus();
}

} // namespace morvel::livestock
