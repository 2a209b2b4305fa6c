#include "ledger/windows/outputs/account_movement_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_texts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/outputs/account_movement_book.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QButtonGroup* radios(QWidget* parent, QVBoxLayout* into, const QString& title, const QString& name,
                     const QStringList& texts) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* b = new QRadioButton(texts[i], box);
        b->setObjectName(name + QString::number(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

} // namespace

AccountMovementWindow::AccountMovementWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm103"));
    setWindowTitle(window_caption(QStringLiteral("Pohyby na účtu")));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Su"), QStringLiteral("Au"), QStringLiteral("Název")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(420, 360);
    left->addWidget(grid_, 1);
    auto* quick = new QHBoxLayout;
    quick_ = month_edit(this, QStringLiteral("Edit1"), 3);
    quick->addWidget(labelled(this, QStringLiteral("Rychlý filtr SU"), quick_));
    quick->addWidget(quick_);
    QPushButton* all = make_button(this, QStringLiteral("btVsechnyZaznamy"), QStringLiteral("Všechny záznamy"));
    quick->addWidget(all);
    quick->addStretch();
    left->addLayout(quick);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* filter = new QGroupBox(QStringLiteral("Filtr"), this);
    filter->setObjectName(QStringLiteral("gbFiltr"));
    auto* fg = new QGridLayout(filter);
    su_ = month_edit(filter, QStringLiteral("Edit4"), 3);
    au_ = month_edit(filter, QStringLiteral("Edit5"), 3);
    monthFrom_ = month_edit(filter, QStringLiteral("Edit2"), 2);
    monthTo_ = month_edit(filter, QStringLiteral("Edit3"), 2);
    fg->addWidget(labelled(filter, QStringLiteral("SU/AU"), su_), 0, 0);
    fg->addWidget(su_, 0, 1);
    fg->addWidget(au_, 0, 2);
    fg->addWidget(labelled(filter, QStringLiteral("Měsíc od"), monthFrom_), 1, 0);
    fg->addWidget(monthFrom_, 1, 1);
    fg->addWidget(labelled(filter, QStringLiteral("do"), monthTo_), 1, 2);
    fg->addWidget(monthTo_, 1, 3);
    fg->setColumnStretch(4, 1);
    right->addWidget(filter);
    centres_ = radios(this, right, QStringLiteral("Střediska"), QStringLiteral("rgStrediska"),
                      {QStringLiteral("všechna dohromady"), QStringLiteral("každé samostatně")});
    sort_ = radios(this, right, QStringLiteral("Třídit v rámci měsíce"), QStringLiteral("rgTridit"),
                   {QStringLiteral("dávkou"), QStringLiteral("číslem dokladu"), QStringLiteral("datem zúčtování"),
                    QStringLiteral("střediskem"), QStringLiteral("výkonem")});
    print_ = make_button(this, QStringLiteral("btTisk"), QStringLiteral("Tisk"));
    QPushButton* turnovers = make_button(this, QStringLiteral("btMesicniObraty"), QStringLiteral("Měsíční obraty"));
    QPushButton* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    for (QPushButton* b : {print_, turnovers, back}) right->addWidget(b);
    right->addStretch();
    layout->addLayout(right);

    connect(print_, &QPushButton::clicked, this, &AccountMovementWindow::print);
    connect(turnovers, &QPushButton::clicked, this, &AccountMovementWindow::monthly_turnovers);
    connect(back, &QPushButton::clicked, this, [this] {
        quick_->clear();
        apply_quick_filter();
        reject();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        quick_->clear();
        apply_quick_filter();
        grid_->setFocus();
    });
    connect(quick_, &QLineEdit::textEdited, this, [this](const QString& text) {
        apply_quick_filter();
        if (text.size() == 3) grid_->setFocus();
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, &AccountMovementWindow::follow_cursor);
    style_form(this);
}

void AccountMovementWindow::showEvent(QShowEvent* event) {
    setWindowTitle(window_caption(QStringLiteral("Pohyby na účtu"), session_.firmLabel));
    QDialog::showEvent(event);
    reload();
    grid_->setFocus();
}

void AccountMovementWindow::reload() {
    accounts_.clear();
    if (session_.isOpen()) {
        store::Query q = session_.database().query(QStringLiteral("SELECT Su, Au, Nazev FROM Osnova ORDER BY Su, Au, Pocitadlo"));
        while (q.next()) accounts_ << Account{int(q.int64(0)), int(q.int64(1)), q.value(2).toString()};
    }
    grid_->setRowCount(int(accounts_.size()));
    for (int row = 0; row < accounts_.size(); ++row) {
        grid_->setItem(row, 0, read_only_cell(digits(accounts_[row].su, 3), Qt::AlignLeft, true));
        grid_->setItem(row, 1, read_only_cell(digits(accounts_[row].au, 3), Qt::AlignLeft, true));
        grid_->setItem(row, 2, read_only_cell(accounts_[row].name, Qt::AlignLeft, true));
    }
    grid_->resizeColumnsToContents();
    apply_quick_filter();
    if (!accounts_.isEmpty() && grid_->currentRow() < 0) grid_->selectRow(0);
}

void AccountMovementWindow::apply_quick_filter() {
    for (int row = 0; row < accounts_.size(); ++row)
        grid_->setRowHidden(row, !su_passes_quick_filter(quick_->text(), accounts_[row].su));
}

void AccountMovementWindow::follow_cursor() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= accounts_.size()) return;
    su_->setText(QString::number(accounts_[row].su));
    au_->setText(QString::number(accounts_[row].au));
}

void AccountMovementWindow::print() {
    AccountMovementRequest r;
    r.year = session_.year;
    r.su = su_->text();
    r.au = au_->text();
    r.month_from = monthFrom_->text();
    r.month_to = monthTo_->text();
    r.each_centre = centres_->checkedId() == 1;
    r.sort = MonthSort(sort_->checkedId());
    print_->setEnabled(false);
    try {
        const std::optional<PreparedBook> book =
            account_movement_book(session_.database(), read_firm_setup(session_.database()), r);
        if (book)
            preview_book(this, *book, objectName());
        else
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("Pro zadanou kombinaci nebyl nalezen žádný zápis na účtě."));
    } catch (const ActionError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
    }
    print_->setEnabled(true);
    grid_->setFocus();
}

void AccountMovementWindow::monthly_turnovers() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= accounts_.size()) return;
    const Account& a = accounts_[row];
    MonthlyTurnoversWindow window(session_, a.su, a.au, QStringLiteral("%1 / %2 : %3").arg(a.su).arg(a.au).arg(a.name),
                                  this);
    window.exec();
    grid_->setFocus();
}

MonthlyTurnoversWindow::MonthlyTurnoversWindow(LedgerSession& session, int su, int au, const QString& title,
                                               QWidget* parent)
    : QDialog(parent), session_(session), su_(su), au_(au) {
    setObjectName(QStringLiteral("TForm115"));
    setWindowTitle(window_caption(QStringLiteral("Měsíční obraty"), session.firmLabel));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("MĚSÍČNÍ  OBRATY  ÚČTU"), this);
    heading->setObjectName(QStringLiteral("lbNadpis"));
    layout->addWidget(heading);
    auto* account = new QLabel(title, this);
    account->setObjectName(QStringLiteral("lbUcet"));
    layout->addWidget(account);
    layout->addWidget(new QLabel(QStringLiteral("období     obrat MÁ DÁTI       obrat DAL        zůstatek"), this));
    list_ = new QPlainTextEdit(this);
    list_->setObjectName(QStringLiteral("Memo1"));
    list_->setReadOnly(true);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    list_->setFont(mono);
    list_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(60, QLatin1Char('0'))), 22 * QFontMetrics(mono).height());
    layout->addWidget(list_);
    back_ = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back_, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(back_);
    style_form(this);
}

bool MonthlyTurnoversWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) recompute();
    return QDialog::event(event);
}

void MonthlyTurnoversWindow::recompute() {
    back_->hide();
    list_->clear();
    if (session_.isOpen())
        list_->setPlainText(monthly_turnover_lines(session_.database(), session_.year, su_, au_).join(QLatin1Char('\n')));
    back_->show();
}

} // namespace morvel::ledger
