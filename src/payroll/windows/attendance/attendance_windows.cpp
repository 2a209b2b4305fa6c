#include "payroll/windows/attendance/attendance_windows.h"

#include "payroll/core/employees/card_rules.h"
#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::payroll {

namespace {

const char* const weekday_names[7] = {"Po", "Út", "St", "Čt", "Pá", "So", "Ne"};
const QString kWeekendStyle = QStringLiteral("background: #FFFF80;");

QString month_caption(int month) { return attendance_period(month, 2000).section(QLatin1Char(' '), 0, 0); }

// Hours in the shortest form: "8", "7,5".
QString hours_text(double hours) { return hours == 0 ? QStringLiteral("0") : shortest_number(hours); }

double hours_of(const QString& text, const QString& what) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok) throw ActionError(QStringLiteral("„%1“ není číslo (%2).").arg(text.trimmed(), what));
    return value;
}

int whole_of(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
    if (!text.trimmed().isEmpty() && !ok) throw ActionError(QStringLiteral("„%1“ není celé číslo (%2).").arg(text.trimmed(), what));
    return value;
}

} // namespace

AttendanceEntryWindow::AttendanceEntryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm163"));
    setWindowTitle(window_caption(QStringLiteral("Zadání docházky")));
    set_help_topic(this, QStringLiteral("mz_evidence_dochazky"));
    auto* layout = new QVBoxLayout(this);
    employee_ = new QLabel(this);
    employee_->setObjectName(QStringLiteral("lbPracovnik"));
    monthLabel_ = new QLabel(this);
    monthLabel_->setObjectName(QStringLiteral("lbMesic"));
    QFont bold = employee_->font();
    bold.setBold(true);
    employee_->setFont(bold);
    layout->addWidget(employee_);
    layout->addWidget(monthLabel_);

    auto* middle = new QHBoxLayout;
    for (int block = 0; block < 2; ++block) {
        auto* days = new QGridLayout;
        days->addWidget(new QLabel(QStringLiteral("Den"), this), 0, 0, 1, 2);
        days->addWidget(new QLabel(QStringLiteral("Odpracováno"), this), 0, 2);
        days->addWidget(new QLabel(QStringLiteral("Nepřítomnost"), this), 0, 3);
        const int first = block == 0 ? 0 : 16, last = block == 0 ? 16 : 31;
        for (int d = first; d < last; ++d) {
            const int row = d - first + 1;
            dayLabels_[d] = new QLabel(QStringLiteral("%1.").arg(d + 1), this);
            weekdays_[d] = new QLabel(this);
            weekdays_[d]->setMinimumWidth(28);
            hours_[d] = typed_edit(this, QStringLiteral("edHod%1").arg(d + 1), EditType::etFloat, 5);
            hours_[d]->setMaximumWidth(70);
            hours_[d]->setAccessibleName(QStringLiteral("Odpracováno %1.").arg(d + 1));
            codes_[d] = typed_edit(this, QStringLiteral("edTyp%1").arg(d + 1), EditType::etString, 1);
            codes_[d]->setMaximumWidth(40);
            codes_[d]->setAccessibleName(QStringLiteral("Nepřítomnost %1.").arg(d + 1));
            for (TkvEdit* e : {hours_[d], codes_[d]}) {
                e->setSwitchAmong(SwitchAmong::saEnter);
                e->installEventFilter(this);
                connect(e, &QLineEdit::textEdited, this, [this] { changed_ = true; });
            }
            days->addWidget(dayLabels_[d], row, 0);
            days->addWidget(weekdays_[d], row, 1);
            days->addWidget(hours_[d], row, 2);
            days->addWidget(codes_[d], row, 3);
        }
        days->setRowStretch(17, 1);
        middle->addLayout(days);
        middle->addSpacing(16);
    }

    auto* right = new QVBoxLayout;
    legend_ = new QLabel(attendance_code_legend().join(QLatin1Char('\n')), this);
    legend_->setObjectName(QStringLiteral("lbLegenda"));
    legend_->setFrameShape(QFrame::Box);
    legend_->hide();
    right->addWidget(legend_);
    right->addStretch();
    auto* sums = new QGroupBox(QStringLiteral("Součty"), this);
    auto* sumsLayout = new QGridLayout(sums);
    sumHours_ = typed_edit(sums, QStringLiteral("edSumaHod"), EditType::etFloat, 5);
    sumWorked_ = optional_integer_edit(sums, QStringLiteral("edSumaOdprac"), 5);
    sumNotWorked_ = optional_integer_edit(sums, QStringLiteral("edSumaNeodprac"), 5);
    const std::pair<const char*, TkvEdit*> sumFields[] = {
        {"Odpracovaných hodin", sumHours_}, {"Odpracovaných dnů", sumWorked_}, {"Neodpracovaných dnů", sumNotWorked_}};
    int row = 0;
    for (const auto& [caption, edit] : sumFields) {
        auto* label = new QLabel(QString::fromUtf8(caption), sums);
        label->setBuddy(edit);
        sumsLayout->addWidget(label, row, 0);
        sumsLayout->addWidget(edit, row++, 1);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    }
    auto* recountButton = push(sums, "btPrepocitej", QStringLiteral("Přepočítej"));
    sumsLayout->addWidget(recountButton, row, 1);
    connect(recountButton, &QPushButton::clicked, this, &AttendanceEntryWindow::recount);
    right->addWidget(sums);
    middle->addLayout(right);
    layout->addLayout(middle);

    auto* noteRow = new QHBoxLayout;
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("edPoznamka"));
    note_->setMaxLength(255);
    note_->installEventFilter(this);
    connect(note_, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    auto* noteLabel = new QLabel(QStringLiteral("Poznámka"), this);
    noteLabel->setBuddy(note_);
    noteRow->addWidget(noteLabel);
    noteRow->addWidget(note_, 1);
    layout->addLayout(noteRow);
    auto* hint = new QLabel(QStringLiteral("Chcete-li posuzovat svátek jako odpracovaný den, pak musí být do Nepřítomnosti zapsáno "
                                           "\"S\".\nMezi dny můžete přecházet šipkami ▲ a ▼."),
                            this);
    layout->addWidget(hint);

    layout->addLayout(save_cancel(this));
}

void AttendanceEntryWindow::load(const AttendanceRow& row, int month, int year) {
    loading_ = true;
    employee_->setText(QStringLiteral("%1 - %2").arg(row.number).arg(row.worker));
    monthLabel_->setText(QStringLiteral("Docházka v měsíci ") + month_caption(month).toLower());
    days_ = days_in_month_leap(month, year);
    for (int d = 0; d < 31; ++d) {
        const bool exists = d < days_;
        hours_[d]->setVisible(exists);
        codes_[d]->setVisible(exists);
        hours_[d]->setText(exists ? hours_text(row.month.hours[d]) : QStringLiteral("0"));
        codes_[d]->setText(exists ? row.month.codes[d].trimmed().toUpper() : QString());
        if (!exists) {
            weekdays_[d]->setText(QStringLiteral("==="));
            weekdays_[d]->setStyleSheet(QStringLiteral("color: silver;"));
            hours_[d]->setStyleSheet(QString());
            continue;
        }
        const QDate date(year, month, d + 1);
        const bool weekend = date.dayOfWeek() >= 6;
        weekdays_[d]->setText(QString::fromUtf8(weekday_names[date.dayOfWeek() - 1]));
        weekdays_[d]->setStyleSheet(is_public_holiday(DateValue::fromDate(date)) ? kWeekendStyle : QString());
        hours_[d]->setStyleSheet(weekend ? QStringLiteral("QLineEdit { background: #FFFF80; }") : QString());
    }
    note_->setText(row.month.note);
    sumHours_->setText(hours_text(row.month.sum_hours));
    sumWorked_->setText(QString::number(row.month.days_worked));
    sumNotWorked_->setText(QString::number(row.month.days_not_worked));
    legend_->hide();
    changed_ = false;
    loading_ = false;
    hours_[0]->setFocus();
}

AttendanceMonth AttendanceEntryWindow::values() const {
    AttendanceMonth m;
    for (int d = 0; d < 31; ++d) {
        m.hours[d] = d < days_ ? hours_of(hours_[d]->text(), QStringLiteral("den %1.").arg(d + 1)) : 0;
        m.codes[d] = d < days_ ? codes_[d]->text().trimmed().toUpper() : QString();
    }
    m.note = note_->text();
    m.sum_hours = hours_of(sumHours_->text(), QStringLiteral("Odpracovaných hodin"));
    m.days_worked = whole_of(sumWorked_->text(), QStringLiteral("Odpracovaných dnů"));
    m.days_not_worked = whole_of(sumNotWorked_->text(), QStringLiteral("Neodpracovaných dnů"));
    return m;
}

void AttendanceEntryWindow::recount() {
    try {
        AttendanceMonth m = values();
        recount_attendance(m, days_);
        sumHours_->setText(hours_text(m.sum_hours));
        sumWorked_->setText(QString::number(m.days_worked));
        sumNotWorked_->setText(QString::number(m.days_not_worked));
        changed_ = true;
    } catch (const ActionError& e) {
        warn_user(e.message());
    }
}

void AttendanceEntryWindow::accept() {
    const auto zero = [](const QLineEdit* e) { return e->text().trimmed() == QLatin1String("0") || e->text().trimmed().isEmpty(); };
    if (zero(sumHours_) && zero(sumWorked_) && zero(sumNotWorked_)) {
        inform_user(QStringLiteral("Vyplňte součty."));
        sumHours_->setFocus();
        return;
    }
    try {
        values();
    } catch (const ActionError& e) {
        warn_user(e.message());
        return;
    }
    QDialog::accept();
}

void AttendanceEntryWindow::reject() {
    if (changed_ && !ask_yes_no(QStringLiteral("Docházka není uložená. Zavřít okno a změny zahodit?"), windowTitle())) return;
    QDialog::reject();
}

void AttendanceEntryWindow::moveDay(QObject* from, int step) {
    for (int d = 0; d < days_; ++d) {
        const bool is_hours = from == hours_[d];
        if (!is_hours && from != codes_[d]) continue;
        const int to = d + step;
        if (to < 0 || to >= days_) return;
        (is_hours ? hours_[to] : codes_[to])->setFocus();
        return;
    }
}

bool AttendanceEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool is_code = std::find(codes_.begin(), codes_.end(), watched) != codes_.end();
    if (event->type() == QEvent::FocusIn) legend_->setVisible(is_code);
    if (event->type() == QEvent::FocusOut && is_code) {
        auto* edit = static_cast<QLineEdit*>(watched);
        edit->setText(edit->text().trimmed());
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool is_day = is_code || std::find(hours_.begin(), hours_.end(), watched) != hours_.end();
    if (is_day && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        moveDay(watched, key->key() == Qt::Key_Down ? 1 : -1);
        return true;
    }
    if (is_code && key->key() == Qt::Key_Home && key->modifiers() == Qt::NoModifier) {
        codes_[0]->setFocus();
        return true;
    }
    if (is_code && !key->text().isEmpty() && key->text().at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
        // One character a day: a code typed replaces the one there, anything else is refused.
        const QChar c = key->text().at(0);
        if (is_attendance_code(c)) {
            static_cast<QLineEdit*>(watched)->setText(QString(c.toUpper()));
            changed_ = true;
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

AttendanceListWindow::AttendanceListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm162"));
    setWindowTitle(window_caption(QStringLiteral("Evidence docházky")));
    set_help_topic(this, QStringLiteral("mz_evidence_dochazky"));
    auto* layout = new QVBoxLayout(this);

    auto* filter = new QHBoxLayout;
    number_ = optional_integer_edit(this, QStringLiteral("edCislo"), 6);
    surname_ = new QLineEdit(this);
    surname_->setObjectName(QStringLiteral("edPrijmeni"));
    surname_->setMaxLength(30);
    auto* numberLabel = new QLabel(QStringLiteral("Číslo"), this);
    numberLabel->setBuddy(number_);
    auto* surnameLabel = new QLabel(QStringLiteral("Příjmení"), this);
    surnameLabel->setBuddy(surname_);
    auto* apply = push(this, "btFiltrovat", QStringLiteral("Filtrovat"));
    auto* all = push(this, "btVse", QStringLiteral("Vše"));
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("scMesicDochazky"));
    for (int m = 1; m <= 12; ++m) month_->addItem(month_caption(m));
    auto* monthLabel = new QLabel(QStringLiteral("Měsíc"), this);
    monthLabel->setBuddy(month_);
    for (QWidget* w : std::initializer_list<QWidget*>{numberLabel, number_, surnameLabel, surname_, apply, all})
        filter->addWidget(w);
    filter->addStretch();
    filter->addWidget(monthLabel);
    filter->addWidget(month_);
    layout->addLayout(filter);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lbPoznamka"));
    layout->addWidget(note_);
    QStringList headers{QStringLiteral("Číslo"), QStringLiteral("Pracovník")};
    for (int d = 1; d <= 31; ++d) headers << QStringLiteral("%1.").arg(d);
    grid_ = list_grid(this, "DBGrid1", headers);
    grid_->setMinimumSize(1180, 420);
    grid_->setColumnWidth(0, 55);
    grid_->setColumnWidth(1, 170);
    for (int d = 1; d <= 31; ++d) grid_->setColumnWidth(d + 1, 30);
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &AttendanceListWindow::edit);
    connect(grid_, &QTableWidget::currentCellChanged, this, &AttendanceListWindow::showCurrentNote);

    auto* buttons = new QHBoxLayout;
    auto* editButton = push(this, "btUpravit", QStringLiteral("Upravit"));
    auto* printButton = push(this, "btTisk", QStringLiteral("Tisk"));
    toggle_ = push(this, "btNepritomnost", QStringLiteral("Zobrazit nepřítomnost"));
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    for (QPushButton* b : {editButton, printButton, toggle_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(apply, &QPushButton::clicked, this, &AttendanceListWindow::reload);
    connect(all, &QPushButton::clicked, this, [this] {
        number_->clear();
        surname_->clear();
        reload();
    });
    connect(month_, &QComboBox::currentIndexChanged, this, [this] {
        if (!session_.payroll_folder.isEmpty()) reload();
    });
    connect(editButton, &QPushButton::clicked, this, &AttendanceListWindow::edit);
    connect(printButton, &QPushButton::clicked, this, &AttendanceListWindow::print);
    connect(toggle_, &QPushButton::clicked, this, [this] {
        absence_shown_ = !absence_shown_;
        toggle_->setText(absence_shown_ ? QStringLiteral("Zobrazit odpracované hodiny") : QStringLiteral("Zobrazit nepřítomnost"));
        fillGrid();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void AttendanceListWindow::load(const PayrollSession& session) {
    session_ = session;
    store::Database payroll(resolve_path(session_.payroll_folder));
    ensure_attendance_table(payroll);
    const QSignalBlocker quiet(month_);
    month_->setCurrentIndex(std::clamp(session.selected_month, 1, 12) - 1);
    reload();
}

int AttendanceListWindow::open(const PayrollSession& session) {
    load(session);
    grid_->setFocus();
    return exec();
}

int AttendanceListWindow::month() const { return month_->currentIndex() + 1; }

void AttendanceListWindow::reload() {
    store::Database payroll(resolve_path(session_.payroll_folder));
    rows_ = attendance_rows(payroll, month(), {number_->text(), surname_->text()});
    fillGrid();
}

void AttendanceListWindow::fillGrid() {
    const int days = days_in_month_leap(month(), session_.year);
    const int current = grid_->currentRow();
    QList<QStringList> lines;
    for (const AttendanceRow& r : rows_) {
        QStringList line{QString::number(r.number), r.worker};
        for (int d = 0; d < 31; ++d) {
            if (!r.recorded)
                line << QString();
            else if (absence_shown_)
                line << r.month.codes[d];
            else
                line << (r.month.hours[d] == 0 ? QString() : hours_text(r.month.hours[d]));
        }
        lines << line;
    }
    QList<int> right{0};
    for (int d = 1; d <= 31; ++d) right << d + 1;
    set_grid_rows(grid_, lines, right);
    for (int d = 1; d <= 31; ++d) {
        grid_->setColumnHidden(d + 1, d > days);
        if (d > days) continue;
        QTableWidgetItem* header = grid_->horizontalHeaderItem(d + 1);
        QFont font = header->font();
        font.setUnderline(QDate(session_.year, month(), d).dayOfWeek() >= 6);
        header->setFont(font);
    }
    if (!rows_.isEmpty()) grid_->setCurrentCell(std::clamp(current, 0, int(rows_.size()) - 1), 1);
    showCurrentNote();
}

void AttendanceListWindow::showCurrentNote() {
    const int row = grid_->currentRow();
    note_->setText(row >= 0 && row < rows_.size() ? rows_[row].month.note : QString());
}

AttendanceEntryWindow& AttendanceListWindow::entryWindow() {
    if (!entry_) entry_ = new AttendanceEntryWindow(this);
    return *entry_;
}

void AttendanceListWindow::edit() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= rows_.size()) return;
    const AttendanceRow current = rows_[row];
    AttendanceEntryWindow& window = entryWindow();
    window.load(current, month(), session_.year);
    if (window.exec() != QDialog::Accepted) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    save_attendance(payroll, current.number, month(), window.values());
    reload();
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].number == current.number) grid_->setCurrentCell(i, 1);
    grid_->setFocus();
}

void AttendanceListWindow::print() {
    const int year = session_.year, m = month();
    const int days = days_in_month_leap(m, year);
    report::DataSources sources;
    sources.add(QStringLiteral("Dochazka"), attendance_dataset(rows_));
    sources.set(QStringLiteral("obdobi"), attendance_period(m, year));
    for (int d = 1; d <= 31; ++d) {
        const bool exists = d <= days;
        const int weekday = exists ? QDate(year, m, d).dayOfWeek() : 0;
        sources.set(QStringLiteral("week%1").arg(d), exists && weekday >= 6);
        sources.set(QStringLiteral("den%1").arg(d), exists ? QString::fromUtf8(weekday_names[weekday - 1]) : QString());
    }
    const int row = grid_->currentRow();
    show_template_print(this, QStringLiteral("mz_evidence_dochazky.fr3"), sources, objectName());
    if (row >= 0 && row < grid_->rowCount()) grid_->setCurrentCell(row, 1);
}

bool AttendanceListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::payroll
