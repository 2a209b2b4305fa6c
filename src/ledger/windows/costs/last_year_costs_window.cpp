#include "ledger/windows/costs/last_year_costs_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/costs/last_year_costs.h"
#include "ledger/core/costs/last_year_costs_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

LastYearCostsWindow::LastYearCostsWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm55"));
    setWindowTitle(window_caption(QStringLiteral("Náklady minulého roku")));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 6, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("střed."),
                                      QStringLiteral("výkon"), QStringLiteral("Kč  MÁ  DÁTI"), QStringLiteral("Kč  DAL")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setMinimumSize(560, 360);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    auto* rebuild = make_button(this, QStringLiteral("Button3"), QStringLiteral("Vytvořit nový soubor"));
    connect(rebuild, &QPushButton::clicked, this, &LastYearCostsWindow::rebuild);
    auto* preview = make_button(this, QStringLiteral("Button1"), QStringLiteral("Náhled"));
    connect(preview, &QPushButton::clicked, this, &LastYearCostsWindow::preview);
    auto* back = make_button(this, QStringLiteral("Button2"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(rebuild);
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void LastYearCostsWindow::reload() {
    ensure_last_year_costs_table(session_.database());
    store::Query q = session_.database().query(
        QStringLiteral("SELECT U1, U2, U3, U4, Kcs_Md, Kcs_Dal FROM Min_rok ORDER BY U3, U4, U1, U2, Pocitadlo"));
    grid_->setRowCount(0);
    while (q.next()) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        for (int c = 0; c < 4; ++c) grid_->setItem(r, c, read_only_cell(q.value(c).toString(), Qt::AlignRight, true));
        for (int c = 4; c < 6; ++c)
            grid_->setItem(r, c, read_only_cell(format_grouped(q.value(c).toDouble()), Qt::AlignRight, true));
    }
    grid_->setFocus();
}

void LastYearCostsWindow::rebuild() {
    LastYearCostsRequest request{session_.ledgerFolder, QFileInfo(session_.firmFolder).absolutePath(), session_.firm,
                                 [](const QString& question) { return ask_yes_no(question, QString()); }};
    const LastYearCostsOutcome out = rebuild_last_year_costs(session_.database(), session_.control, request);
    if (!out.message.isEmpty()) warn_user(out.message);
    reload();
}

void LastYearCostsWindow::preview() {
    preview_cost_print(this, last_year_costs_report(),
                       last_year_costs_sources(session_.database(), read_firm_setup(session_.database()), session_.year),
                       objectName());
}

void open_last_year_costs(QWidget* owner, LedgerSession& session) {
    auto& window = kept_window<LastYearCostsWindow>(owner, session);
    window.reload();
    window.exec();
}

} // namespace morvel::ledger
