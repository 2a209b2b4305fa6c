#include "ledger/windows/costs/overhead_run_window.h"

#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/costs/overhead_protocol.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/stoppable_progress.h"

#include <QAction>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QListWidget* result_list(QWidget* parent, const QString& name, const QString& title) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(title);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 58);
    return list;
}

} // namespace

OverheadRunWindow::OverheadRunWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm50"));
    setWindowTitle(window_caption(QStringLiteral("Rozpouštění režií")));
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    overheads_ = result_list(this, QStringLiteral("ListBox1"), QStringLiteral("ZÚČTOVANÉ REŽIE"));
    bases_ = result_list(this, QStringLiteral("ListBox2"), QStringLiteral("ROZVRHOVÁ ZÁKLADNA"));
    undistributed_ = result_list(this, QStringLiteral("ListBox3"), QStringLiteral("NEROZPUŠTĚNÉ  POLOŽKY"));
    byCentre_ = result_list(this, QStringLiteral("ListBox4"), QStringLiteral("ROZPIS  SUMARIZOVANÝCH  ZÁKLADŮ"));
    lists->addWidget(new QLabel(QStringLiteral("ZÚČTOVANÉ REŽIE"), this), 0, 0);
    lists->addWidget(overheads_, 1, 0);
    lists->addWidget(new QLabel(QStringLiteral("ROZVRHOVÁ ZÁKLADNA      rozvrhová základna / rozpuštěné režie Kč"), this), 0, 1);
    lists->addWidget(bases_, 1, 1);
    lists->addWidget(new QLabel(QStringLiteral("NEROZPUŠTĚNÉ  POLOŽKY"), this), 2, 0);
    lists->addWidget(undistributed_, 3, 0);
    lists->addWidget(new QLabel(QStringLiteral("ROZPIS  SUMARIZOVANÝCH  ZÁKLADŮ (rozdělení sumarizovaných režií na střediska)"), this), 2, 1);
    lists->addWidget(byCentre_, 3, 1);
    layout->addLayout(lists);

    control_ = new QLabel(this);
    control_->setObjectName(QStringLiteral("Label_kontrola"));
    control_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    done_ = new QLabel(QStringLiteral("VÝPOČET  UKONČEN"), this);
    done_->setObjectName(QStringLiteral("Label_konec"));
    layout->addWidget(control_);
    layout->addWidget(done_);
    progress_ = new StoppableProgress(this);
    progress_->stopButton()->setText(QStringLiteral("přerušit načítání"));
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    printPanel_ = new QWidget(this);
    auto* printLayout = new QHBoxLayout(printPanel_);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->addWidget(new QLabel(QStringLiteral("Sestavu vytisknout ke konci měsíce:"), printPanel_));
    month_ = digits_edit(printPanel_, QStringLiteral("Edit1"), 2, QStringLiteral("ke konci měsíce"));
    month_->setText(QStringLiteral("0"));
    printLayout->addWidget(month_);
    print_ = make_button(printPanel_, QStringLiteral("Button3"), QStringLiteral("Tisk"));
    printLayout->addWidget(print_);
    connect(month_, &QLineEdit::textChanged, this, [this](const QString& t) {
        print_->setEnabled(t.toInt() >= 1 && t.toInt() <= 12);
    });
    connect(print_, &QPushButton::clicked, this, &OverheadRunWindow::printProtocol);
    print_->setEnabled(false);
    buttons->addWidget(printPanel_);
    buttons->addStretch();
    back_ = make_button(this, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, [this] {
        if (!progress_->running()) reject();
    });
    connect(back_, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(back_);
    layout->addLayout(buttons);
    printPanel_->hide();
    done_->hide();
    style_form(this);
}

void OverheadRunWindow::start(const OverheadPlan& plan) {
    setWindowTitle(window_caption(QStringLiteral("Rozpouštění režií"), session_.firmLabel));
    QTimer::singleShot(0, this, [this, plan] {
        if (!run(plan) && !isHidden() && progress_->stopRequested()) reject();
    });
    exec();
}

bool OverheadRunWindow::run(const OverheadPlan& plan) {
    plan_ = plan;
    for (QListWidget* list : {overheads_, bases_, undistributed_, byCentre_}) list->clear();
    control_->clear();
    done_->hide();
    printPanel_->hide();
    back_->hide();
    progress_->start();
    const OverheadDistribution d =
        distribute_overheads(session_.database(), session_.control, session_.year, plan, progress_->progress());
    progress_->finish();
    back_->show();
    if (d.interrupted) return false;
    if (d.nothing_to_distribute()) {
        inform_user(no_overhead_text());
        reject();
        return false;
    }
    for (const OverheadLine& l : d.overheads) overheads_->addItem(overhead_line_text(l, false));
    for (const OverheadLine& l : d.bases) bases_->addItem(overhead_line_text(l, true));
    for (const OverheadLine& l : d.undistributed) undistributed_->addItem(overhead_line_text(l, false));
    for (const OverheadLine& l : d.by_centre) byCentre_->addItem(overhead_line_text(l, false));
    write_overheads_table(session_.database(), d.table);
    control_->setText(QStringLiteral("KONTROLNÍ  ČÍSLA:  ") +
                      format_grouped(d.control_md).rightJustified(15) + QStringLiteral(" má dáti") +
                      format_grouped(d.control_dal).rightJustified(15) + QStringLiteral(" dal"));
    done_->show();
    printPanel_->show();
    month_->setFocus();
    return true;
}

void OverheadRunWindow::printProtocol() {
    const int month = month_->text().toInt();
    if (month < 1 || month > 12) return;
    preview_cost_print(this, overhead_protocol_report(),
                       overhead_protocol_sources(session_.database(), plan_, month, session_.year,
                                                 read_firm_setup(session_.database())),
                       objectName());
}

} // namespace morvel::ledger
