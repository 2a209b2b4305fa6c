#include "ledger/windows/costs/wip_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/costs/wip_posting.h"
#include "ledger/core/costs/wip_protocol.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "platform/path_resolver.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/stoppable_progress.h"

#include <QAction>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString settings_path(const LedgerSession& s) {
    const QString found = find_entry(s.ledgerFolder, wip_settings_file_name);
    return found.isEmpty() ? s.ledgerFolder + QLatin1Char('/') + wip_settings_file_name : found;
}

QStringList numbered(int count) {
    QStringList titles;
    for (int i = 1; i <= count; ++i) titles << QStringLiteral("%1.").arg(i);
    return titles;
}

} // namespace

WipWindow::WipWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm56"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    month_ = digits_edit(this, QStringLiteral("Edit1"), 2, QStringLiteral("Měsíc"));
    document_ = digits_edit(this, QStringLiteral("Edit14"), 8, QStringLiteral("Doklad"));
    top->addWidget(new QLabel(QStringLiteral("Měsíc"), this));
    top->addWidget(month_);
    top->addWidget(new QLabel(QStringLiteral("Doklad"), this));
    top->addWidget(document_);
    top->addStretch();
    layout->addLayout(top);
    connect(month_, &QLineEdit::textChanged, this, &WipWindow::refreshProcess);
    connect(document_, &QLineEdit::textChanged, this, &WipWindow::refreshProcess);

    auto* middle = new QHBoxLayout;
    auto* accounts = new QGroupBox(QStringLiteral("Nastavení"), this);
    auto* grid = new QGridLayout(accounts);
    const QString labels[] = {QStringLiteral("Výkony běžného roku Od"),  QStringLiteral("Výkony běžného roku Do"),
                              QStringLiteral("Výkony příštího roku Od"), QStringLiteral("Výkony příštího roku Do"),
                              QStringLiteral("Běžný rok MD SU"),         QStringLiteral("Běžný rok MD AU"),
                              QStringLiteral("Běžný rok DAL SU"),        QStringLiteral("Běžný rok DAL AU"),
                              QStringLiteral("Příští rok MD SU"),        QStringLiteral("Příští rok MD AU"),
                              QStringLiteral("Příští rok DAL SU"),       QStringLiteral("Příští rok DAL AU")};
    const QString rowsText[] = {QStringLiteral("Výkony běžného roku"), QStringLiteral("Výkony příštího roku"),
                                QStringLiteral("Běžný rok účtovat na"), QStringLiteral("Příští rok účtovat na")};
    const QString pairs[] = {QStringLiteral("Od"), QStringLiteral("Do"), QStringLiteral("MD"), QStringLiteral("DAL")};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(rowsText[r], accounts), r, 0);
        for (int i = 0; i < (r < 2 ? 2 : 4); ++i) {
            const int index = r < 2 ? r * 2 + i : 4 + (r - 2) * 4 + i;
            edits_[index] = digits_edit(accounts, QStringLiteral("Edit%1").arg(index + 2), 3, labels[index]);
            if (r < 2 || i % 2 == 0)
                grid->addWidget(new QLabel(r < 2 ? pairs[i] : pairs[2 + i / 2], accounts), r, 1 + i * 2);
            grid->addWidget(edits_[index], r, 2 + i * 2);
        }
    }
    byCentre_ = new QRadioButton(QStringLiteral("účtovat na střediska"), accounts);
    byCentre_->setObjectName(QStringLiteral("RadioButton1"));
    noCentre_ = new QRadioButton(QStringLiteral("neúčtovat na střediska"), accounts);
    noCentre_->setObjectName(QStringLiteral("RadioButton2"));
    grid->addWidget(new QLabel(QStringLiteral("U rozvahového účtu 121:"), accounts), 4, 0);
    grid->addWidget(byCentre_, 4, 1, 1, 4);
    grid->addWidget(noCentre_, 4, 5, 1, 4);
    middle->addWidget(accounts);

    auto* rangesBox = new QGroupBox(QStringLiteral("Do zúčtování nedokončené výroby brát účty v intervalu"), this);
    auto* rangesLayout = new QVBoxLayout(rangesBox);
    ranges_ = settings_grid(rangesBox, QStringLiteral("StringGrid1"), 6,
                            {QStringLiteral("Od  SU"), QStringLiteral("Od  AU"), QStringLiteral("Do  SU"), QStringLiteral("Do  AU")},
                            {QStringLiteral("     NV 1."), QStringLiteral("     NV 2."), QStringLiteral("     NV 3."),
                             QStringLiteral("     NV 4."), QStringLiteral("     NV 5."), QStringLiteral("Produkce")},
                            {3}, {0, 1, 2, 3});
    ranges_->setMinimumHeight(ranges_->verticalHeader()->defaultSectionSize() * 7 + 8);
    rangesLayout->addWidget(ranges_);
    middle->addWidget(rangesBox);
    layout->addLayout(middle);

    auto* lower = new QHBoxLayout;
    auto* harvestBox = new QGroupBox(QStringLiteral("Výkony s ukončenou sklizní"), this);
    auto* harvestLayout = new QVBoxLayout(harvestBox);
    harvest_ = settings_grid(harvestBox, QStringLiteral("StringGrid2"), 10, numbered(10), numbered(10), {3},
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    harvest_->setMinimumHeight(harvest_->verticalHeader()->defaultSectionSize() * 11 + 8);
    harvestLayout->addWidget(harvest_);
    harvestLayout->addWidget(new QLabel(
        QStringLiteral("Do této tabulky zadejte též režijní výkony z intervalu výkonů  běžného roku."), harvestBox));
    auto* harvestButtons = new QHBoxLayout;
    harvestAll_ = make_button(harvestBox, QStringLiteral("Button5"), QStringLiteral("Úplný konec sklizně"));
    harvestNone_ = make_button(harvestBox, QStringLiteral("Button6"), QStringLiteral("Zrušit sklizeň"));
    harvestButtons->addWidget(harvestAll_);
    harvestButtons->addWidget(harvestNone_);
    harvestLayout->addLayout(harvestButtons);
    connect(harvestNone_, &QPushButton::clicked, this, [this] { set_grid_texts(harvest_, QStringList(100)); });
    connect(harvestAll_, &QPushButton::clicked, this, [this] {
        const int from = edits_[0]->text().toInt(), to = edits_[1]->text().toInt();
        QStringList cells(100);
        int i = 0;
        if (session_.database().tableExists(QStringLiteral("Vykony"))) {
            store::Query q = session_.database().query(
                QStringLiteral("SELECT Vykon FROM Vykony WHERE Vykon BETWEEN ? AND ? ORDER BY Vykon"), {from, to});
            while (q.next()) cells[i++ % 100] = q.value(0).toString();
        }
        set_grid_texts(harvest_, cells);
    });
    lower->addWidget(harvestBox);

    auto* results = new QVBoxLayout;
    postedLabel_ = new QLabel(QStringLiteral("Zúčtované položky"), this);
    posted_ = new QListWidget(this);
    posted_->setObjectName(QStringLiteral("ListBox1"));
    posted_->setAccessibleName(QStringLiteral("Zúčtované položky"));
    stateLabel_ = new QLabel(QStringLiteral("Stav nedokončené výroby"), this);
    state_ = new QListWidget(this);
    state_->setObjectName(QStringLiteral("ListBox2"));
    state_->setAccessibleName(QStringLiteral("Stav nedokončené výroby"));
    for (QListWidget* list : {posted_, state_}) {
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48);
    }
    results->addWidget(postedLabel_);
    results->addWidget(posted_);
    results->addWidget(stateLabel_);
    results->addWidget(state_);
    lower->addLayout(results);
    layout->addLayout(lower);

    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    process_ = make_button(this, QStringLiteral("Button3"), QStringLiteral("Zpracovat údaje"));
    connect(process_, &QPushButton::clicked, this, &WipWindow::process);
    print_ = make_button(this, QStringLiteral("Button4"), QStringLiteral("Tisk"));
    connect(print_, &QPushButton::clicked, this, &WipWindow::printProtocol);
    auto* back = make_button(this, QStringLiteral("Button2"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, [this] {
        if (!progress_->running()) reject();
    });
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(process_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void WipWindow::load() {
    setWindowTitle(window_caption(QStringLiteral("Zúčtování nedokončené výroby"), session_.firmLabel));
    const QString path = settings_path(session_);
    if (!QFileInfo::exists(path)) zaloz_ridici_soubor_pro_nedokoncenou_vyrobu(path);
    const WipSettings s = WipSettings::load(path);
    const QString texts[] = {s.current_outputs_from, s.current_outputs_to, s.next_outputs_from, s.next_outputs_to};
    for (int i = 0; i < 4; ++i) edits_[i]->setText(texts[i].trimmed());
    for (int i = 0; i < 4; ++i) {
        edits_[4 + i]->setText(s.current_accounts[i].trimmed());
        edits_[8 + i]->setText(s.next_accounts[i].trimmed());
    }
    (s.centres_on_121 ? byCentre_ : noCentre_)->setChecked(true);
    set_grid_texts(ranges_, QStringList(s.intervals.begin(), s.intervals.end()));
    set_grid_texts(harvest_, QStringList(s.harvested_outputs.begin(), s.harvested_outputs.end()));
    protocol_.clear();
    for (QWidget* w : {static_cast<QWidget*>(posted_), static_cast<QWidget*>(state_),
                       static_cast<QWidget*>(postedLabel_), static_cast<QWidget*>(stateLabel_)})
        w->hide();
    posted_->clear();
    state_->clear();
    print_->hide();
    for (QPushButton* b : {process_, harvestAll_, harvestNone_}) b->show();
    refreshProcess();
    month_->setFocus();
}

WipSettings WipWindow::settings() const {
    WipSettings s;
    s.current_outputs_from = edits_[0]->text();
    s.current_outputs_to = edits_[1]->text();
    s.next_outputs_from = edits_[2]->text();
    s.next_outputs_to = edits_[3]->text();
    for (int i = 0; i < 4; ++i) {
        s.current_accounts[i] = edits_[4 + i]->text();
        s.next_accounts[i] = edits_[8 + i]->text();
    }
    s.centres_on_121 = byCentre_->isChecked();
    const QStringList ranges = grid_texts(ranges_), harvest = grid_texts(harvest_);
    for (int i = 0; i < 24; ++i) s.intervals[i] = ranges.value(i);
    for (int i = 0; i < 100; ++i) s.harvested_outputs[i] = harvest.value(i);
    return s;
}

void WipWindow::refreshProcess() {
    const int month = month_->text().toInt();
    process_->setEnabled(!month_->text().isEmpty() && !document_->text().isEmpty() && month >= 1 && month <= 12);
}

void WipWindow::process() {
    const int month = month_->text().toInt();
    if (session_.control.is_month_closed(month)) {
        warn_user(wip_closed_month_text());
        month_->setFocus();
        return;
    }
    harvestAll_->hide();
    harvestNone_->hide();
    const WipSettings s = settings();
    zapis_ridici_soubor_pro_nedokoncenou_vyrobu(settings_path(session_), s);
    WipRequest request{session_.year, month, document_->text().toInt()};
    progress_->start();
    const WipOutcome out = post_work_in_progress(session_.database(), session_.control, WipPlan::from(s), request,
                                                 progress_->progress());
    progress_->finish();
    if (out.interrupted) return reject();
    if (!out.posting.posted()) return warn_user(out.posting.message);
    protocol_ = out.protocol;
    printedMonth_ = month;
    printedDocument_ = request.document;
    posted_->clear();
    posted_->addItems(out.posted_lines.isEmpty() ? QStringList{wip_nothing_posted_text()} : out.posted_lines);
    state_->clear();
    state_->addItems(out.state_lines);
    for (QWidget* w : {static_cast<QWidget*>(posted_), static_cast<QWidget*>(state_),
                       static_cast<QWidget*>(postedLabel_), static_cast<QWidget*>(stateLabel_)})
        w->show();
    if (!out.warning().isEmpty()) warn_user(out.warning());
    process_->hide();
    print_->show();
}

void WipWindow::printProtocol() {
    preview_cost_print(this, wip_protocol_report(),
                       wip_protocol_sources(protocol_, printedMonth_, printedDocument_, session_.year,
                                            read_firm_setup(session_.database())),
                       objectName());
}

void open_work_in_progress(QWidget* owner, LedgerSession& session) {
    auto& window = kept_window<WipWindow>(owner, session);
    window.load();
    window.exec();
}

} // namespace morvel::ledger
