#include "ledger/windows/delivery_notes_window.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QPushButton* button(QWidget* owner, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

DeliveryNotesWindow::DeliveryNotesWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm53"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("HLEDÁME  DODACÍ  LISTY  VE SKLADOVÉ EVIDENCI"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* g = new QGridLayout;
    edDodList_ = new QLineEdit(this);
    edDodList_->setObjectName(QStringLiteral("edDodList"));
    attach_integer_filter(edDodList_, minus_never, 12);
    fit_edit_to_length(edDodList_);
    btPolozky_ = button(this, "btPolozky", QStringLiteral("zpracuj  seznam"));
    btSeznam_ = button(this, "btSeznam", QStringLiteral("zpracuj  seznam"));
    g->addWidget(new QLabel(QStringLiteral("POLOŽKOVÝ ROZPIS PRO DODACÍ LIST č."), this), 0, 0);
    g->addWidget(edDodList_, 0, 1);
    g->addWidget(btPolozky_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("SEZNAM VŠECH DODACÍCH LISTŮ"), this), 1, 0);
    g->addWidget(btSeznam_, 1, 2);
    g->setColumnStretch(3, 1);
    layout->addLayout(g);
    lbSeznam_ = new QLabel(this);
    lbSeznam_->setObjectName(QStringLiteral("lbSeznam"));
    layout->addWidget(lbSeznam_);
    gridItems_ = new ListGrid(QStringLiteral("DBGrid1"), {}, this);
    gridNotes_ = new ListGrid(QStringLiteral("DBGrid2"),
                              {QStringLiteral("Dodací list"), QStringLiteral("Počet položek"), QStringLiteral("Součet")},
                              this);
    for (ListGrid* grid : {gridItems_, gridNotes_}) {
        grid->setMinimumSize(720, 300);
        layout->addWidget(grid, 1);
    }
    lbCelkem_ = new QLabel(this);
    lbCelkem_->setObjectName(QStringLiteral("lbCelkem"));
    layout->addWidget(lbCelkem_);
    auto* buttons = new QHBoxLayout;
    btDosadCelkem_ = button(this, "btDosadCelkem", QStringLiteral("vypočtenou hodnotu dosadit\ndo účetního předpisu"));
    btDosadList_ = button(this, "btDosadList", QStringLiteral("hodnotu vybraného dodacího listu\ndosadit do účetního předpisu"));
    auto* back = button(this, "btZpet", QStringLiteral("Zpět"));
    buttons->addWidget(btDosadCelkem_);
    buttons->addWidget(btDosadList_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(edDodList_, &QLineEdit::textChanged, this,
            [this](const QString& text) { btPolozky_->setEnabled(text.trimmed().toDouble() > 0.1); });
    btPolozky_->setEnabled(false);
    connect(btPolozky_, &QPushButton::clicked, this, &DeliveryNotesWindow::listItems);
    connect(btSeznam_, &QPushButton::clicked, this, &DeliveryNotesWindow::listNotes);
    connect(gridNotes_, &ListGrid::rowChanged, this, [this](int row) {
        if (list_mode_ && row >= 0 && row < notes_.size())
            edDodList_->setText(QString::number(qint64(notes_[row].number)));
    });
    connect(btDosadCelkem_, &QPushButton::clicked, this, [this] { transfer(total_); });
    connect(btDosadList_, &QPushButton::clicked, this, [this] {
        const int row = gridNotes_->currentRowIndex();
        if (row >= 0 && row < notes_.size()) transfer(notes_[row].value);
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

bool DeliveryNotesWindow::choose(PostingGrid& grid) {
    grid_target_ = &grid;
    transferred_ = false;
    setWindowTitle(window_caption(QStringLiteral("Dodací listy"), session_.firmLabel));
    for (QWidget* w : std::initializer_list<QWidget*>{lbSeznam_, gridItems_, gridNotes_, btDosadCelkem_, btDosadList_})
        w->hide();
    lbCelkem_->clear();
    edDodList_->setFocus();
    exec();
    grid_target_ = nullptr;
    return transferred_;
}

void DeliveryNotesWindow::listItems() {
    list_mode_ = false;
    const QString number = edDodList_->text().trimmed();
    lbSeznam_->setText(QStringLiteral("Seznam položek skladové evidence pro dodací list č. ") + number);
    lbSeznam_->show();
    btDosadList_->hide();
    gridNotes_->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btPolozky_->setEnabled(false);
    const QList<store::Record> items = delivery_note_items(session_.stockFolder, number.toDouble());
    total_ = delivery_note_total(session_.stockFolder, number.toDouble());
    QStringList headers;
    QList<QStringList> rows;
    for (const store::Record& r : items) {
        if (headers.isEmpty())
            for (int i = 0; i < r.count(); ++i)
                headers << r.name(i);
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << delivery_item_text(r.name(i), r.value(i));
        rows << cells;
    }
    gridItems_->setHeaders(headers); // the movements' own columns
    gridItems_->setRows(rows);
    lbCelkem_->setText(QStringLiteral("Celková suma: ") + format_grouped(total_) + QStringLiteral("  Kč"));
    QApplication::restoreOverrideCursor();
    btPolozky_->setEnabled(true);
    btDosadCelkem_->show();
    gridItems_->show();
    gridItems_->setFocus();
}

void DeliveryNotesWindow::listNotes() {
    list_mode_ = true;
    lbSeznam_->setText(QStringLiteral("Seznam dodacích listů"));
    lbSeznam_->show();
    lbCelkem_->clear();
    btDosadCelkem_->hide();
    gridItems_->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btSeznam_->setEnabled(false);
    notes_ = delivery_notes(session_.stockFolder);
    QList<QStringList> rows;
    for (const DeliveryNote& n : notes_)
        rows << QStringList{QString::number(qint64(n.number)), QString::number(n.items), format_grouped(n.value)};
    gridNotes_->setRows(rows, {true, true, true});
    QApplication::restoreOverrideCursor();
    btSeznam_->setEnabled(true);
    gridNotes_->show();
    btDosadList_->show();
    gridNotes_->setFocus();
}

void DeliveryNotesWindow::transfer(double value) {
    if (grid_target_ && put_delivery_value(*grid_target_, value, session_.control.material_in_transit_account) > 0)
        transferred_ = true;
    accept();
}

} // namespace morvel::ledger
