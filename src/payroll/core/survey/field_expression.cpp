/*
 * Parses a field text by recursive descent into the node list of a FieldExpression. Each grammar
 * rule is a method that returns the index of the node it built, so operands are stored before the
 * operator that refers to them, and the index of the outermost node becomes the root. The methods
 * share one read position, which only moves forward, and each fault ends the parse with an
 * ActionError quoting the whole text.
 */
#include "payroll/core/survey/field_expression.h"

#include "shared/core/action_error.h"

namespace morvel::payroll {

// Recursive descent: sum := product (('+'|'-') product)*, product := unary (('*'|'/') unary)*,
// unary := '-' unary | primary, primary := number | column | '(' sum ')'.
class FieldParser {
public:
    // The parser keeps references, so text, columns and result must outlive it; parse uses it as a
    // temporary within one statement.
    FieldParser(const QString& text, const QStringList& columns, FieldExpression& out)
        : text_(text), columns_(columns), out_(out) {}

    // The second check refuses leftovers: in "A B" or "2A" the sum ends after the first operand
    // and the rest is an error. A blank text is refused at once.
    void run() {
        skip_blanks();
        if (at_end()) refuse();
        out_.root_ = sum();
        skip_blanks();
        if (!at_end()) refuse();
    }

private:
    using Node = FieldExpression::Node;

    [[noreturn]] void refuse() const {
        throw ActionError(QStringLiteral("Pole „%1“ není sloupec tabulky ani výraz ze sloupců a čísel.").arg(text_));
    }
    bool at_end() const { return pos_ >= text_.size(); }
    void skip_blanks() {
        while (!at_end() && text_.at(pos_).isSpace()) ++pos_;
    }
    // Blanks are skipped even when the character does not follow; the position is otherwise
    // unchanged, so the caller can try another one.
    bool take(QChar c) {
        skip_blanks();
        if (at_end() || text_.at(pos_) != c) return false;
        ++pos_;
        return true;
    }
    int add(Node node) {
        // A text of a thousand nested parentheses is no field of a template.
        if (out_.nodes_.size() > 500) refuse();
        out_.nodes_.push_back(node);
        return static_cast<int>(out_.nodes_.size()) - 1;
    }
    int binary(Node::Kind kind, int left, int right) {
        Node n;
        n.kind = kind;
        n.left = left;
        n.right = right;
        return add(n);
    }
    // The loop makes the operators group from the left: A-B-C becomes (A-B)-C.
    int sum() {
        int left = product();
        for (;;) {
            if (take(QLatin1Char('+'))) left = binary(Node::Add, left, product());
            else if (take(QLatin1Char('-'))) left = binary(Node::Subtract, left, product());
            else return left;
        }
    }
    // Being called from sum, it binds tighter than + and -; 8/4/2 is (8/4)/2, which is 1.
    int product() {
        int left = unary();
        for (;;) {
            if (take(QLatin1Char('*'))) left = binary(Node::Multiply, left, unary());
            else if (take(QLatin1Char('/'))) left = binary(Node::Divide, left, unary());
            else return left;
        }
    }
    // The depth bounds the recursion, and with it the stack. Nested parentheses are counted as
    // well as repeated minus signs, since every operand passes through here.
    int unary() {
        if (++depth_ > 100) refuse();
        int result = 0;
        if (take(QLatin1Char('-'))) {
            Node n;
            n.kind = Node::Negate;
            n.left = unary();
            result = add(n);
        } else {
            result = primary();
        }
        --depth_;
        return result;
    }
    int primary() {
        skip_blanks();
        if (at_end()) refuse();
        if (take(QLatin1Char('('))) {
            const int inner = sum();
            if (!take(QLatin1Char(')'))) refuse();
            return inner;
        }
        const QChar c = text_.at(pos_);
        if (c.isDigit() || c == QLatin1Char('.')) return number();
        if (c.isLetter() || c == QLatin1Char('_')) return column();
        refuse();
    }
    // Dots are collected freely and the conversion decides: ".5" passes, "1.2.3" is refused. A
    // decimal comma is not part of a number.
    int number() {
        const qsizetype start = pos_;
        while (!at_end() && (text_.at(pos_).isDigit() || text_.at(pos_) == QLatin1Char('.'))) ++pos_;
        bool ok = false;
        Node n;
        n.number = text_.mid(start, pos_ - start).toDouble(&ok);
        if (!ok) refuse();
        return add(n);
    }
    // The node keeps the position in `columns_`, not the name, so evaluation needs the row's
    // values in that same order.
    int column() {
        const qsizetype start = pos_;
        while (!at_end() && (text_.at(pos_).isLetterOrNumber() || text_.at(pos_) == QLatin1Char('_'))) ++pos_;
        const QString name = text_.mid(start, pos_ - start);
        for (int i = 0; i < columns_.size(); ++i)
            if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) {
                Node n;
                n.kind = Node::Column;
                n.column = i;
                return add(n);
            }
        refuse();
    }

    const QString& text_;
    const QStringList& columns_;
    FieldExpression& out_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

FieldExpression FieldExpression::parse(const QString& text, const QStringList& columns) {
    FieldExpression expression;
    FieldParser(text, columns, expression).run();
    return expression;
}

} // namespace morvel::payroll
