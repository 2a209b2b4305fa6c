#include "ledger/windows/outputs/template_trial_balance_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/outputs/template_trial_balance_report.h"
#include "platform/private_files.h"
#include "platform/report/report_error.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/output_groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QButtonGroup* radio_group(QWidget* parent, QGridLayout* grid, int row, const QString& name,
                          const QStringList& texts, int checked) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], box);
        button->setObjectName(name + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(checked)->setChecked(true);
    grid->addWidget(box, row, 1, 1, 3);
    return group;
}

QString default_export_folder() {
    return QDir::homePath() + QStringLiteral("/Temp");
}

} // namespace

TemplateTrialBalanceWindow::TemplateTrialBalanceWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm130"));
    setWindowTitle(window_caption(QStringLiteral("Obratová předvaha")));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    monthFrom_ = month_edit(this, QStringLiteral("scMesicOd"), 2);
    monthTo_ = month_edit(this, QStringLiteral("scMesicDo"), 2);
    suFrom_ = month_edit(this, QStringLiteral("scSuOd"), 3);
    suTo_ = month_edit(this, QStringLiteral("scSuDo"), 3);
    monthFrom_->setText(QStringLiteral("1"));
    monthTo_->setText(QStringLiteral("12"));
    suFrom_->setText(QStringLiteral("000"));
    suTo_->setText(QStringLiteral("999"));
    grid->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 2);
    grid->addWidget(labelled(this, QStringLiteral("Měsíc zúčtování"), monthFrom_), 1, 0);
    grid->addWidget(monthFrom_, 1, 1);
    grid->addWidget(monthTo_, 1, 2);
    grid->addWidget(labelled(this, QStringLiteral("Syntetický účet"), suFrom_), 2, 0);
    grid->addWidget(suFrom_, 2, 1);
    grid->addWidget(suTo_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Zobrazit členění"), this), 3, 0);
    breakdown_ = radio_group(this, grid, 3, QStringLiteral("scCleneni"),
                             {QStringLiteral("Analytické"), QStringLiteral("Syntetické")}, 0);
    grid->addWidget(new QLabel(QStringLiteral("Skrýt účty s nulovými"), this), 4, 0);
    hide_ = radio_group(this, grid, 4, QStringLiteral("scSkrytUcty"),
                        {QStringLiteral("obraty"), QStringLiteral("stavy i obraty"), QStringLiteral("počátečními stavy"),
                         QStringLiteral("konečnými stavy"), QStringLiteral("neskrývat")},
                        1);
    thousands_ = new QCheckBox(QStringLiteral("Zaokrouhlit výsledky"), this);
    thousands_->setObjectName(QStringLiteral("scNaTisice"));
    grid->addWidget(thousands_, 5, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* exportBox = new QGroupBox(QStringLiteral("Export dat"), this);
    exportBox->setObjectName(QStringLiteral("gbExport"));
    auto* eg = new QGridLayout(exportBox);
    folder_ = new QLineEdit(exportBox);
    folder_->setObjectName(QStringLiteral("scCesta"));
    eg->addWidget(labelled(exportBox, QStringLiteral("Soubor uložit do složky"), folder_), 0, 0);
    eg->addWidget(folder_, 0, 1, 1, 2);
    open_ = new QCheckBox(QStringLiteral("Rovnou otevřít"), exportBox);
    open_->setObjectName(QStringLiteral("scOtevrit"));
    open_->setChecked(true);
    dataOnly_ = new QCheckBox(QStringLiteral("Pouze data (bez hlavičky)"), exportBox);
    dataOnly_->setObjectName(QStringLiteral("scPouzeData"));
    eg->addWidget(open_, 1, 0);
    eg->addWidget(dataOnly_, 1, 1);
    QPushButton* exportButton = make_button(exportBox, QStringLiteral("btExportXlsx"), QStringLiteral("Export XLSX"));
    connect(exportButton, &QPushButton::clicked, this, [this] { export_xlsx(); });
    eg->addWidget(exportButton, 2, 0);
    done_ = new QLabel(QStringLiteral("HOTOVO"), exportBox);
    done_->setObjectName(QStringLiteral("lbHotovo"));
    eg->addWidget(done_, 2, 1);
    eg->setColumnStretch(2, 1);
    layout->addWidget(exportBox);

    errors_ = new QPlainTextEdit(this);
    errors_->setObjectName(QStringLiteral("scChyby"));
    errors_->setReadOnly(true);
    errors_->setStyleSheet(QStringLiteral("color: red"));
    errors_->hide();
    layout->addWidget(errors_);

    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = make_button(this, QStringLiteral("btTisk"), QStringLiteral("Tisk"));
    connect(printButton, &QPushButton::clicked, this, &TemplateTrialBalanceWindow::print);
    QPushButton* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(printButton);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    layout->addStretch();
    style_form(this);
    register_output_window(this);
}

void TemplateTrialBalanceWindow::showEvent(QShowEvent* event) {
    setWindowTitle(window_caption(QStringLiteral("Obratová předvaha"), session_.firmLabel));
    folder_->setText(default_export_folder());
    done_->hide();
    QDialog::showEvent(event);
}

TemplateTrialBalanceOptions TemplateTrialBalanceWindow::options() const {
    TemplateTrialBalanceOptions o;
    o.year = session_.year;
    o.month_from = to_int_or_throw(monthFrom_->text());
    o.month_to = to_int_or_throw(monthTo_->text());
    o.su_from = to_int_or_throw(suFrom_->text());
    o.su_to = to_int_or_throw(suTo_->text());
    o.analytic = breakdown_->checkedId() == 0;
    o.hide = HideZero(hide_->checkedId());
    o.thousands = thousands_->isChecked();
    return o;
}

bool TemplateTrialBalanceWindow::compute() {
    errors_->clear();
    errors_->hide();
    result_ = compute_template_trial_balance(session_.database(), options());
    if (result_.errors.isEmpty()) return true;
    errors_->setPlainText(result_.errors.join(QLatin1Char('\n')));
    errors_->show();
    return ask_yes_no(QStringLiteral("Nalezeny chyby. Pokračovat?"), windowTitle());
}

void TemplateTrialBalanceWindow::print() {
    if (!compute()) return;
    const TemplateTrialBalanceOptions o = options();
    const report::DataSources sources = template_trial_balance_sources(
        result_, {monthFrom_->text(), monthTo_->text(), suFrom_->text(), suTo_->text()}, session_.year,
        read_firm_setup(session_.database()));
    show_template_print(this, trial_balance_print_template, sources, objectName(), [o](report::Report& report) {
        adjust_trial_balance_template(report, o.analytic, o.thousands);
    });
}

QString TemplateTrialBalanceWindow::export_xlsx() {
    done_->hide();
    if (!compute()) return {};
    const TemplateTrialBalanceOptions o = options();
    const QString folder = folder_->text().trimmed().isEmpty() ? default_export_folder() : folder_->text().trimmed();
    const QString path = QDir(folder).filePath(trial_balance_export_file);
    try {
        report::Report report = load_named_template(trial_balance_export_template);
        adjust_trial_balance_template(report, o.analytic, o.thousands, dataOnly_->isChecked());
        if (QFileInfo::exists(path) &&
            !ask_yes_no(QStringLiteral("Soubor „%1“ již existuje. Přepsat?").arg(QDir::toNativeSeparators(path)), windowTitle()))
            return {};
        if (QString fault; !make_private_folder(folder, &fault)) throw report::ReportError(fault);
        export_trial_balance_xlsx(report, template_trial_balance_data(result_), path);
    } catch (const report::ReportError& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
        return {};
    }
    done_->show();
    // Always as a local file, whatever the folder box holds.
    if (open_->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return path;
}

} // namespace morvel::ledger
