#include "payroll/windows/documents/holiday_drawing_window.h"

#include "payroll/core/payroll_session.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kLastNumber = QStringLiteral("999999999");
const QString kLastCentre = QStringLiteral("99");

QWidget* bounds(QWidget* parent, QLineEdit* from, QLineEdit* to, const QString& from_caption) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 0, 0, 0);
    auto* from_label = new QLabel(from_caption, row);
    from_label->setBuddy(from);
    auto* to_label = new QLabel(QStringLiteral("do"), row);
    to_label->setBuddy(to);
    layout->addWidget(from_label);
    layout->addWidget(from);
    layout->addWidget(to_label);
    layout->addWidget(to);
    layout->addStretch();
    return row;
}

// Leaving the lower bound: a range still open upwards becomes that one value, and a lower
// bound of 0 opens it again.
void follow_lower_bound(QLineEdit* from, QLineEdit* to, const QString& last) {
    QObject::connect(from, &QLineEdit::editingFinished, from, [from, to, last] {
        if (to->text().trimmed() == last) to->setText(from->text().trimmed());
        if (from->text().trimmed() == QLatin1String("0")) to->setText(last);
    });
}

int bound_of(const QLineEdit* edit, const QString& caption) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok) throw ActionError(QStringLiteral("Zadejte celé číslo do pole „%1“.").arg(caption));
    return value;
}

} // namespace

HolidayDrawingWindow::HolidayDrawingWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm192"), QStringLiteral("Čerpání dovolené"), std::move(source), parent) {
    set_help_topic(this, QStringLiteral("mz_cerpani_dovolene"));
    auto* employees = new QGroupBox(QStringLiteral("Pracovníci"), this);
    employees->setObjectName(QStringLiteral("rgPracovnici"));
    auto* column = new QVBoxLayout(employees);
    withLeft_ = new QRadioButton(QStringLiteral("Kterým něco zbývá"), employees);
    withLeft_->setObjectName(QStringLiteral("rbZbyva"));
    all_ = new QRadioButton(QStringLiteral("Všichni"), employees);
    all_->setObjectName(QStringLiteral("rbVsichni"));
    range_ = new QRadioButton(QStringLiteral("Rozsah"), employees);
    range_->setObjectName(QStringLiteral("rbRozsah"));
    auto* group = new QButtonGroup(employees);
    for (QRadioButton* b : {withLeft_, all_, range_}) {
        group->addButton(b);
        column->addWidget(b);
    }
    withLeft_->setChecked(true);
    from_ = optional_integer_edit(employees, QStringLiteral("edOd"), 9);
    from_->setText(QStringLiteral("0"));
    to_ = optional_integer_edit(employees, QStringLiteral("edDo"), 9);
    to_->setText(kLastNumber);
    QWidget* numbers = bounds(employees, from_, to_, QStringLiteral("od"));
    numbers->hide();
    column->addWidget(numbers);
    body()->addWidget(employees);

    byCentre_ = new QCheckBox(QStringLiteral("Pracovníci z rozsahu středisek"), this);
    byCentre_->setObjectName(QStringLiteral("cbStrediska"));
    body()->addWidget(byCentre_);
    centreFrom_ = optional_integer_edit(this, QStringLiteral("edStrOd"), 2);
    centreFrom_->setText(QStringLiteral("0"));
    centreTo_ = optional_integer_edit(this, QStringLiteral("edStrDo"), 2);
    centreTo_->setText(kLastCentre);
    QWidget* centres = bounds(this, centreFrom_, centreTo_, QStringLiteral("od"));
    centres->hide();
    body()->addWidget(centres);

    connect(range_, &QRadioButton::toggled, numbers, &QWidget::setVisible);
    connect(byCentre_, &QCheckBox::toggled, centres, &QWidget::setVisible);
    follow_lower_bound(from_, to_, kLastNumber);
    follow_lower_bound(centreFrom_, centreTo_, kLastCentre);
}

HolidayDrawingFilter HolidayDrawingWindow::filter() const {
    HolidayDrawingFilter f;
    f.employees = range_->isChecked() ? HolidayDrawingFilter::Employees::Range
                  : all_->isChecked() ? HolidayDrawingFilter::Employees::All
                                      : HolidayDrawingFilter::Employees::WithSomethingLeft;
    if (range_->isChecked()) {
        f.from = bound_of(from_, QStringLiteral("od"));
        f.to = bound_of(to_, QStringLiteral("do"));
    }
    f.by_centre = byCentre_->isChecked();
    if (f.by_centre) {
        f.centre_from = bound_of(centreFrom_, QStringLiteral("od"));
        f.centre_to = bound_of(centreTo_, QStringLiteral("do"));
    }
    return f;
}

QString HolidayDrawingWindow::templateName() const { return QStringLiteral("mz_prehled_cerpani_dovolene.fr3"); }

report::DataSources HolidayDrawingWindow::sources(const PayrollSession& session, int) {
    const HolidayDrawingFilter f = filter();
    store::Database payroll(session.payroll_folder);
    report::DataSources sources;
    sources.add(QStringLiteral("TMP"), holiday_drawing_dataset(holiday_drawing(payroll, f)));
    sources.set(QStringLiteral("roro"), session.year)
        .set(QStringLiteral("filtr_prac"), holiday_drawing_employee_text(f))
        .set(QStringLiteral("filtr_str"), holiday_drawing_centre_text(f));
    return sources;
}

} // namespace morvel::payroll
