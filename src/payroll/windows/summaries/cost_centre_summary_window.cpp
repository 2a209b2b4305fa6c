/*
 * Builds the dialog in which the user picks months, grouping, sums and an employee filter, and
 * turns those choices into a report preview. The filter fields are found again by their object
 * names, so the names set while building must agree with those used later. prepare has to come
 * before preview, since it stores the session whose folders and year the report needs. preview
 * takes the choices from options, stops if they are refused, then reads the ticked months one by
 * one and hands the joined rows to the report.
 */
#include "payroll/windows/summaries/cost_centre_summary_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/employee_choice_parts.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/unnamed_caption.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString centre_caption = QStringLiteral("Sumář podle středisek a výkonů");

// Maps the field index of a filter error to the edit that caused it. The range takes 0 and 1, and
// the aspects follow from 2, so 2 gives Edit11 and 11 gives Edit20.
QString centre_filter_edit(int field) {
    if (field == 0) return QStringLiteral("Edit3");
    if (field == 1) return QStringLiteral("Edit4");
    return QStringLiteral("Edit%1").arg(9 + field);
}

} // namespace

// The parent must already have a layout, because the button is added to it. Buttons under one
// parent exclude each other, which is why each question has its own group box.
QRadioButton* CostCentreSummaryWindow::radio(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    r->setChecked(checked);
    parent->layout()->addWidget(r);
    return r;
}

CostCentreSummaryWindow::CostCentreSummaryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm103"));
    setWindowTitle(window_caption(centre_caption));
    set_help_topic(this, QStringLiteral("mz_sumar_podle_stredisek"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    auto group = [this](const QString& title, const char* name) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        // Installs itself on the group box, and radio and the check boxes below rely on finding it
        // there.
        new QVBoxLayout(g);
        return g;
    };
    auto* sort = group(QStringLiteral("Jak třídit"), "gbTrideni");
    // The first button of each pair is not kept: the second one being unchecked already means the
    // first is chosen.
    radio(sort, "RadioButton17", QStringLiteral("středisko - výkon"), true);
    activityFirst_ = radio(sort, "RadioButton18", QStringLiteral("výkon - středisko"), false);
    left->addWidget(sort);
    auto* centres = group(QStringLiteral("Jak uvádět střediska"), "gbStrediska");
    radio(centres, "RadioButton13", QStringLiteral("každé středisko samostatně"), true);
    centresTogether_ = radio(centres, "RadioButton14", QStringLiteral("všechna střediska dohromady"), false);
    left->addWidget(centres);
    auto* activities = group(QStringLiteral("Jak uvádět výkony"), "gbVykony");
    radio(activities, "RadioButton15", QStringLiteral("každý výkon samostatně"), true);
    activitiesTogether_ = radio(activities, "RadioButton16", QStringLiteral("všechny výkony dohromady"), false);
    left->addWidget(activities);
    auto* sums = group(QStringLiteral("Sumarizovat"), "gbSumarizovat");
    const char* sum_captions[] = {"koruny", "hodiny odpracované", "hodiny neodpracované", "hodiny vedlejší poměr"};
    // The order of the captions is the order in which options reads sums_. The names run from
    // CheckBox21 to CheckBox24, apart from the months' CheckBox1 to CheckBox12.
    for (int i = 0; i < 4; ++i) {
        sums_[size_t(i)] = new QCheckBox(QString::fromUtf8(sum_captions[i]), sums);
        sums_[size_t(i)]->setObjectName(QStringLiteral("CheckBox%1").arg(21 + i));
        sums_[size_t(i)]->setChecked(true);
        sums->layout()->addWidget(sums_[size_t(i)]);
    }
    auto* note = new QLabel(QStringLiteral("hodiny se sčítají do jedné hodnoty"), sums);
    sums->layout()->addWidget(note);
    left->addWidget(sums);
    left->addStretch();
    layout->addLayout(left);

    auto* middle = new QVBoxLayout;
    auto* monthBox = new QGroupBox(QStringLiteral("Sumarizovat za"), this);
    monthBox->setObjectName(QStringLiteral("gbMesice"));
    auto* monthGrid = new QGridLayout(monthBox);
    // Fills two columns of six downwards: month 6 lands in row 5 of column 0 and month 7 in row 0
    // of column 1. The boxes start unticked.
    for (int m = 1; m <= 12; ++m) {
        auto* box = new QCheckBox(month_name(m, 0), monthBox);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(m));
        months_[size_t(m - 1)] = box;
        monthGrid->addWidget(box, (m - 1) % 6, (m - 1) / 6);
    }
    auto* all = push(monthBox, "Button4", QStringLiteral("vše"));
    auto* none = push(monthBox, "Button5", QStringLiteral("nic"));
    connect(all, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : months_) b->setChecked(true);
    });
    connect(none, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : months_) b->setChecked(false);
    });
    // Row 6 is the first one below the six rows of months.
    monthGrid->addWidget(all, 6, 0);
    monthGrid->addWidget(none, 6, 1);
    middle->addWidget(monthBox);
    reading_ = new QLabel(this);
    reading_->setObjectName(QStringLiteral("Label35"));
    reading_->hide();
    middle->addWidget(reading_);
    middle->addStretch();
    layout->addLayout(middle);

    auto* right = new QVBoxLayout;
    auto* filter = new QGroupBox(QStringLiteral("Filtr pracovníků"), this);
    filter->setObjectName(QStringLiteral("gbFiltr"));
    auto* grid = new QGridLayout(filter);
    int row = 0;
    auto* fromLabel = new QLabel(QStringLiteral("Číslo od"), filter);
    auto* from = number_edit(filter, QStringLiteral("Edit3"), 6);
    fromLabel->setBuddy(from);
    auto* toLabel = new QLabel(QStringLiteral("do"), filter);
    auto* to = number_edit(filter, QStringLiteral("Edit4"), 6);
    toLabel->setBuddy(to);
    auto* picker = push(filter, "SpeedButton1", QStringLiteral("..."));
    picker->setToolTip(QStringLiteral("Přehled pracovníků"));
    // The callback is optional, so an unset one is skipped. The focus goes back to the start of
    // the range either way.
    connect(picker, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
        edit(QStringLiteral("Edit3"))->setFocus();
    });
    auto* range = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{fromLabel, from, toLabel, to, picker}) range->addWidget(w);
    range->addStretch();
    grid->addLayout(range, row++, 0, 1, 3);
    add_aspect_rows(grid, row, filter, aspectNames_);
    auto* clear = push(filter, "Button3", QStringLiteral("nic"));
    connect(clear, &QPushButton::clicked, this, [this] {
        edit(QStringLiteral("Edit3"))->clear();
        edit(QStringLiteral("Edit4"))->clear();
        // Empties the ten aspect edits, Edit11 to Edit20, which add_aspect_rows has to have
        // created under these names.
        for (int k = 0; k < 10; ++k) edit(QStringLiteral("Edit%1").arg(11 + k))->clear();
        edit(QStringLiteral("Edit3"))->setFocus();
    });
    grid->addWidget(clear, row++, 1);
    right->addWidget(filter);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* preview = push(this, "Button11", QStringLiteral("Náhled"));
    connect(preview, &QPushButton::clicked, this, &CostCentreSummaryWindow::preview);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(preview);
    buttons->addWidget(back);
    right->addLayout(buttons);
    layout->addLayout(right, 1);
    style_form(this);
}

// Gives null for an unknown name, and the callers use the result without a test, so a renamed edit
// must be changed in every place that asks for it.
QLineEdit* CostCentreSummaryWindow::edit(const QString& name) const { return findChild<QLineEdit*>(name); }

// Keeps only a pointer to the session, which must therefore outlive any later preview. Ticks and
// filter texts are left as they were; only the caption, the aspect names and the focus change.
void CostCentreSummaryWindow::prepare(const PayrollSession& session) {
    session_ = &session;
    setWindowTitle(window_caption(centre_caption, session.firm_label));
    for (int k = 0; k < 10; ++k)
        aspectNames_[size_t(k)]->setText(shown_caption(session.settings.optional_aspect_names[k], QStringLiteral("nezadáno")));
    edit(QStringLiteral("Edit3"))->setFocus();
}

// Blocks until the dialog is closed, so the session has to be prepared first.
void CostCentreSummaryWindow::open(const PayrollSession& session) {
    prepare(session);
    exec();
}

// Reads the widgets into one value without changing them. Having no month ticked is not refused
// here; such a choice comes back with an empty month list.
std::optional<CostCentreOptions> CostCentreSummaryWindow::options() {
    CostCentreOptions o;
    // Going from 1 to 12 leaves the months in ascending order, and preview reads them in that
    // order.
    for (int m = 1; m <= 12; ++m)
        if (months_[size_t(m - 1)]->isChecked()) o.months << m;
    OutputFilterTexts texts;
    texts.from = edit(QStringLiteral("Edit3"))->text();
    texts.to = edit(QStringLiteral("Edit4"))->text();
    // Aspect k sits in edit 11 + k, the same numbering that centre_filter_edit follows for errors.
    for (int k = 0; k < 10; ++k) texts.aspects[size_t(k)] = edit(QStringLiteral("Edit%1").arg(11 + k))->text();
    try {
        o.filter = OutputFilter::parse(texts);
    } catch (const OutputFilterError& e) {
        payroll_messages().inform(e.text);
        // The error's field index leads back to the edit at fault, so the user can correct it at
        // once. The empty result tells preview that the message has already been shown.
        edit(centre_filter_edit(e.field))->setFocus();
        return std::nullopt;
    }
    o.activity_first = activityFirst_->isChecked();
    o.centres_together = centresTogether_->isChecked();
    o.activities_together = activitiesTogether_->isChecked();
    o.crowns = sums_[0]->isChecked();
    o.hours_worked = sums_[1]->isChecked();
    o.hours_not_worked = sums_[2]->isChecked();
    o.hours_secondary = sums_[3]->isChecked();
    return o;
}

// Does nothing until prepare has supplied a session. Both ways of refusing, a bad filter and an
// unsuitable choice, end before any month is read.
void CostCentreSummaryWindow::preview() {
    if (!session_) return;
    const std::optional<CostCentreOptions> o = options();
    if (!o) return;
    store::Database payroll(session_->payroll_folder);
    // An empty text means the choice is accepted.
    const QString refusal = cost_centre_summary_refusal(payroll, *o);
    if (!refusal.isEmpty()) {
        payroll_messages().inform(refusal);
        return;
    }
    std::vector<CostCentreRow> rows;
    for (int m : o->months) {
        reading_->setText(QStringLiteral("Sumarizuji data za měsíc %1.").arg(m));
        reading_->show();
        // Lets the label repaint while this function holds the event loop. User input is held
        // back, so a click cannot start a second preview or close the dialog during the reading.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::vector<CostCentreRow> month = cost_centre_month_rows(payroll, *o, m);
        // Rows of all months are gathered in one list, since the summary is made over the whole
        // selection and not month by month.
        rows.insert(rows.end(), month.begin(), month.end());
    }
    reading_->hide();
    // The firm's details come from the ledger folder, a different database from the one the rows
    // were read from.
    store::Database ledger(session_->ledger_folder);
    // The paper width follows the number of ticked months: three ticks pass 3, whichever months
    // they are. The rows are moved into the summary and must not be used afterwards.
    show_report_preview(this, cost_centre_summary_report(cost_centre_paper_width(int(o->months.size()))),
                        cost_centre_summary_sources(cost_centre_summary(std::move(rows), *o), *o,
                                                    ledger::read_firm_setup(ledger), session_->year),
                        QStringLiteral("TForm104"));
}

} // namespace morvel::payroll
