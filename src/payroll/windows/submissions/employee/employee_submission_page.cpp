#include "payroll/windows/submissions/employee/employee_submission_page.h"

#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/employee/discount_notice_window.h"
#include "payroll/windows/submissions/employee/hzupn_window.h"
#include "payroll/windows/submissions/employee/nempri_windows.h"
#include "payroll/windows/submissions/employee/type_and_day_windows.h"
#include "payroll/windows/submissions/employee/vpdpp_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/desktop_open.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/output_groups.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

QString cssz_portal_address() { return QStringLiteral("https://eportal.cssz.cz/"); }

EmployeeSubmissionPage::EmployeeSubmissionPage(EmployeeSubmissionSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("tsEPodani"));
    auto* layout = new QVBoxLayout(this);
    grid_ = list_grid(this, "DBGridEPodani",
                      {QStringLiteral("Pořadí"), QStringLiteral("Pracovník"), QStringLiteral("Typ"), QStringLiteral("Odesláno"),
                       QStringLiteral("Platnost ke dni"), QStringLiteral("Soubor"), QStringLiteral("Druh")});
    grid_->setColumnWidth(3, 140);
    grid_->setColumnWidth(5, 330);
    layout->addWidget(grid_);
    auto* bar = new QHBoxLayout;
    auto* add = push(this, "btPridatEPodani", QStringLiteral("Přidat"));
    delete_ = push(this, "btSmazatEPodani", QStringLiteral("Smazat"));
    auto* portal = push(this, "btEPortal", QStringLiteral("e-Portál"));
    connect(add, &QPushButton::clicked, this, &EmployeeSubmissionPage::addSubmission);
    connect(delete_, &QPushButton::clicked, this, &EmployeeSubmissionPage::deleteRow);
    connect(portal, &QPushButton::clicked, this, &EmployeeSubmissionPage::openPortal);
    for (QPushButton* b : {add, delete_, portal}) bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
}

void EmployeeSubmissionPage::currentChanged() {
    rows_.clear();
    if (const int employee = source_.employee(); employee != 0) {
        try {
            store::Database payroll(resolve_path(source_.session().payroll_folder));
            if (payroll.tableExists(QStringLiteral("epodani"))) rows_ = submission_log_of(payroll, employee);
        } catch (const std::exception& e) {
            payroll_messages().error(QString::fromUtf8(e.what()));
        }
    }
    QList<QStringList> cells;
    for (const SubmissionLogRow& r : rows_)
        cells << QStringList{QString::number(r.id),
                             QString::number(r.employee),
                             QString::number(r.type),
                             r.sent.isValid() ? r.sent.toString(QStringLiteral("d.M.yyyy H:mm:ss")) : QString(),
                             r.valid_on.isValid() ? r.valid_on.toString(QStringLiteral("d.M.yyyy")) : QString(),
                             r.file,
                             r.kind};
    set_grid_rows(grid_, cells, {0, 1, 2});
    if (!rows_.isEmpty()) grid_->setCurrentCell(0, 0);
    delete_->setEnabled(!rows_.isEmpty());
}

OutputGroupWindow& EmployeeSubmissionPage::groupWindow() {
    if (!group_) {
        EmployeeSubmissionSource source = source_;
        source.written = [this] { currentChanged(); };
        register_output_window(new OnzWindow(source, this));
        register_output_window(new EldpWindow(source, this));
        register_output_window(new Nempri20Window(source, this));
        register_output_window(new Nempri25Window(source, this));
        register_output_window(new HzupnWindow(source, this));
        register_output_window(new VpdppWindow(source, this));
        register_output_window(new DiscountNoticeWindow(source, this));
        for (auto* w : findChildren<EmployeeSubmissionWindow*>(Qt::FindDirectChildrenOnly)) w->hide();
        group_ = new OutputGroupWindow(this);
    }
    return *group_;
}

void EmployeeSubmissionPage::addSubmission() {
    groupWindow().skupiny(QStringLiteral("pracovnici_epodani"), QStringLiteral("Nové ePodání"));
    currentChanged();
    grid_->setFocus();
}

void EmployeeSubmissionPage::deleteRow() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= rows_.size() ||
        !ask_yes_no(QStringLiteral("Smazat záznam? (Vygenerovaný XML soubor bude zachován.)"),
                    QStringLiteral("Smazání záznamu ePodání.")))
        return;
    store::Database payroll(resolve_path(source_.session().payroll_folder));
    delete_submission_log_row(payroll, rows_[row].id);
    currentChanged();
    if (!rows_.isEmpty()) grid_->setCurrentCell(std::min(row, static_cast<int>(rows_.size()) - 1), 0);
    grid_->setFocus();
}

void EmployeeSubmissionPage::openPortal() { shell_open(cssz_portal_address()); }

bool EmployeeSubmissionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Insert: addSubmission(); return true;
        case Qt::Key_Delete: deleteRow(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvel::payroll
