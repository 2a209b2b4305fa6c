#include "payroll/windows/submissions/insurer_notice_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/grid_helpers/checked_cells.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kNoticeCaption = QStringLiteral("Hromadné oznámení zdravotní pojišťovně");

} // namespace

InsurerNoticeWindow::InsurerNoticeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm59"));
    setWindowTitle(window_caption(kNoticeCaption));
    set_help_topic(this, QStringLiteral("mz_hromadne_oznameni_zdravotni_pojistovne"));
    auto* layout = new QVBoxLayout(this);

    auto* choice = new QHBoxLayout;
    auto* choiceForm = new QFormLayout;
    choiceForm->addRow(QStringLiteral("Zdravotní pojišťovna"), optional_integer_edit(this, QStringLiteral("Edit24"), 2));
    choiceForm->addRow(QStringLiteral("Měsíc"), optional_integer_edit(this, QStringLiteral("Edit25"), 2));
    choice->addLayout(choiceForm);
    auto* filterButton = push(this, "Button1", QStringLiteral("Filtrovat"));
    connect(filterButton, &QPushButton::clicked, this, &InsurerNoticeWindow::filter);
    choice->addWidget(filterButton, 0, Qt::AlignBottom);
    choice->addStretch();
    layout->addLayout(choice);

    grid_ = new QTableWidget(0, 5, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Číslo pojištěnce"), QStringLiteral("Datum změny"),
                                      QStringLiteral("Jméno"), QStringLiteral("Bydliště")});
    grid_->setAccessibleName(QStringLiteral("Oznamovaní pracovníci"));
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 50);
    grid_->setColumnWidth(1, 130);
    grid_->setColumnWidth(2, 100);
    grid_->setColumnWidth(3, 260);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    // A row is joined (P) or left (O) on its date of change; name and address are as printed.
    CellRule code;
    code.choices = {QStringLiteral("P"), QStringLiteral("O")};
    code.length = 1;
    CellRule changed;
    changed.kind = EditType::etDate;
    grid_->setItemDelegate(new CheckedCellDelegate(grid_, {code, CellRule{}, changed}));
    layout->addWidget(grid_, 1);

    auto* heading = new QFormLayout;
    heading->addRow(QStringLiteral("Zkratka pojišťovny"), typed_edit(this, QStringLiteral("Edit26"), EditType::etString, 30));
    heading->addRow(QStringLiteral("Kód pojišťovny"), typed_edit(this, QStringLiteral("Edit27"), EditType::etString, 3));
    heading->addRow(QStringLiteral("Číslo plátce pojistného"), optional_integer_edit(this, QStringLiteral("Edit28"), 10));
    TkvEdit* issued = typed_edit(this, QStringLiteral("Edit29"), EditType::etString, 20);
    // Free text, but a comma typed for a dot on the numeric keypad still makes a date.
    type_key_as(issued, QLatin1Char(','), QLatin1Char('.'));
    heading->addRow(QStringLiteral("Datum vystavení"), issued);
    layout->addLayout(heading);

    auto* buttons = new QHBoxLayout;
    auto* previewButton = push(this, "BitBtn1", QStringLiteral("Náhled"));
    connect(previewButton, &QPushButton::clicked, this, &InsurerNoticeWindow::preview);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(previewButton);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(900, 620);
}

void InsurerNoticeWindow::open(const PayrollSession& session) {
    payroll_folder_ = session.payroll_folder;
    ledger_folder_ = session.ledger_folder;
    year_ = session.year;
    setWindowTitle(window_caption(kNoticeCaption, session.firm_label));
    findChild<QLineEdit*>(QStringLiteral("Edit25"))->setFocus();
    exec();
}

QString InsurerNoticeWindow::text(const char* edit) const {
    return findChild<QLineEdit*>(QLatin1String(edit))->text();
}

void InsurerNoticeWindow::filter() {
    run_statement_step(this, [&] {
        const NoticeChoice choice = check_notice_choice(text("Edit24"), text("Edit25"));
        store::Database payroll(payroll_folder_);
        const std::vector<NoticeRow> rows = notice_rows(payroll, choice, year_);
        grid_->setRowCount(0);
        for (const NoticeRow& r : rows) {
            const int row = grid_->rowCount();
            grid_->insertRow(row);
            const QString cells[] = {r.code, r.insured_number, r.change_date, r.name, r.address};
            for (int c = 0; c < 5; ++c) grid_->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
        grid_->setCurrentCell(0, 0);
        grid_->setFocus();
    });
}

std::vector<NoticeRow> InsurerNoticeWindow::gridRows() const {
    std::vector<NoticeRow> rows;
    const auto cell = [this](int row, int column) {
        const QTableWidgetItem* item = grid_->item(row, column);
        return item ? item->text() : QString();
    };
    for (int r = 0; r < grid_->rowCount(); ++r)
        rows.push_back({cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4)});
    sort_notice_rows(rows);
    return rows;
}

void InsurerNoticeWindow::preview() {
    const NoticeHeading heading{text("Edit26"), text("Edit27"), text("Edit28"), text("Edit29")};
    run_statement_step(this, [&] {
        check_notice_heading(heading);
        // The title takes the month as it stands now; a month that is no month is refused.
        const int month = check_notice_month(text("Edit25"));
        store::Database ledger(ledger_folder_);
        auto* window = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlag(Qt::Window, true);
        window->preview(insurer_notice_report(),
                        insurer_notice_sources(gridRows(), heading, month, year_, ledger::read_firm_setup(ledger)),
                        QStringLiteral("TForm70"));
    });
}

} // namespace morvel::payroll
