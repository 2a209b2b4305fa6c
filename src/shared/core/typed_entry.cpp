#include "shared/core/typed_entry.h"

#include <QRegularExpression>

namespace morvel {

namespace {

constexpr QChar date_separator = QLatin1Char('.');
constexpr QChar time_separator = QLatin1Char(':');
constexpr QChar decimal_separator = QLatin1Char(',');

bool is_number_like(EditType kind) { return kind != EditType::etString; }

bool is_date_kind(EditType kind) { return kind == EditType::etDate || kind == EditType::etDateTime; }

bool allowed_in_kind(EditType kind, bool negative, QChar key) {
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key.unicode() == 8)
        return true;
    if (negative && key == QLatin1Char('-'))
        return true;
    switch (kind) {
    case EditType::etDate:
        return key == date_separator;
    case EditType::etDateTime:
        return key == date_separator || key == time_separator || key == QLatin1Char(' ');
    case EditType::etTime:
    case EditType::etPeriod:
        return key == time_separator;
    case EditType::etFloat:
    case EditType::etCurrency:
        return key == decimal_separator;
    default:
        return false;
    }
}

void delete_selection(EntryState& state) {
    if (state.selection_length <= 0)
        return;
    state.text.remove(state.selection_start, state.selection_length);
    state.cursor = state.selection_start;
    state.selection_length = 0;
}

void set_whole_text(EntryState& state, const QString& text) {
    state.text = text;
    state.cursor = int(text.size());
    state.selection_start = 0;
    state.selection_length = 0;
}

// Digits with an optional sign, blanks around them allowed.
bool whole_number_text(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return pattern.match(text).hasMatch();
}

// A whole number of digits with an optional sign; nullopt otherwise.
std::optional<qint64> whole_number(const QString& text) {
    if (!whole_number_text(text))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> decimal_number(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+,?\\d*|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QString c_text = text.trimmed();
    c_text.replace(decimal_separator, QLatin1Char('.'));
    bool ok = false;
    const double value = c_text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

int year_of_two_digits(int yy, int this_year) {
    // Nearest century: within fifty years of this year.
    int year = this_year / 100 * 100 + yy;
    if (year > this_year + 50)
        year -= 100;
    else if (year <= this_year - 50)
        year += 100;
    return year;
}

// The text of a date field as typed: a trailing separator goes; a bare number is a day of this month.
QString complete_date_text(QString text, const QDate& today) {
    text = text.trimmed();
    if (text.endsWith(date_separator))
        text.chop(1);
    if (!text.contains(date_separator))
        text += QStringLiteral(".%1.%2").arg(today.month()).arg(today.year());
    return text;
}

} // namespace

QChar czech_top_row_digit(QChar key) {
    static const QString row = QStringLiteral("+ěščřžýáíé");
    static const QString digits = QStringLiteral("1234567890");
    const qsizetype at = row.indexOf(key);
    return at < 0 ? key : digits.at(at);
}

QDate typed_date(const QString& text, const QDate& today) {
    return read_date_text(complete_date_text(text, today), today);
}

QString date_text(const QDate& date) { return date.toString(QStringLiteral("d.M.yyyy")); }
QString time_text(const QTime& time) { return time.toString(QStringLiteral("H:mm:ss")); }

QString date_time_text(const QDateTime& moment) {
    if (moment.time() == QTime(0, 0))
        return date_text(moment.date());
    return date_text(moment.date()) + QLatin1Char(' ') + time_text(moment.time());
}

QDate read_date_text(const QString& text, const QDate& today) {
    const QStringList parts = text.trimmed().split(date_separator);
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    std::optional<qint64> numbers[3];
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].trimmed().isEmpty() || parts[i].contains(QLatin1Char('-')) || parts[i].contains(QLatin1Char('+')))
            return {};
        numbers[i] = whole_number(parts[i]);
        if (!numbers[i])
            return {};
    }
    int year = today.year();
    if (parts.size() == 3) {
        year = int(*numbers[2]);
        if (parts[2].trimmed().size() <= 2)
            year = year_of_two_digits(year, today.year());
    }
    return QDate(year, int(*numbers[1]), int(*numbers[0]));
}

QTime read_time_text(const QString& text) {
    const QStringList parts = text.trimmed().split(time_separator);
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty() || part.contains(QLatin1Char('-')) || part.contains(QLatin1Char('+')))
            return {};
        const auto number = whole_number(part);
        if (!number)
            return {};
        values[i] = int(*number);
    }
    return QTime(values[0], values[1], values[2]);
}

QDateTime read_date_time_text(const QString& text, const QDate& today) {
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QDate date = read_date_text(blank < 0 ? trimmed : trimmed.left(blank), today);
    if (!date.isValid())
        return {};
    if (blank < 0)
        return QDateTime(date, QTime(0, 0));
    const QTime time = read_time_text(trimmed.mid(blank + 1));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QString step_time_text(const QString& text, int hours, const QDateTime& now) {
    QTime time = read_time_text(text);
    if (!time.isValid())
        time = now.time();
    return time_text(time.addSecs(hours * 3600));
}

bool type_character(EditType kind, bool negative, QChar key, EntryState& state, const QDateTime& now,
                    Source source) {
    // A control character never becomes text; Backspace typed into a number-like kind deletes.
    if (key.category() == QChar::Other_Control &&
        !(key.unicode() == 8 && source == Source::keyboard && is_number_like(kind)))
        return false;
    if (!is_number_like(kind)) {
        delete_selection(state);
        state.text.insert(state.cursor, key);
        ++state.cursor;
        return true;
    }
    if (source == Source::keyboard)
        key = czech_top_row_digit(key);
    const bool minus = source == Source::keyboard && key == QLatin1Char('-');
    // A point of the numeric keypad or of another habit is the decimal comma.
    if ((kind == EditType::etFloat || kind == EditType::etCurrency) && source == Source::keyboard &&
        key == QLatin1Char('.'))
        key = decimal_separator;
    if (is_date_kind(kind) && key == decimal_separator)
        key = date_separator;
    if ((kind == EditType::etTime || kind == EditType::etPeriod) && key == decimal_separator)
        key = time_separator;
    if (kind == EditType::etDate && minus) {
        const QDate date = read_date_text(complete_date_text(state.text, now.date()), now.date());
        set_whole_text(state, date_text(date.isValid() ? date.addDays(-1) : now.date().addDays(-1)));
        return true;
    }
    if (kind == EditType::etDateTime && minus) {
        const QString completed = complete_date_text(state.text, now.date());
        const QDateTime moment = read_date_time_text(completed, now.date());
        set_whole_text(state, moment.isValid() ? date_time_text(moment.addDays(-1))
                                               : date_text(now.date().addDays(-1)));
        return true;
    }
    if (kind == EditType::etTime && minus) {
        set_whole_text(state, step_time_text(state.text, -1, now));
        return true;
    }
    if (!allowed_in_kind(kind, negative, key))
        return false;
    if (key == QLatin1Char('-')) {
        delete_selection(state);
        if (!state.text.contains(QLatin1Char('-'))) {
            state.text.prepend(QLatin1Char('-'));
            ++state.cursor;
        }
        return true;
    }
    if (key.unicode() == 8) {
        if (state.selection_length > 0)
            delete_selection(state);
        else if (state.cursor > 0)
            state.text.remove(--state.cursor, 1);
        return true;
    }
    if (key == decimal_separator && state.text.contains(decimal_separator)) {
        state.selection_length = 0;
        state.cursor = int(state.text.indexOf(decimal_separator)) + 1;
        return true;
    }
    delete_selection(state);
    state.text.insert(state.cursor, key);
    ++state.cursor;
    return true;
}

QString pasted_number_text(EditType kind, const QString& text) {
    if ((kind != EditType::etFloat && kind != EditType::etCurrency) || text.contains(decimal_separator)) return text;
    return QString(text).replace(QLatin1Char('.'), decimal_separator);
}

namespace {

ExitCheck check_period(const QString& text) {
    const QString source = text.isEmpty() ? QStringLiteral("0:00") : text;
    const qsizetype at = source.indexOf(time_separator);
    QString hours_part = at < 0 ? source : source.left(at);
    QString minutes_part = at < 0 ? QString() : source.mid(at + 1);
    const auto read_part = [](const QString& part) -> std::optional<qint64> {
        return part.trimmed().isEmpty() ? std::optional<qint64>(0) : whole_number(part);
    };
    const auto hours = read_part(hours_part);
    const auto minutes = read_part(minutes_part);
    if (!hours || !minutes)
        return {text, QStringLiteral("Není platný čas"), true};
    ExitCheck result;
    qint64 m = *minutes;
    if (m > 59) {
        result.message = QStringLiteral("Maximální počet minut je 59");
        m = 0;
    }
    result.text = QStringLiteral("%1:%2").arg(*hours).arg(m, 2, 10, QLatin1Char('0'));
    return result;
}

} // namespace

ExitCheck check_on_exit(EditType kind, const QString& text, const QDateTime& now) {
    const QDate today = now.date();
    switch (kind) {
    case EditType::etDate: {
        if (text.isEmpty())
            return {text, {}, false};
        const QDate date = typed_date(text, today);
        // Refused, never changed: the user corrects what was typed instead of typing it again.
        if (!date.isValid())
            return {text, QStringLiteral("Hodnota %1 není platné datum").arg(text), true};
        return {date_text(date), {}, false};
    }
    case EditType::etDateTime: {
        if (text.isEmpty())
            return {text, {}, false};
        const QDateTime moment = read_date_time_text(complete_date_text(text, today), today);
        if (!moment.isValid())
            return {text, QStringLiteral("Není platné datum nebo datum a čas"), true};
        return {date_time_text(moment), {}, false};
    }
    case EditType::etTime: {
        if (text.isEmpty())
            return {text, {}, false};
        QString completed = text.trimmed();
        if (completed.endsWith(time_separator))
            completed += QStringLiteral("00");
        if (!completed.contains(time_separator))
            completed += QStringLiteral(":00");
        const QTime time = read_time_text(completed);
        if (!time.isValid())
            return {text, QStringLiteral("Není platný čas"), true};
        return {time_text(time), {}, false};
    }
    case EditType::etPeriod:
        return check_period(text);
    case EditType::etInteger:
        if (!whole_number(text) || *whole_number(text) < INT_MIN || *whole_number(text) > INT_MAX)
            return {text, QStringLiteral("Není platné celé číslo"), true};
        return {text, {}, false};
    case EditType::etFloat:
        if (!decimal_number(text))
            return {text, QStringLiteral("Není platné číslo"), true};
        return {text, {}, false};
    case EditType::etCurrency: {
        const auto value = decimal_number(text);
        if (!value)
            return {text, QStringLiteral("Není platné měna"), true};
        return {QString::number(*value, 'f', 2).replace(QLatin1Char('.'), decimal_separator), {}, false};
    }
    default:
        return {text, {}, false};
    }
}

ExitCheck check_digits_on_exit(const QString& text) {
    if (!whole_number_text(text)) return {text, QStringLiteral("Není platné celé číslo"), true};
    return {text, {}, false};
}

ExitCheck check_cell(const CellRule& rule, const QString& text, const QDateTime& now) {
    if (rule.choices.isEmpty()) return check_on_exit(rule.kind, text, now);
    const QString chosen = text.trimmed().toUpper();
    for (const QString& choice : rule.choices)
        if (choice.toUpper() == chosen) return {choice, {}, false};
    QStringList first = rule.choices;
    const QString last = first.takeLast();
    const QString listed = first.isEmpty() ? last : first.join(QStringLiteral(", ")) + QStringLiteral(" nebo ") + last;
    return {text, QStringLiteral("Platné je jen %1.").arg(listed), true};
}

} // namespace morvel
