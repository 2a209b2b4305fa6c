#include "ledger/windows/saldo/ageing_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/ageing_print.h"
#include "ledger/main_window/ledger_messages.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QListWidget* band_list(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(56, QLatin1Char('0'))));
    list->setMinimumHeight(list->fontMetrics().height() * 13);
    return list;
}

} // namespace

AgeingWindow::AgeingWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm116"));
    setWindowTitle(window_caption(QStringLiteral("Rekapitulace podle lhůty splatnosti")));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(heading_);
    controls_ = new QWidget(this);
    auto* grid = new QGridLayout(controls_);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* excludedRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        excluded_[i] = month_edit(controls_, QStringLiteral("Edit%1").arg(i + 1), 3);
        excluded_[i]->setMaximumWidth(excluded_[i]->minimumWidth());
        if (i == 0)
            excludedRow->addWidget(labelled(controls_, QStringLiteral("Do přehledu nezahrnovat účty (SU):"), excluded_[0]));
        excludedRow->addWidget(excluded_[i]);
    }
    excludedRow->addStretch();
    grid->addLayout(excludedRow, 0, 0, 1, 2);
    issued_ = band_list(controls_, QStringLiteral("ListBox1"));
    received_ = band_list(controls_, QStringLiteral("ListBox2"));
    const QString columns = QStringLiteral("%1počet          zbývá        tisk-\n%1faktur         uhradit      nout?")
                                .arg(QString(29, QLatin1Char(' ')));
    int column = 0;
    for (auto [list, title] : {std::pair{issued_, "FAKTURY  VYSTAVENÉ"}, std::pair{received_, "FAKTURY  PŘIJATÉ"}}) {
        auto* caption = new QLabel(QString::fromUtf8(title), controls_);
        caption->setBuddy(list);
        auto* head = new QLabel(columns, controls_);
        head->setFont(list->font());
        grid->addWidget(caption, 1, column);
        grid->addWidget(head, 2, column);
        grid->addWidget(list, 3, column);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list = list] { toggle(list); });
        auto* space = new QShortcut(QKeySequence(Qt::Key_Space), list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(space, &QShortcut::activated, this, [this, list = list] { toggle(list); });
        ++column;
    }
    grid->addWidget(new QLabel(QStringLiteral("Položky k tisku označte mezerníkem nebo poklepáním na řádek."), controls_), 4, 0,
                    1, 2);
    auto* buttons = new QHBoxLayout;
    process_ = make_button(controls_, QStringLiteral("Button3"), QStringLiteral("Zpracovat podklady"));
    print_ = make_button(controls_, QStringLiteral("Button4"), QStringLiteral("Tisk"));
    QPushButton* back = make_button(controls_, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    connect(process_, &QPushButton::clicked, this, &AgeingWindow::Button3Click);
    connect(print_, &QPushButton::clicked, this, &AgeingWindow::Button4Click);
    connect(back, &QPushButton::clicked, this, &AgeingWindow::reject);
    buttons->addWidget(process_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(back);
    grid->addLayout(buttons, 5, 0, 1, 2);
    layout->addWidget(controls_);
    run_ = new RunPanel(this);
    layout->addWidget(run_);
    style_form(this);
}

AgeingWindow::~AgeingWindow() = default;

void AgeingWindow::open_for(int month, const QString& month_text) {
    month_ = month;
    table_.reset();  // a table left by an earlier opening is not used again
    heading_->setText(QStringLiteral("ke konci účetního období:   ") + month_text);
    issued_->clear();
    received_->clear();
    process_->show();
    process_->setEnabled(true);
    print_->hide();
    setWindowTitle(window_caption(QStringLiteral("Rekapitulace podle lhůty splatnosti"), session_.firmLabel));
    excluded_[0]->setFocus();
}

QString AgeingWindow::work_table() const {
    return table_ ? table_->name() : QString();
}

void AgeingWindow::fill(QListWidget* list, int pv, const AgeingTotals& t) {
    list->clear();
    for (int b = 0; b < due_bands; ++b) list->addItem(ageing_list_line(b + 1, t.count[pv][b], t.sum[pv][b]));
}

void AgeingWindow::Button3Click() {
    QList<int> excluded;
    for (QLineEdit* e : excluded_)
        if (is_not_blank(e->text())) excluded << e->text().toInt();
    issued_->clear();
    received_->clear();
    table_.reset();
    std::optional<AgeingTotals> totals;
    {
        RunScope running(*run_, {controls_});
        const auto items =
            ageing_items(session_.database(), session_.control, month_, session_.year, excluded, running.progress());
        if (items) {
            table_ = write_ageing_table(session_.database(), *items);
            totals = ageing_totals(session_.database(), table_->name(), running.progress());
        }
    }
    if (!totals) {
        table_.reset();
        return;
    }
    fill(issued_, 0, *totals);
    fill(received_, 1, *totals);
    process_->hide();
    print_->show();
}

void AgeingWindow::toggle(QListWidget* list) {
    if (QListWidgetItem* item = list->currentItem()) item->setText(toggle_ageing_mark(item->text()));
}

AgeingMarks AgeingWindow::marks() const {
    AgeingMarks marks{};
    for (int pv = 0; pv < 2; ++pv) {
        const QListWidget* list = pv == 0 ? issued_ : received_;
        for (int b = 0; b < std::min(list->count(), due_bands); ++b) marks[pv][b] = ageing_line_marked(list->item(b)->text());
    }
    return marks;
}

void AgeingWindow::Button4Click() {
    const AgeingMarks marked = marks();
    bool any = false;
    for (const auto& pv : marked)
        for (const bool m : pv) any = any || m;
    if (!any || !table_) {
        inform(QStringLiteral("Nevybrali jste žádný řádek k tisku."));
        return;
    }
    BookHeading heading;
    heading.firm = read_firm_setup(session_.database());
    heading.title = ageing_title;
    heading.period = heading_->text();
    heading.year = session_.year;
    const auto items = marked_ageing_items(session_.database(), table_->name(), marked);
    preview_book(this, PreparedBook{ageing_report(), saldo_print_sources(ageing_print_lines(items), heading)},
                 objectName());
}

void AgeingWindow::reject() {
    if (run_->isVisible()) {
        run_->interrupt_button()->click();
        return;
    }
    table_.reset();
    QDialog::reject();
}

} // namespace morvel::ledger
