#include "ledger/windows/parameter_statements/statement_result_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/core/parameter_statements/statement_correction.h"
#include "ledger/core/parameter_statements/statement_diskette.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/parameter_statements/statement_lines_print.h"
#include "ledger/core/parameter_statements/statement_workbook_fill.h"
#include "ledger/windows/parameter_statements/statement_correction_dialog.h"
#include "ledger/windows/list_grid.h"
#include "platform/drive_map.h"
#include "shared/core/desktop_open.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/program_frame.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace morvel::ledger {

namespace {

QLabel* result_label(QWidget* owner, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, owner);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

StatementResultWindow::StatementResultWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm61"));
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů")));
    auto* title = lbNadpis_ = result_label(this, "lbNadpis", QStringLiteral("ROZVAHA  -  VÝKAZ  ZISKU  A  ZTRÁTY"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    lbVykaz_ = result_label(this, "lbVykaz");
    grid_ = new ListGrid(QStringLiteral("DBGrid1"), {QStringLiteral("strana"), QStringLiteral("text")}, this);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(8);
    grid_->setFont(mono);
    grid_->horizontalHeader()->setStretchLastSection(true);
    lbAktiva_ = result_label(this, "lbAktiva");
    lbPasiva_ = result_label(this, "lbPasiva");
    lbVysledek_ = result_label(this, "lbVysledek");
    lbNesouhlasi1_ = result_label(this, "lbNesouhlasi1", QStringLiteral("Nesouhlasi"));
    lbNesouhlasi2_ = result_label(this, "lbNesouhlasi2", QStringLiteral("aktiva a pasiva !!!"));
    for (QLabel* l : {lbNesouhlasi1_, lbNesouhlasi2_}) l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(true);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* print = new QPushButton(QStringLiteral("Tisk"), this);
    print->setObjectName(QStringLiteral("btTisk"));
    print->setAutoDefault(true);
    connect(print, &QPushButton::clicked, this, &StatementResultWindow::print);
    btOpravit_ = new QPushButton(QStringLiteral("Opravit"), this);
    btOpravit_->setObjectName(QStringLiteral("btOpravit"));
    btOpravit_->setAutoDefault(true);
    connect(btOpravit_, &QPushButton::clicked, this, &StatementResultWindow::correctCurrent);
    connect(grid_, &ListGrid::rowChanged, this, [this](int row) {
        btOpravit_->setEnabled(row >= 0 && row < int(lines_.size()) && lines_[size_t(row)].values);
    });
    connect(grid_, &ListGrid::rowActivated, this, [this] {
        if (btOpravit_->isEnabled()) correctCurrent();
    });

    // The outputs for outside systems: the diskette of a contributory organisation, the workbooks
    // of a business.
    auto* diskette = new QGroupBox(QStringLiteral("výstup pro Krajský úřad"), this);
    pnDisketa_ = diskette;
    pnDisketa_->setObjectName(QStringLiteral("pnDisketa"));
    auto* muzo = new QPushButton(QStringLiteral("MÚZO - JASU"), diskette);
    muzo->setObjectName(QStringLiteral("btMuzo"));
    auto* aris = new QPushButton(QStringLiteral("PVT - ARIS"), diskette);
    aris->setObjectName(QStringLiteral("btAris"));
    connect(muzo, &QPushButton::clicked, this, [this] { writeDiskette(int(DisketteSystem::Muzo)); });
    connect(aris, &QPushButton::clicked, this, [this] { writeDiskette(int(DisketteSystem::Aris)); });
    auto* disketteRow = new QHBoxLayout(diskette);
    disketteRow->addWidget(muzo);
    disketteRow->addWidget(aris);
    auto* excel = new QGroupBox(QStringLiteral("Výstup v EXCELU"), this);
    pnExcel_ = excel;
    pnExcel_->setObjectName(QStringLiteral("pnExcel"));
    auto* excelRow = new QHBoxLayout(excel);
    for (const auto& [name, text, statement] :
         {std::tuple{"btExcelRozvaha", "ROZVAHA", WorkbookStatement::Balance},
          std::tuple{"btExcelVykaz", "VÝKAZ  ZISKU", WorkbookStatement::Income}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), excel);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, [this, statement] { writeWorkbook(int(statement)); });
        excelRow->addWidget(b);
        excelButtons_.append(b);
    }
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);

    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Úhrn aktiv:"), lbAktiva_);
    totals->addRow(QStringLiteral("Úhrn pasiv:"), lbPasiva_);
    totals->addRow(QStringLiteral("Hospodářský výsledek:"), lbVysledek_);
    auto* warning = new QVBoxLayout;
    warning->addWidget(lbNesouhlasi1_);
    warning->addWidget(lbNesouhlasi2_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(back);
    bottom->addWidget(print);
    bottom->addWidget(btOpravit_);
    bottom->addSpacing(24);
    bottom->addLayout(totals);
    bottom->addLayout(warning);
    bottom->addStretch();
    bottom->addWidget(pnDisketa_);
    bottom->addWidget(pnExcel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lbVykaz_);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    resize(1240, 900);
}

void StatementResultWindow::setStatements(StatementLayout layout, const QList<ParameterRow>& rows,
                                          const StatementValues& values, const StatementLinesContext& context) {
    rows_ = rows;
    values_ = values;
    context_ = context;
    context_.layout = layout;
    lbVykaz_->setText(layout_caption(layout));
    pnDisketa_->setVisible(layout == StatementLayout::Contributory);
    pnExcel_->setVisible(layout != StatementLayout::Contributory);
    rebuild();
}

void StatementResultWindow::rebuild() {
    lines_ = statement_text_lines(rows_, values_, context_);
    QList<QStringList> cells;
    for (const StatementTextLine& l : lines_) cells.append({l.page, l.text});
    grid_->setRows(cells);
    if (!lines_.empty()) grid_->goToRow(0);
    btOpravit_->setEnabled(!lines_.empty() && lines_.front().values);
    const StatementTotals t = statement_totals(values_, context_.layout);
    lbAktiva_->setText(statement_total_text(t.assets, context_.rounding));
    lbPasiva_->setText(statement_total_text(t.liabilities, context_.rounding));
    lbVysledek_->setText(statement_total_text(t.result, context_.rounding));
    lbNesouhlasi1_->setVisible(t.disagree);
    lbNesouhlasi2_->setVisible(t.disagree);
}

void StatementResultWindow::correctCurrent() {
    const int current = grid_->currentRowIndex();
    if (current < 0 || current >= int(lines_.size())) return;
    const auto correction = correction_of(lines_[size_t(current)], context_.layout);
    if (!correction) return;
    if (!correction_) correction_ = new StatementCorrectionDialog(this);
    correction_->setCorrection(*correction, values_, rounding_decimals(context_.rounding));
    if (correction_->exec() == QDialog::Accepted) {
        if (const auto typed = correction_->typed()) {
            apply_correction(values_, context_.layout, *correction, *typed);
            rebuild();
            grid_->goToRow(current);
        }
    }
    grid_->setFocus();
}

void StatementResultWindow::print() {
    show_report_print(this, statement_lines_report(), statement_lines_sources(lines_, context_.layout), objectName());
    grid_->setFocus();
}

void StatementResultWindow::writeDiskette(int system) {
    const auto which = DisketteSystem(system);
    if (which == DisketteSystem::Aris && context_.rounding != StatementRounding::ThousandsTwoDecimals) {
        inform_user(QStringLiteral("Disketu nelze nahrát, protože výkaz není sestavený v tisících na 2 des.místa."));
        grid_->setFocus();
        return;
    }
    QList<QPushButton*> buttons = findChildren<QPushButton*>();
    QList<bool> enabled;
    for (QPushButton* b : buttons) {
        enabled << b->isEnabled();
        b->setEnabled(false);
    }
    const auto restore = [&] {
        for (int i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(enabled[i]);
        grid_->setFocus();
    };
    inform_user(QStringLiteral("Založte disketu do šachty."));
    const QString folder = DriveMap::load(module_state().morvel_ini_path()).folder(u'A');
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        inform_user(QStringLiteral("V šachtě není disketa - soubor nelze nahrát."));
        return restore();
    }
    const QString title = lbNadpis_->text(), caption = lbVykaz_->text();
    lbNadpis_->setText(QStringLiteral("Č E K E J T E   -   NAHRÁVÁM  DISKETU   -   Č E K E J T E."));
    lbVykaz_->clear();
    repaint();
    QString message;
    try {
        message = write_statement_diskette(which, folder, values_, {context_.ico, context_.year, context_.month});
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    lbNadpis_->setText(title);
    lbVykaz_->setText(caption);
    inform_user(message);
    restore();
}

void StatementResultWindow::writeWorkbook(int statement) {
    if (session_.control.is_month_closed(12)) {
        inform_user(QStringLiteral("Výkaz v EXCELu nelze sestavit,\nprotože prosinec %1 je již zablokovaný.").arg(session_.year));
        return;
    }
    for (QPushButton* b : excelButtons_) b->setEnabled(false);
    const auto which = WorkbookStatement(statement);
    const QString target = statement_workbook_path(session_.ledgerFolder, context_.layout, which, context_.year);
    if (!QFileInfo::exists(target) || ask_yes_no(workbook_overwrite_question(target), windowTitle())) {
        const FirmSetup firm = read_firm_setup(session_.database());
        try {
            const QString made =
                build_statement_workbook(module_state().templates_folder, session_.ledgerFolder, context_.layout, which,
                                         values_, {context_.year, context_.month, context_.rounding, firm.ico,
                                                   firm.adr1, firm.adr2, firm.adr3});
            shell_open(made);
        } catch (const std::exception& e) {
            warn_user(QString::fromUtf8(e.what()));
        }
    }
    for (QPushButton* b : excelButtons_) b->setEnabled(true);
    grid_->setFocus();
}

void StatementResultWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů"), session_.firmLabel));
    grid_->setFocus();
}

} // namespace morvel::ledger
