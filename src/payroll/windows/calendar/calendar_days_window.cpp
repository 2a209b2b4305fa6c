#include "payroll/windows/calendar/calendar_days_window.h"

#include "payroll/main_window/payroll_main_window.h"
#include "shared/core/action_error.h"
#include "shared/core/public_holidays.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QStringList month_names{QStringLiteral("Leden"),  QStringLiteral("Únor"),     QStringLiteral("Březen"),
                              QStringLiteral("Duben"),  QStringLiteral("Květen"),   QStringLiteral("Červen"),
                              QStringLiteral("Červenec"), QStringLiteral("Srpen"),  QStringLiteral("Září"),
                              QStringLiteral("Říjen"),  QStringLiteral("Listopad"), QStringLiteral("Prosinec")};
const QStringList weekday_names{QStringLiteral("Pondělí"), QStringLiteral("Úterý"),  QStringLiteral("Středa"),
                                QStringLiteral("Čtvrtek"), QStringLiteral("Pátek"),  QStringLiteral("Sobota"),
                                QStringLiteral("Neděle")};

bool is_day_off(const QDate& date) { return date.dayOfWeek() > 5 || is_public_holiday(DateValue::fromDate(date)); }

} // namespace

CalendarDaysWindow::CalendarDaysWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFRpdDet"));
    set_help_topic(this, QStringLiteral("mz_pracovni_kalendare"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("scNazev"));
    name_->setMaxLength(30);
    year_edit_ = new QLineEdit(this);
    year_edit_->setObjectName(QStringLiteral("scRok"));
    year_edit_->setMaxLength(4);
    months_ = new QComboBox(this);
    months_->setObjectName(QStringLiteral("scMesicKalendare"));
    months_->addItems(month_names);
    const std::pair<const char*, QWidget*> heads[] = {{"Název", name_}, {"Rok", year_edit_}, {"Měsíc", months_}};
    int column = 0;
    for (const auto& [caption, widget] : heads) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(widget);
        head->addWidget(label, 0, column++);
        head->addWidget(widget, 0, column++);
    }
    layout->addLayout(head);

    auto* box = new QGroupBox(QStringLiteral("Denní fondy pracovní doby [hodin : minut]"), this);
    auto* grid = new QGridLayout(box);
    for (int day = 1; day <= 31; ++day) {
        const int row = (day - 1) % 16;
        const int col = (day - 1) / 16 * 3;
        auto* number = new QLabel(QStringLiteral("%1.").arg(day), box);
        weekdays_[day - 1] = new QLabel(box);
        weekdays_[day - 1]->setAutoFillBackground(true);
        weekdays_[day - 1]->setMinimumWidth(weekdays_[day - 1]->fontMetrics().horizontalAdvance(QStringLiteral("Čtvrtek  ")));
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("Den%1").arg(day));
        edit->setMaxLength(5);
        edit->setProperty("tag", day);
        number->setBuddy(edit);
        days_[day - 1] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            lastValue_ = text;
            QPalette p = edit->palette();
            p.setColor(QPalette::Text, text == zero_fund ? Qt::red : palette().color(QPalette::Text));
            edit->setPalette(p);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, day] { storeDay(day); });
        connect(edit, &QLineEdit::returnPressed, this, [this, day] { enterInDay(day); });
        grid->addWidget(number, row, col);
        grid->addWidget(weekdays_[day - 1], row, col + 1);
        grid->addWidget(edit, row, col + 2);
    }
    layout->addWidget(box);

    auto* sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("Součet hodin:"), this));
    sums->addWidget(new QLabel(QStringLiteral("Rok"), this));
    yearSum_ = new QLabel(this);
    yearSum_->setObjectName(QStringLiteral("lbRok"));
    sums->addWidget(yearSum_);
    sums->addWidget(new QLabel(QStringLiteral("Měs"), this));
    monthSum_ = new QLabel(this);
    monthSum_->setObjectName(QStringLiteral("lbMes"));
    sums->addWidget(monthSum_);
    sums->addStretch();
    layout->addLayout(sums);

    carry_ = new QCheckBox(QStringLiteral("Po Enteru vkládat do následujícího dne naposledy upravovanou hodnotu fondu"), this);
    carry_->setObjectName(QStringLiteral("cbVkladat"));
    carry_->setChecked(true);
    overwriteFree_ = new QCheckBox(QStringLiteral("Přepisovat soboty, neděle a svátky"), this);
    overwriteFree_->setObjectName(QStringLiteral("cbSvatky"));
    overwriteFilled_ = new QCheckBox(QStringLiteral("Přepisovat vyplněné pole"), this);
    overwriteFilled_->setObjectName(QStringLiteral("cbVyplnene"));
    connect(carry_, &QCheckBox::toggled, overwriteFree_, &QWidget::setVisible);
    connect(carry_, &QCheckBox::toggled, overwriteFilled_, &QWidget::setVisible);
    layout->addWidget(carry_);
    layout->addWidget(overwriteFree_);
    layout->addWidget(overwriteFilled_);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] {
        if (trySave()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(months_, &QComboBox::currentIndexChanged, this, &CalendarDaysWindow::showMonth);
    connect(year_edit_, &QLineEdit::textChanged, this, [this] {
        if (shownYear() != year_) showMonth();
    });
}

int CalendarDaysWindow::shownYear() const {
    bool ok = false;
    const int year = year_edit_->text().trimmed().toInt(&ok);
    return ok && year > 0 ? year : year_;
}

int CalendarDaysWindow::month() const { return months_->currentIndex() + 1; }

void CalendarDaysWindow::prepare(const QString& caption, const WorkingCalendar& calendar, int month) {
    setWindowTitle(window_caption(caption));
    calendar_ = calendar;
    year_ = calendar.year;
    name_->setText(calendar.name);
    {
        const QSignalBlocker quiet(year_edit_);
        year_edit_->setText(QString::number(calendar.year));
    }
    const QSignalBlocker quiet(months_);
    months_->setCurrentIndex(std::clamp(month, 1, 12) - 1);
    showMonth();
}

bool CalendarDaysWindow::edit(const QString& caption, WorkingCalendar& calendar, int& month) {
    prepare(caption, calendar, month);
    name_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    calendar = calendar_;
    month = this->month();
    return true;
}

void CalendarDaysWindow::showMonth() {
    year_ = shownYear();
    const int m = month();
    for (int day = 1; day <= 31; ++day) {
        const QDate date(year_, m, day);
        QLabel* label = weekdays_[day - 1];
        QLineEdit* edit = days_[day - 1];
        QPalette p = label->palette();
        if (date.isValid()) {
            label->setText(weekday_names[date.dayOfWeek() - 1]);
            QColor background = palette().color(QPalette::Window);
            if (date.dayOfWeek() > 5) background = QColor(111, 177, 244);
            if (is_public_holiday(DateValue::fromDate(date))) background = QColor(255, 128, 128);
            p.setColor(QPalette::Window, background);
            p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
            edit->setEnabled(true);
            edit->setText(calendar_.funds[m - 1][day - 1]);
        } else {
            label->setText(QStringLiteral("======"));
            p.setColor(QPalette::Window, palette().color(QPalette::Window));
            p.setColor(QPalette::WindowText, QColor(192, 192, 192));
            edit->setEnabled(false);
            edit->setText(zero_fund);
        }
        label->setPalette(p);
    }
    recomputeTotals();
}

void CalendarDaysWindow::storeDay(int day) {
    calendar_.funds[month() - 1][day - 1] = days_[day - 1]->text();
    recomputeTotals();
}

void CalendarDaysWindow::recomputeTotals() {
    try {
        int year_minutes = 0;
        for (const QStringList& m : calendar_.funds) year_minutes += total_minutes(m);
        yearSum_->setText(minutes_text(year_minutes));
        monthSum_->setText(minutes_text(total_minutes(calendar_.funds[month() - 1])));
    } catch (const ActionError& e) {
        yearSum_->setText(QStringLiteral("?"));
        monthSum_->setText(QStringLiteral("?"));
        payroll_messages().error(e.message());
    }
}

QString CalendarDaysWindow::yearTotal() const { return yearSum_->text(); }
QString CalendarDaysWindow::monthTotal() const { return monthSum_->text(); }

void CalendarDaysWindow::enterInDay(int day) {
    storeDay(day);
    if (!carry_->isChecked() || day >= 31 || lastValue_.isEmpty()) return;
    QLineEdit* next = days_[day];
    const QDate date(year_, month(), day + 1);
    if (!date.isValid() || !next->isEnabled()) return;
    if (is_day_off(date) && !overwriteFree_->isChecked()) return;
    if (next->text() != zero_fund && !overwriteFilled_->isChecked()) return;
    next->setText(lastValue_);
    storeDay(day + 1);
}

bool CalendarDaysWindow::trySave() {
    if (name_->text().trimmed().isEmpty()) {
        payroll_messages().inform(QStringLiteral("Údaj Název musí být vyplněn.\n\nOpravte chyby a zkuste údaje uložit znovu."));
        name_->setFocus();
        return false;
    }
    bool ok = false;
    const int year = year_edit_->text().trimmed().toInt(&ok);
    if (!ok || year < 1900) {
        payroll_messages().inform(QStringLiteral("Rok kalendáře musí být číslo."));
        year_edit_->setFocus();
        return false;
    }
    for (int day = 1; day <= 31; ++day)
        if (days_[day - 1]->isEnabled()) storeDay(day);
    calendar_.name = name_->text().trimmed();
    calendar_.year = year;
    return true;
}

} // namespace morvel::payroll
