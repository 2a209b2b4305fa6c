#pragma once
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace morvel::report {

// PAGE and PAGES evaluate to these marks; the page painter puts the numbers in when it knows them.
inline const QString page_mark = QString(QChar(0xE000));
inline const QString pages_mark = QString(QChar(0xE001));

// Replaces the page marks in text by the page number and page count.
QString fill_page_marks(QString text, int page, int pages);

struct ExpressionNode;

// Values an expression reads while it is evaluated: symbols (fields and variables) and aggregates,
// both by the slot numbers handed out when the expression was compiled.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant symbol(int slot) const = 0;
    virtual QVariant aggregate(int id) const = 0;
};

class Expression;

// Hands out slots while an expression compiles.
struct Resolver {
    // Slot of a field or variable name, or -1 when the name is unknown.
    std::function<int(const QString& name)> symbol;
    // Id of an aggregate: SUM(argument), or COUNT() with an empty argument; `running` for
    // TOTAL(argument), the sum of every row printed so far whatever band asks.
    std::function<int(const Expression& argument, bool running)> aggregate;
};

// The report's small expression language: field and variable names (a field of another dataset
// as "dataset.field"), 'text' and "text" literals, numbers, + (adds numbers, joins anything else),
// - * /, parentheses, SUM(expression), TOTAL(expression), COUNT(), PAGE and PAGES. Nothing else runs.
class Expression {
public:
    Expression() = default;
    // Throws ReportError with a Czech message naming the expression.
    static Expression compile(const QString& text, const Resolver& resolver);

    bool empty() const { return !root_; }
    QVariant evaluate(const EvalContext& context) const;
    const QString& text() const { return text_; }

private:
    friend struct ExpressionAccess;
    std::shared_ptr<const ExpressionNode> root_;
    QString text_;
};

// Text of a value for joining: numbers without needless decimals, dates as d.M.yyyy, null empty.
QString value_text(const QVariant& value);
bool is_number(const QVariant& value);

} // namespace morvel::report
